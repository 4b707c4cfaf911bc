/*
 * Converts a loaded character model into the pieces the rag doll needs: a body mesh in which each
 * vertex follows exactly one part, a face in the head's frame, rest colours with clothes flags,
 * clips and a coarser far level. Joints are matched to parts by name, and from then on part
 * indices replace joint indices. If a part has no joint or no body triangles result, the result
 * stays not ok and the caller must use its own body. The conversion runs once and is shared.
 */
#include "content/CrewModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"

namespace ts {

namespace {
// Part index of every skin joint, or -1 when a joint is no body of the doll.
std::vector<int> JointParts(const Model& model, const std::vector<std::string>& partNames) {
    // One entry per joint in the model's own joint order, so the bone numbers in the skin weights
    // can index it directly.
    std::vector<int> out;
    for (int node : model.joints) {
        int part = -1;
        for (size_t p = 0; p < partNames.size(); ++p)
            if (model.nodes[static_cast<size_t>(node)].name == partNames[p]) part = static_cast<int>(p);
        out.push_back(part);
    }
    return out;
}

// Picks the single bone a vertex will follow. On a tie the earlier slot wins: weights 0.4, 0.4,
// 0.2, 0 give slot 0.
int HeaviestBone(const SkinWeights& w) {
    size_t best = 0;
    for (size_t k = 1; k < 4; ++k)
        if (w.weights[k] > w.weights[best]) best = k;
    return w.bones[best];
}

// remap counts from the start of this surface's vertices, so first is added: with first at 100, a
// vertex remapped to 5 becomes index 105.
void Append(Mesh& to, const Mesh& from, const std::vector<uint32_t>& remap, size_t first) {
    for (size_t t = 0; t < from.triangles.size(); ++t) {
        uint32_t v = from.triangles[t];
        if (v < remap.size() && remap[v] != UINT32_MAX) to.triangles.push_back(static_cast<uint32_t>(first + remap[v]));
    }
}

// The model's clip over the doll's bones below the pelvis, turning them only: the doll's parts keep
// their own pivots.
std::shared_ptr<const AnimationClip> ForDoll(const AnimationClip& clip, const Model& model,
                                             const std::vector<std::string>& partNames) {
    auto out = std::make_shared<AnimationClip>();
    out->name = clip.name;
    out->loop = clip.name == "Idle";
    for (size_t p = 1; p < partNames.size(); ++p) {
        BoneTrack track;
        int node = model.FindNode(partNames[p]);
        // A part the clip does not move still gets a track, an empty one, so that track p - 1
        // always belongs to part p.
        if (node >= 0 && static_cast<size_t>(node) < clip.tracks.size()) track.rotation = clip.tracks[static_cast<size_t>(node)].rotation;
        out->tracks.push_back(track);
    }
    return out;
}
}  // namespace

namespace {
// The model's body surfaces merged into one rigid mesh over the doll's parts (vertex colours white,
// for the member to paint), with each vertex's colour at rest and whether it is clothes. The Face
// surface, when asked for, goes into face in the head's frame.
struct Merged {
    std::shared_ptr<Mesh> body = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> face;
    // colours and clothes run parallel to the body's vertices, one entry each; face vertices have
    // none.
    std::vector<Color> colours;
    std::vector<uint8_t> clothes;
};

Merged MergeSurfaces(const Model& model, const std::vector<int>& parts, int headPart, Vec3 head, bool withFace) {
    Merged out;
    Mesh& body = *out.body;
    for (const ModelSurface& s : model.skinnedSurfaces) {
        const Mesh& m = *s.mesh;
        // Matches by prefix, so a material named "FaceCalm" counts as a face as well as plain
        // "Face".
        bool isFace = s.material && s.material->name.rfind("Face", 0) == 0;
        if (isFace && !withFace) continue;
        Mesh& into = isFace ? *(out.face ? out.face : (out.face = std::make_shared<Mesh>())) : body;
        std::vector<uint32_t> remap(m.vertices.size(), UINT32_MAX);
        size_t first = into.vertices.size();
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            // A vertex without skin weights, or whose heaviest joint is no part of the doll, is
            // dropped and keeps UINT32_MAX in remap.
            int part = v < m.skinWeights.size() ? parts[static_cast<size_t>(HeaviestBone(m.skinWeights[v]))] : -1;
            if (part < 0) continue;
            if (isFace && part != headPart) continue;
            remap[v] = static_cast<uint32_t>(into.vertices.size() - first);
            into.vertices.push_back(isFace ? m.vertices[v] - head : m.vertices[v]);
            into.normals.push_back(v < m.normals.size() ? m.normals[v] : Vec3{0, 1, 0});
            into.colors.push_back({1, 1, 1, 1});
            // Face vertices stop here, which keeps the bone indices, colours and clothes flags in
            // step with the body alone.
            if (isFace) continue;
            Color c = s.material ? s.material->color : Color{1, 1, 1, 1};
            if (v < m.colors.size() && s.material && s.material->vertexColors)
                c = {c.r * m.colors[v].r, c.g * m.colors[v].g, c.b * m.colors[v].b, 1.f};
            into.boneIndices.push_back(static_cast<uint8_t>(part));
            out.colours.push_back(c);
            out.clothes.push_back(s.tinted ? 1 : 0);
        }
        Append(into, m, remap, first);
    }
    body.ChooseIndexFormat();
    body.MarkChanged();
    if (out.face) {
        out.face->ChooseIndexFormat();
        out.face->MarkChanged();
    }
    return out;
}

// Joint parts of model, or empty (with a warning) when a body of the doll has no bone.
std::vector<int> FittedParts(const Model& model, const std::vector<std::string>& partNames) {
    // Extra joints in the model are fine; only a part without a joint makes the fit fail.
    std::vector<int> parts = JointParts(model, partNames);
    for (size_t p = 0; p < partNames.size(); ++p)
        if (std::find(parts.begin(), parts.end(), static_cast<int>(p)) == parts.end()) {
            Log::Warn("{} model: no bone named {}", model.name, partNames[p]);
            return {};
        }
    return parts;
}

// The far level: the coarse model's body, its colours matched at rest to the detailed body's.
std::shared_ptr<const SkinLod> FarLevel(const Model& far, const std::vector<std::string>& partNames, const Merged& near) {
    if (far.standIn || far.skinnedSurfaces.empty()) return nullptr;
    std::vector<int> parts = FittedParts(far, partNames);
    if (parts.empty()) return nullptr;
    Merged coarse = MergeSurfaces(far, parts, -1, {}, false);
    if (coarse.body->triangles.empty()) return nullptr;
    // The merged bodies are white, so the real colours are put in before matching. For the
    // detailed body this is done on a copy, because near.body must stay white for painting.
    coarse.body->colors = coarse.colours;
    Mesh atRest = *near.body;
    atRest.colors = near.colours;
    return SkinLod::Make(coarse.body, atRest, CrewModel::kFarDistance);
}
}  // namespace

CrewModel CrewModel::Build(const Model& model, const std::vector<std::string>& partNames, int headPart,
                           const Model* far) {
    CrewModel out;
    if (model.standIn || model.skinnedSurfaces.empty()) return out;
    std::vector<int> parts = FittedParts(model, partNames);
    if (parts.empty()) {
        Log::Warn("crew model does not fit the rag doll; the crew keeps its plain bodies");
        return out;
    }
    Vec3 head = model.RestPosition(model.FindNode(partNames[static_cast<size_t>(headPart)]));
    Merged near = MergeSurfaces(model, parts, headPart, head, true);
    if (near.body->triangles.empty()) return out;
    out.body = near.body;
    out.face = near.face;
    out.colours = near.colours;
    out.clothes = near.clothes;
    for (const char* name : {"Idle", "Wave", "Cheer1", "Cheer2"})
        if (const AnimationClip* c = model.FindClip(name)) out.clips.push_back(ForDoll(*c, model, partNames));
    // Clips are gathered in a fixed order, so "Idle" is first whenever the model has it. Without
    // it the others are dropped too, and the member falls back on the built-in set.
    if (out.clips.empty() || out.clips.front()->name != "Idle") out.clips.clear();
    // A missing or unusable far model leaves this null and does not stop the detailed body from
    // being used.
    if (far) out.far = FarLevel(*far, partNames, near);
    out.ok = true;
    return out;
}

const CrewModel& CrewModel::Get(const std::vector<std::string>& partNames, int headPart) {
    // Built on the first call only; later calls return the same model whatever names and head
    // index they pass.
    static const CrewModel model = Build(*ModelCache::Get("crew", {0.4f, 1.8f, 0.3f}), partNames, headPart,
                                         ModelCache::Get("crew_lod", {0.4f, 1.8f, 0.3f}).get());
    return model;
}

}  // namespace ts
