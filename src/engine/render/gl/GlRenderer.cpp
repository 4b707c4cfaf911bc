/*
 * Draws one frame of meshes, skinned meshes and particles from a DrawLists. Draw runs the steps in
 * a fixed order: drop cache entries whose sources have gone, decide on shadows, cull and group the
 * instances, upload them, draw the light's depth map, then the camera's view. BuildGroups and
 * SyncSkinned fill per-frame lists that both passes read, so they must finish before either pass
 * starts, and the groups index into the one instance buffer that UploadInstances fills. GPU copies
 * come from MeshFor and TextureFor, which create and refresh them on demand.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/ShaderSources.h"

namespace ts {

namespace {
constexpr int kTexUnit = 0, kShadowUnit = 1, kBoneUnit = 2;

// The normal matrix is the inverse transpose of the model matrix, which keeps normals
// perpendicular to their surface under uneven scale: scaling x by 2 scales the normal's x by 0.5.
// Only the upper 3×3 is kept, column by column, as attributes 8 to 10 expect.
InstanceData MakeInstance(const Mat4& m) {
    InstanceData d;
    std::copy(m.m.begin(), m.m.end(), d.model);
    Mat4 n = m.Inverse().Transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) d.normal[c * 3 + r] = n.at(r, c);
    return d;
}

// Starts at 1 because SetFrameUniforms sends 0 when fog is off.
float FogMode01(FogMode m) { return m == FogMode::Linear ? 1.f : m == FogMode::Exponential ? 2.f : 3.f; }
}  // namespace

GlRenderer::GlRenderer() {
    context_ = GlContext::live();
    using namespace shaders;
    // The && chain stops at the first program that fails, so the ones after it are not built.
    ready_ = surface_.Build("surface", "", kSurfaceVertex, kSurfaceFragment) &&
             surfaceSkinned_.Build("surface skinned", "#define SKINNED\n", kSurfaceVertex, kSurfaceFragment) &&
             depth_.Build("depth", "#define DEPTH_ONLY\n", kSurfaceVertex, kSurfaceFragment) &&
             depthSkinned_.Build("depth skinned", "#define SKINNED\n#define DEPTH_ONLY\n", kSurfaceVertex,
                                 kSurfaceFragment) &&
             particle_.Build("particles", "", kParticleVertex, kParticleFragment);
    if (!ready_) Log::Error("the renderer's shaders failed; nothing will be drawn");
    glGenBuffers(1, &instanceBuffer_);
    // Used where a renderer has no material or a material has no texture. Holding both here keeps
    // their cache entries from expiring in Prune.
    defaultMaterial_ = std::make_shared<Material>();
    white_ = Texture::White();
    // A tiny map keeps the shadow sampler bound to something valid when shadows are off.
    shadow_.Ensure(1);
}

// Only the instance buffer is deleted by hand; the cached meshes, textures and the programs check
// their own context in their destructors.
GlRenderer::~GlRenderer() {
    if (GlContext::IsLive(context_)) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlRenderer::BelongsToLiveContext() const { return GlContext::IsLive(context_); }

// The key is a bare address, and a new mesh can be allocated where a dead one stood. Comparing the
// weak pointer with the mesh asked for catches that and builds a fresh GlMesh. The mesh must not
// be null, since Sync is given what it points to.
GlMesh& GlRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    auto& e = meshes_[mesh.get()];
    if (e.source.expired() || e.source.lock() != mesh || !e.gpu) {
        e.source = mesh;
        e.gpu = std::make_unique<GlMesh>();
    }
    e.gpu->Sync(*mesh);
    // The GlMesh sits behind a unique_ptr, so its address survives a rehash of the map;
    // BuildGroups relies on this when it stores Group::gpu.
    return *e.gpu;
}

GlTexture& GlRenderer::TextureFor(const std::shared_ptr<Texture>& tex) {
    const std::shared_ptr<Texture>& t = tex ? tex : white_;
    auto& e = textures_[t.get()];
    if (e.source.expired() || e.source.lock() != t || !e.gpu) {
        e.source = t;
        e.gpu = std::make_unique<GlTexture>();
    }
    e.gpu->Sync(*t);
    return *e.gpu;
}

// Sources still held by last frame's groups_, shadowGroups_ or frameSkinned_ have not expired yet,
// because those lists are cleared later in Draw; their GPU copies go on a following frame.
void GlRenderer::Prune() {
    std::erase_if(meshes_, [](auto& kv) { return kv.second.source.expired(); });
    std::erase_if(textures_, [](auto& kv) { return kv.second.source.expired(); });
    std::erase_if(skinned_, [](auto& kv) { return kv.second.source.expired(); });
}

void GlRenderer::BuildGroups(const DrawLists& lists, const CullView& view, const CullView* shadows,
                             RenderStats& stats) {
    struct Item {
        const Material* material;
        const Mesh* mesh;
        size_t index;
    };
    std::vector<Item> items;
    items.reserve(lists.meshes.size());
    for (size_t i = 0; i < lists.meshes.size(); ++i) {
        const auto& m = lists.meshes[i];
        const Material* mat = m.material ? m.material.get() : defaultMaterial_.get();
        items.push_back({mat, m.mesh.get(), i});
    }
    // Sorting by address brings equal material and mesh pairs together, so that a run of them can
    // become one instanced draw. The stable sort keeps list order within a run.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.material != b.material ? a.material < b.material : a.mesh < b.mesh;
    });
    // Each pass's instances are contiguous per group: the camera's first, then the light's.
    std::vector<InstanceData> shadowInstances;
    instances_.clear();
    groups_.clear();
    shadowGroups_.clear();
    auto add = [](std::vector<Group>& groups, std::vector<InstanceData>& instances, const DrawLists::MeshItem& src,
                  const std::shared_ptr<Material>& mat, GlMesh& gpu, const InstanceData& instance) {
        // Only kept items reach this point, so a group's instances have no gaps. For kept items A,
        // A, B the groups are A with first 0 and count 2, then B with first 2 and count 1.
        if (groups.empty() || groups.back().mesh != src.mesh || groups.back().material != mat)
            groups.push_back({src.mesh, mat, &gpu, instances.size(), 0, mat->blended()});
        instances.push_back(instance);
        ++groups.back().count;
    };
    for (const Item& it : items) {
        const auto& src = lists.meshes[it.index];
        const std::shared_ptr<Material>& mat = src.material ? src.material : defaultMaterial_;
        // Comes before culling because the box to test is made from the bounds that Sync stores;
        // an unseen mesh is therefore uploaded too.
        GlMesh& gpu = MeshFor(src.mesh);
        Mat4 model = Mat4::LocalToWorld(src.renderer->transform());
        Bounds box = TransformBounds(gpu.bounds(), model);
        bool seen = view.Sees(box);
        // An object outside the camera's view can still throw a shadow into it, so the light gets
        // its own test. Blended materials are left out of the shadow groups.
        bool casts = shadows && mat->castShadows && !mat->blended() && shadows->Sees(box);
        // Counts what the camera misses, even if it is still drawn into the shadow map.
        if (!seen) ++stats.culled;
        if (!seen && !casts) continue;
        InstanceData instance = MakeInstance(model);
        if (seen) add(groups_, instances_, src, mat, gpu, instance);
        if (casts) add(shadowGroups_, shadowInstances, src, mat, gpu, instance);
    }
    // Taken before the shadow instances are appended, so it covers the camera's only.
    stats.meshInstances = static_cast<int>(instances_.size());
    size_t offset = instances_.size();
    // Shadow groups were numbered from 0 in their own list. With 5 camera instances, firsts of 0
    // and 2 become 5 and 7 once the lists are joined.
    for (Group& g : shadowGroups_) g.first += offset;
    instances_.insert(instances_.end(), shadowInstances.begin(), shadowInstances.end());
}

void GlRenderer::SyncSkinned(const DrawLists& lists, const CullView& view, const CullView* shadows,
                             RenderStats& stats) {
    frameSkinned_.clear();
    // One batch per material, in order of first appearance; renderers without a material share the
    // default one's batch.
    std::vector<std::pair<std::shared_ptr<Material>, std::vector<SkinnedMeshRenderer*>>> byMaterial;
    for (SkinnedMeshRenderer* r : lists.skinned) {
        std::shared_ptr<Material> mat = r->material ? r->material : defaultMaterial_;
        auto it = std::find_if(byMaterial.begin(), byMaterial.end(), [&](auto& p) { return p.first == mat; });
        if (it == byMaterial.end()) byMaterial.push_back({mat, {r}});
        else it->second.push_back(r);
    }
    for (auto& [mat, renderers] : byMaterial) {
        auto& e = skinned_[mat.get()];
        if (e.source.expired() || e.source.lock() != mat || !e.gpu) {
            e.source = mat;
            e.gpu = std::make_unique<SkinnedBatch>();
        }
        // DrawSkinned skips materials that cast no shadows in the depth pass, so their batches get
        // no light view.
        e.gpu->Sync(renderers, view, mat->castShadows ? shadows : nullptr);
        frameSkinned_.push_back({mat, e.gpu.get()});
        stats.skinnedRenderers += e.gpu->drawn();
        stats.skinnedCoarse += e.gpu->coarse();
        stats.culled += static_cast<int>(renderers.size()) - e.gpu->drawn();
    }
}

void GlRenderer::UploadInstances() {
    size_t bytes = instances_.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) {
        // At least doubling keeps a slowly rising count from reallocating every frame: with room
        // for 1000 bytes, a need of 1100 gives 2000, while a need of 5000 gives 5000.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Uniform calls act on the program in use, so s must be current. TextureFor may upload on the
// upload unit first; Bind then selects the drawing unit again.
void GlRenderer::ApplyMaterial(GlShader& s, const Material& m) {
    s.Set("uColor", m.color);
    s.Set("uUseVertexColor", m.vertexColors ? 1.f : 0.f);
    s.Set("uUnlit", m.unlit ? 1.f : 0.f);
    s.Set("uReceiveShadows", m.receiveShadows ? 1.f : 0.f);
    s.Set("uFogged", m.fog ? 1.f : 0.f);
    TextureFor(m.texture).Bind(kTexUnit);
}

void GlRenderer::SetFrameUniforms(GlShader& s, const DrawLists& lists, const Camera& camera) {
    // With no light the colour and intensity are zero, but the direction still gets a unit vector,
    // as a zero one could not be normalised.
    Vec3 dir = lists.light ? lists.light->direction() : Vec3{0, -1, 0};
    Color lc = lists.light ? lists.light->color : Color{0, 0, 0, 1};
    float li = lists.light ? lists.light->intensity : 0.f;
    s.Set("uLightDir", dir);
    s.Set("uLightColor", Vec3{lc.r * li, lc.g * li, lc.b * li});
    Color a = RenderSettings::ambientLight;
    s.Set("uAmbient", Vec3{a.r, a.g, a.b});
    s.Set("uCameraPos", camera.transform().position());
    s.Set("uFogColor", RenderSettings::fogColor);
    glUniform4f(s.Location("uFog"), RenderSettings::fog ? FogMode01(RenderSettings::fogMode) : 0.f,
                RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity);
    s.Set("uShadowOn", shadowOn_ ? 1.f : 0.f);
    // The distance between neighbouring shadow texels in 0 to 1 coordinates, such as 1/2048 for a
    // map of size 2048; max rules out a division by zero.
    float texel = 1.f / static_cast<float>(std::max(shadow_.size(), 1));
    glUniform2f(s.Location("uShadowTexel"), texel, texel);
    s.Set("uLightViewProj", lightViewProj_);
    s.Set("uTex", kTexUnit);
    s.Set("uShadowMap", kShadowUnit);
    s.Set("uBones", kBoneUnit);
}

void GlRenderer::DrawGroups(const std::vector<Group>& groups, GlShader& s, bool depthOnly, bool transparent,
                            RenderStats& stats) {
    for (const Group& grp : groups) {
        // The transparent flag counts only in colour passes. BuildGroups puts no blended material
        // in shadowGroups_, so the depth pass takes the whole list.
        if (!depthOnly && grp.transparent != transparent) continue;
        if (!depthOnly) ApplyMaterial(s, *grp.material);
        grp.gpu->DrawInstanced(instanceBuffer_, grp.first * sizeof(InstanceData), static_cast<int>(grp.count));
        ++stats.drawCalls;
        // Counts each copy: 12 triangles in 10 instances add 120.
        int triangles = grp.gpu->triangleCount() * static_cast<int>(grp.count);
        if (depthOnly) ++stats.shadowDrawCalls, stats.shadowTriangles += triangles;
        else stats.triangles += triangles;
    }
}

void GlRenderer::DrawSkinned(GlShader& s, bool depthOnly, RenderStats& stats) {
    for (auto& [mat, batch] : frameSkinned_) {
        if (depthOnly && !mat->castShadows) continue;
        if (!depthOnly) ApplyMaterial(s, *mat);
        batch->Draw(kBoneUnit, depthOnly);
        ++stats.drawCalls;
        if (depthOnly) ++stats.shadowDrawCalls, stats.shadowTriangles += batch->triangleCount(true);
        else stats.triangles += batch->triangleCount(false);
    }
}

bool GlRenderer::PrepareShadows(const DrawLists& lists, const Camera& camera, float aspect) {
    QualityTier tier = QualitySettings::Current();
    // Ensure comes last, so the full-size map is asked for only when the tier and the light both
    // want shadows; if it fails, the frame goes without them. lightViewProj_ then keeps its old
    // value, and Draw passes no light view to culling.
    if (!tier.shadows || !lists.light || !lists.light->shadows || !shadow_.Ensure(tier.shadowMapSize)) {
        shadow_.Ensure(1);
        return false;
    }
    lightViewProj_ = ShadowMap::FitLight(camera, aspect, lists.light->direction(), RenderSettings::shadowDistance);
    return true;
}

void GlRenderer::ShadowPass(RenderStats& stats) {
    shadow_.BeginPass();
    // Pushes the stored depths a little away from the light, more on slopes, so that surfaces do
    // not shadow themselves through rounding. It must be off again before MainPass, or the
    // camera's depths would shift too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    depth_.Use();
    depth_.Set("uViewProj", lightViewProj_);
    DrawGroups(shadowGroups_, depth_, true, false, stats);
    depthSkinned_.Use();
    depthSkinned_.Set("uViewProj", lightViewProj_);
    depthSkinned_.Set("uBones", kBoneUnit);
    DrawSkinned(depthSkinned_, true, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::MainPass(const DrawLists& lists, const Camera& camera, float aspect, RenderStats& stats) {
    Mat4 viewProj = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix();
    shadow_.Bind(kShadowUnit);
    // Uniform values belong to a program and survive switching, so surface_ needs no second set-up
    // when it returns for the blended groups.
    for (GlShader* s : {&surface_, &surfaceSkinned_}) {
        s->Use();
        s->Set("uViewProj", viewProj);
        SetFrameUniforms(*s, lists, camera);
    }
    surface_.Use();
    DrawGroups(groups_, surface_, false, false, stats);
    surfaceSkinned_.Use();
    DrawSkinned(surfaceSkinned_, false, stats);

    // Blended groups and particles follow the opaque ones and test depth without writing it: solid
    // objects hide them, but they do not hide each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    surface_.Use();
    DrawGroups(groups_, surface_, false, true, stats);
    // The camera's own axes span the quads, so particles face the viewer.
    Vec3 right = camera.transform().right(), up = camera.transform().up();
    stats.particles = particles_.Build(lists.particles, right, up);
    if (stats.particles > 0) {
        particle_.Use();
        particle_.Set("uViewProj", viewProj);
        particles_.Draw();
        ++stats.drawCalls;
        stats.triangles += stats.particles * 2;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Draw(const DrawLists& lists, const Camera& camera, int width, int height, GLuint target,
                      RenderStats& stats) {
    // A zero height would leave the aspect ratio undefined.
    width = std::max(width, 1);
    height = std::max(height, 1);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    QualityTier tier = QualitySettings::Current();
    // At a scale of 0.75, a 1280×720 target is drawn at 960×540 and blitted up afterwards. The
    // aspect ratio stays that of the full size, so rounding here does not alter the projection.
    int sw = std::max(1, static_cast<int>(std::lround(width * tier.resolutionScale)));
    int sh = std::max(1, static_cast<int>(std::lround(height * tier.resolutionScale)));
    bool scaled = (sw != width || sh != height) && scaled_.Ensure(sw, sh);
    // Also covers a failed Ensure: the frame then goes straight to the target at full size.
    if (!scaled) sw = width, sh = height;

    Prune();
    // Must come before the light's view is built, because it refits lightViewProj_, from which
    // that frustum is taken.
    shadowOn_ = PrepareShadows(lists, camera, aspect);
    CullView view = CullView::Of(camera, aspect);
    CullView lightView;
    lightView.frustum = Frustum::FromMatrix(lightViewProj_);
    lightView.eye = view.eye;
    lightView.shadows = true;
    auto t0 = std::chrono::steady_clock::now();
    BuildGroups(lists, view, shadowOn_ ? &lightView : nullptr, stats);
    stats.prepareMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    SyncSkinned(lists, view, shadowOn_ ? &lightView : nullptr, stats);
    UploadInstances();

    // The view matrix mirrors z (our cameras look along +z, GL's along -z), which turns the meshes'
    // outward faces clockwise on screen.
    glFrontFace(GL_CW);
    // With culling off, the winding set above discards nothing; it only decides which side counts
    // as front, for gl_FrontFacing for example.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear leaves the depth buffer alone while the mask is off, so it has to be on before the
    // clear below.
    glDepthMask(GL_TRUE);
    if (shadowOn_) ShadowPass(stats);

    // Bound after ShadowPass, so the colour pass reaches its target whatever that pass left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? scaled_.framebuffer() : target);
    glViewport(0, 0, sw, sh);
    Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glClear((camera.clearColor ? GL_COLOR_BUFFER_BIT : 0u) | GL_DEPTH_BUFFER_BIT);
    MainPass(lists, camera, aspect, stats);

    if (scaled) {
        scaled_.BlitTo(target, width, height);
        glViewport(0, 0, width, height);
    }
    glBindVertexArray(0);
    // Back to GL's default winding, so other drawing in the same context is not affected.
    glFrontFace(GL_CCW);
    // Reports the size rendered, which is smaller than the target when the resolution is scaled
    // down.
    stats.width = sw;
    stats.height = sh;
}

}  // namespace ts
