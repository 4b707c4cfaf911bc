#pragma once
// The GPU half of the renderer: shaders, caches of uploaded meshes and textures, batches, the shadow
// map and the reduced-resolution target. Made and used only while a GL context is current.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/CullView.h"
#include "engine/render/DrawLists.h"
#include "engine/render/Mat4.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/ParticleBatch.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/SkinnedBatch.h"

namespace ts {

class Camera;
class Texture;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    bool ready() const { return ready_; }
    bool BelongsToLiveContext() const;
    void Draw(const DrawLists& lists, const Camera& camera, int width, int height, GLuint target, RenderStats& stats);

private:
    struct Group {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        GlMesh* gpu;
        size_t first, count;  // into instances_
        bool transparent;
    };
    template <typename T, typename G>
    struct Cached {
        std::weak_ptr<T> source;
        std::unique_ptr<G> gpu;
    };

    // The camera's groups and (with shadows) the light's, each holding only what its pass can see.
    void BuildGroups(const DrawLists& lists, const CullView& view, const CullView* shadows, RenderStats& stats);
    void SyncSkinned(const DrawLists& lists, const CullView& view, const CullView* shadows, RenderStats& stats);
    void UploadInstances();
    // Whether this frame draws shadows; if so, fits the light's matrix to the camera.
    bool PrepareShadows(const DrawLists& lists, const Camera& camera, float aspect);
    void ShadowPass(RenderStats& stats);
    void MainPass(const DrawLists& lists, const Camera& camera, float aspect, RenderStats& stats);
    void DrawGroups(const std::vector<Group>& groups, GlShader& shader, bool depthOnly, bool transparent,
                    RenderStats& stats);
    void DrawSkinned(GlShader& shader, bool depthOnly, RenderStats& stats);
    void ApplyMaterial(GlShader& shader, const Material& m);
    void SetFrameUniforms(GlShader& shader, const DrawLists& lists, const Camera& camera);
    GlMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    GlTexture& TextureFor(const std::shared_ptr<Texture>& texture);
    void Prune();

    bool ready_ = false;
    uint64_t context_ = 0;
    GlShader surface_, surfaceSkinned_, depth_, depthSkinned_, particle_;
    std::unordered_map<const Mesh*, Cached<Mesh, GlMesh>> meshes_;
    std::unordered_map<const Texture*, Cached<Texture, GlTexture>> textures_;
    std::unordered_map<const Material*, Cached<Material, SkinnedBatch>> skinned_;
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Texture> white_;
    std::vector<InstanceData> instances_;
    std::vector<Group> groups_, shadowGroups_;
    std::vector<std::pair<std::shared_ptr<Material>, SkinnedBatch*>> frameSkinned_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    ShadowMap shadow_;
    bool shadowOn_ = false;
    Mat4 lightViewProj_ = Mat4::Identity();
    RenderTarget scaled_;
    ParticleBatch particles_;
};

}  // namespace ts
