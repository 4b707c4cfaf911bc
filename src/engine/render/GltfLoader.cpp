/*
 * Turns the bytes of a binary glTF into a Model in two stages: tinygltf parses the container, then
 * a single-use Builder walks the parsed document. Builder first flattens the node tree, then works
 * out rest matrices, then reads meshes, clips and bounds; each step indexes what the earlier ones
 * filled in, so their order is fixed. Numbers in the file's buffers are reached through
 * AccessorReader, whose ok() callers test before reading. Mirroring is done as values are read, so
 * stored nodes, matrices and meshes are all in our frame. An unreadable primitive or channel is
 * skipped, while a structural fault fails the whole load.
 */
#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "engine/render/Mat4.h"

namespace ts {

namespace {

namespace tg = tinygltf;

// Mirrors z: glTF's right-handed frame into ours.
Vec3 Flip(Vec3 v) { return {v.x, v.y, -v.z}; }
// Mirroring z reverses turns about x and y but leaves a turn about z as it was, hence the two
// negated components.
Quat Flip(Quat q) { return {-q.x, -q.y, q.z, q.w}; }
// Mirror on both sides of m, so it takes flipped input to flipped output. Row 2 and column 2
// change sign; element (2, 2) is negated twice, when i is 2, and so keeps its value.
Mat4 Flip(const Mat4& m) {
    Mat4 r = m;
    for (int i = 0; i < 4; ++i) {
        r.at(2, i) = -r.at(2, i);
        r.at(i, 2) = -r.at(i, 2);
    }
    return r;
}

// The sRGB encoding curve: linear 0.5 comes out near 0.735.
float ToDisplay(float linear) {
    // Written as a negated test so that NaN also becomes 0.
    if (!(linear > 0)) return 0.f;
    if (linear >= 1) return 1.f;  // white stays exactly white, so a tinted white is the tint itself
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.f / 2.4f) - 0.055f;
}
// Alpha is coverage rather than light, so it is clamped but not put through the curve.
Color ToDisplay(Color c) { return {ToDisplay(c.r), ToDisplay(c.g), ToDisplay(c.b), Clamp01(c.a)}; }

// Reads accessor data with every offset checked against its buffer; false on anything out of bounds,
// sparse, or of a kind the caller does not accept.
class AccessorReader {
public:
    // Each early return leaves ok_ false, base_ null and count_ 0; the fields that describe the
    // data are set together only after the last check.
    AccessorReader(const tg::Model& m, int index) : model_(m) {
        if (index < 0 || index >= static_cast<int>(m.accessors.size())) return;
        const tg::Accessor& a = m.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse || a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return;
        const tg::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return;
        const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(view.buffer)].data;
        components_ = tg::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        int componentSize = tg::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (components_ <= 0 || componentSize <= 0) return;
        uint64_t element = static_cast<uint64_t>(components_) * static_cast<uint64_t>(componentSize);
        // A stride of 0 means the elements are packed with no gap.
        uint64_t stride = view.byteStride ? view.byteStride : element;
        if (stride < element) return;
        uint64_t start = static_cast<uint64_t>(view.byteOffset) + static_cast<uint64_t>(a.byteOffset);
        uint64_t viewEnd = static_cast<uint64_t>(view.byteOffset) + static_cast<uint64_t>(view.byteLength);
        if (viewEnd > data.size()) return;
        // The last element needs only its own bytes, not a full stride: three float VEC3s at
        // stride 16 take 16 * 2 + 12 = 44 bytes, not 48.
        if (a.count > 0 && start + stride * (a.count - 1) + element > viewEnd) return;
        if (a.count > 0 && start >= viewEnd) return;
        base_ = data.data() + start;
        stride_ = stride;
        count_ = a.count;
        type_ = a.componentType;
        normalized_ = a.normalized;
        type = a.type;
        ok_ = true;
    }
    bool ok() const { return ok_; }
    size_t count() const { return count_; }
    int components() const { return components_; }
    // The glTF shape (scalar, VEC3, MAT4 and so on). It stays -1 on a failed reader, so it matches
    // no expected type.
    int type = -1;

    // Component c of element i as a float (normalised integers to 0..1, or as integers when not).
    float Float(size_t i, int c) const {
        // Neither i nor c is checked here: callers keep i below count() and c below components().
        const unsigned char* p = base_ + i * stride_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(p, c);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Scale(Read<uint8_t>(p, c), 255.f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Scale(Read<uint16_t>(p, c), 65535.f);
            case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(Scale(Read<int8_t>(p, c), 127.f), -1.f);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return std::max(Scale(Read<int16_t>(p, c), 32767.f), -1.f);
            // Not scaled by normalized_, unlike the narrower integers. A float cannot hold every
            // integer above 16777216, which is why vertex indices go through Uint instead.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return static_cast<float>(Read<uint32_t>(p, c));
            default: return 0.f;
        }
    }
    // Element i's component c as an unsigned integer (indices, joints); false for non-integer data.
    bool Uint(size_t i, int c, uint32_t& out) const {
        const unsigned char* p = base_ + i * stride_;
        switch (type_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out = Read<uint8_t>(p, c); return true;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: out = Read<uint16_t>(p, c); return true;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: out = Read<uint32_t>(p, c); return true;
            default: return false;
        }
    }
    bool isFloat() const { return type_ == TINYGLTF_COMPONENT_TYPE_FLOAT; }

private:
    template <typename T>
    static T Read(const unsigned char* p, int c) {
        // Copied out byte by byte, because an offset from the file need not be aligned for T.
        T v;
        std::memcpy(&v, p + static_cast<size_t>(c) * sizeof(T), sizeof(T));
        return v;
    }
    template <typename T>
    float Scale(T v, float max) const {
        return normalized_ ? static_cast<float>(v) / max : static_cast<float>(v);
    }

    const tg::Model& model_;
    // Points into the tinygltf buffer rather than at a copy, so a reader must not outlive the
    // tg::Model it was made from.
    const unsigned char* base_ = nullptr;
    uint64_t stride_ = 0;
    size_t count_ = 0;
    int components_ = 0, type_ = 0;
    bool normalized_ = false, ok_ = false;
};

// Takes the three axes of a pure rotation, unit length and right-handed, as matrix columns. Each
// branch solves first for a component that is large, so the division by s is never by something
// near 0. The identity has trace 3, giving s = 4 and w = 1; a half turn about x has trace -1 and
// takes the second branch, giving (1, 0, 0, 0).
Quat FromRotationColumns(Vec3 x, Vec3 y, Vec3 z) {
    float trace = x.x + y.y + z.z;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        float s = std::sqrt(1.f + x.x - y.y - z.z) * 2.f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        float s = std::sqrt(1.f + y.y - x.x - z.z) * 2.f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = std::sqrt(1.f + z.z - x.x - y.y) * 2.f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.Normalized();
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A normal of undefined numbers from the file points up rather than poisoning the lighting.
Vec3 UnitNormal(Vec3 n) {
    n = n.Normalized();
    return Finite(n) ? n : Vec3{0, 1, 0};
}

// Reads in glTF's frame and mirrors at the end, so the decomposition below works on the numbers as
// the file has them.
ModelNode ReadNode(const tg::Node& n) {
    ModelNode out;
    out.name = n.name;
    // A full matrix takes precedence over separate translation, rotation and scale. It is stored
    // column by column, so column c starts at element c * 4 and column 3 is the position. Shear
    // cannot be expressed in the result and is lost.
    if (n.matrix.size() == 16) {
        auto col = [&](int c) {
            return Vec3{static_cast<float>(n.matrix[static_cast<size_t>(c * 4)]),
                        static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + 1)]),
                        static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + 2)])};
        };
        Vec3 x = col(0), y = col(1), z = col(2);
        Vec3 s{x.Length(), y.Length(), z.Length()};
        // A negative determinant means the matrix mirrors, which no rotation can express, so the
        // sign moves into the x scale. Columns (-1,0,0), (0,1,0), (0,0,1) give scale (-1, 1, 1)
        // and no rotation.
        if (Dot(Cross(x, y), z) < 0) s.x = -s.x;
        out.position = col(3);
        out.scale = s;
        // A flattened axis has no direction to recover, and dividing by its zero length would give
        // undefined numbers; the rotation then keeps its default.
        if (s.x != 0 && s.y != 0 && s.z != 0) out.rotation = FromRotationColumns(x / s.x, y / s.y, z / s.z);
    } else {
        if (n.translation.size() == 3)
            out.position = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                            static_cast<float>(n.translation[2])};
        if (n.rotation.size() == 4)
            out.rotation = Quat{static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])}
                               .Normalized();
        if (n.scale.size() == 3)
            out.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    }
    if (!Finite(out.position)) out.position = {};
    if (!Finite(out.scale)) out.scale = {1, 1, 1};
    // Scale is not flipped: mirroring z before and after a scale along the axes cancels out.
    out.position = Flip(out.position);
    out.rotation = Flip(out.rotation);
    return out;
}

// Fills one Model from one parsed document. It keeps references to the document, the model and the
// error text, so all three must outlive it, and Build is meant to be called once on an empty
// model.
class Builder {
public:
    Builder(const tg::Model& m, Model& out, std::string& error) : m_(m), out_(out), error_(error) {}

    bool Build() {
        if (!CollectNodes()) return false;
        // One pass is enough because a parent has a lower index than its children, so its matrix
        // is ready when a child needs it.
        globals_.resize(out_.nodes.size());
        for (size_t i = 0; i < out_.nodes.size(); ++i) {
            const ModelNode& n = out_.nodes[i];
            Mat4 local = Mat4::TRS(n.position, n.rotation, n.scale);
            globals_[i] = n.parent >= 0 ? globals_[static_cast<size_t>(n.parent)] * local : local;
        }
        for (size_t i = 0; i < out_.nodes.size(); ++i) {
            const tg::Node& n = m_.nodes[static_cast<size_t>(gltfIndex_[i])];
            if (n.mesh < 0) continue;
            if (n.mesh >= static_cast<int>(m_.meshes.size())) return Fail("a node names a missing mesh");
            // A skin index outside the list is treated as no skin, and the mesh is drawn rigidly
            // on its node.
            if (n.skin >= 0 && n.skin < static_cast<int>(m_.skins.size())) {
                // The node's index is not passed on: in glTF the joints place a skinned mesh, and
                // its own node's transform is ignored.
                if (!AddSkinned(m_.meshes[static_cast<size_t>(n.mesh)], m_.skins[static_cast<size_t>(n.skin)]))
                    return false;
            } else if (!AddStatic(m_.meshes[static_cast<size_t>(n.mesh)], static_cast<int>(i))) {
                return false;
            }
        }
        // Skipped primitives raise no error of their own, so a file in which none could be read is
        // caught here.
        if (out_.surfaces.empty() && out_.skinnedSurfaces.empty()) return Fail("no triangles to draw");
        for (const tg::Animation& a : m_.animations) AddClip(a);
        ComputeBounds();
        return true;
    }

private:
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }

    // Nodes of the default scene (or of every root when there is none), parents first.
    bool CollectNodes() {
        std::vector<int> roots;
        // With no default scene named, scene 0 is used; roots are worked out by hand only when
        // that index is past the end of the list.
        int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
        if (scene < static_cast<int>(m_.scenes.size())) {
            roots = m_.scenes[static_cast<size_t>(scene)].nodes;
        } else {
            // A root is a node that no other node names as a child.
            std::vector<bool> child(m_.nodes.size(), false);
            for (const tg::Node& n : m_.nodes)
                for (int c : n.children)
                    if (c >= 0 && c < static_cast<int>(child.size())) child[static_cast<size_t>(c)] = true;
            for (size_t i = 0; i < child.size(); ++i)
                if (!child[i]) roots.push_back(static_cast<int>(i));
        }
        // -1 means not reached. The table marks visited nodes during the walk and afterwards
        // translates glTF node numbers to ours; nodes outside the scene stay at -1.
        ourIndex_.assign(m_.nodes.size(), -1);
        std::vector<std::pair<int, int>> stack;  // gltf node, our parent
        // Pushed backwards so that the stack gives them back in file order: roots 4 and 7 go on as
        // 7, 4 and come off as 4, 7.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
        while (!stack.empty()) {
            auto [g, parent] = stack.back();
            stack.pop_back();
            // Out of range or seen before (a node may have one parent; a cycle would never end).
            if (g < 0 || g >= static_cast<int>(m_.nodes.size()) || ourIndex_[static_cast<size_t>(g)] >= 0) continue;
            // The index is fixed before the children are pushed, so they can carry it as their
            // parent and are certain to get higher ones.
            int mine = static_cast<int>(out_.nodes.size());
            ourIndex_[static_cast<size_t>(g)] = mine;
            gltfIndex_.push_back(g);
            ModelNode node = ReadNode(m_.nodes[static_cast<size_t>(g)]);
            node.parent = parent;
            out_.nodes.push_back(node);
            const auto& children = m_.nodes[static_cast<size_t>(g)].children;
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, mine});
        }
        if (out_.nodes.empty()) return Fail("no nodes");
        return true;
    }

    // Materials are shared between primitives. The key includes vertexColors because that flag is
    // stored on the Material: one glTF material used both with and without colours becomes two of
    // ours.
    std::shared_ptr<Material> MaterialFor(int index, bool vertexColors, bool& tinted) {
        // Looking up a new key inserts an empty pointer, which is what the test of slot below
        // relies on.
        auto& slot = materials_[{index, vertexColors}];
        std::string name;
        Color color{1, 1, 1, 1};
        bool blend = false;
        // An index outside the list, such as the -1 of a primitive without a material, gives an
        // unnamed opaque white.
        if (index >= 0 && index < static_cast<int>(m_.materials.size())) {
            const tg::Material& mat = m_.materials[static_cast<size_t>(index)];
            name = mat.name;
            const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4)
                color = ToDisplay(Color{static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                        static_cast<float>(f[3])});
            blend = mat.alphaMode == "BLEND";
        }
        // A prefix test: "TintBody" counts, "BodyTint" does not. It is set on every call, as the
        // caller needs it when the material comes from the cache too.
        tinted = name.rfind("Tint", 0) == 0;
        if (!slot) {
            slot = std::make_shared<Material>(color);
            slot->name = name;
            slot->vertexColors = vertexColors;
            // "Glow" parts read as lit whatever the light (a power-up, a lantern).
            slot->unlit = name.rfind("Glow", 0) == 0;
            // The file's alpha counts only in BLEND mode; a factor of 0.3 on any other material is
            // drawn as 1.
            if (!blend) slot->color.a = 1.f;
        }
        return slot;
    }

    // Reads one triangle primitive into mesh (positions in the primitive's own space, not yet mirrored).
    bool ReadPrimitive(const tg::Primitive& p, Mesh& mesh, bool& hasColors) {
        // On false the mesh may be half filled, so callers discard it. Positions are required;
        // normals, colours and uvs are optional, and are ignored unless they have one entry per
        // vertex.
        hasColors = false;
        // -1 stands for a mode left out of the file, which glTF defines as triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return false;
        // A missing attribute gives -1, which AccessorReader turns into a failed reader, so
        // optional attributes need no separate test.
        auto attr = [&](const char* key) {
            auto it = p.attributes.find(key);
            return it == p.attributes.end() ? -1 : it->second;
        };
        AccessorReader pos(m_, attr("POSITION"));
        if (!pos.ok() || pos.type != TINYGLTF_TYPE_VEC3 || !pos.isFloat() || pos.count() == 0) return false;
        size_t n = pos.count();
        mesh.vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            mesh.vertices[i] = {pos.Float(i, 0), pos.Float(i, 1), pos.Float(i, 2)};
            // A bad position is moved to the origin rather than removed, since removing it would
            // shift the vertex numbers that the indices refer to.
            if (!Finite(mesh.vertices[i])) mesh.vertices[i] = {};
        }
        AccessorReader nor(m_, attr("NORMAL"));
        if (nor.ok() && nor.type == TINYGLTF_TYPE_VEC3 && nor.count() == n) {
            mesh.normals.resize(n);
            for (size_t i = 0; i < n; ++i) mesh.normals[i] = UnitNormal({nor.Float(i, 0), nor.Float(i, 1), nor.Float(i, 2)});
        }
        AccessorReader col(m_, attr("COLOR_0"));
        if (col.ok() && (col.type == TINYGLTF_TYPE_VEC3 || col.type == TINYGLTF_TYPE_VEC4) && col.count() == n) {
            hasColors = true;
            mesh.colors.resize(n);
            // A VEC3 colour has no fourth component; reading one would run into the next element,
            // so alpha is taken as 1.
            for (size_t i = 0; i < n; ++i)
                mesh.colors[i] = ToDisplay(Color{col.Float(i, 0), col.Float(i, 1), col.Float(i, 2),
                                                 col.components() == 4 ? col.Float(i, 3) : 1.f});
        }
        AccessorReader uv(m_, attr("TEXCOORD_0"));
        if (uv.ok() && uv.type == TINYGLTF_TYPE_VEC2 && uv.count() == n) {
            mesh.uvs.resize(n);
            for (size_t i = 0; i < n; ++i) mesh.uvs[i] = {uv.Float(i, 0), uv.Float(i, 1)};
        }
        if (p.indices >= 0) {
            AccessorReader idx(m_, p.indices);
            if (!idx.ok() || idx.type != TINYGLTF_TYPE_SCALAR) return false;
            // Rounded down to whole triangles: 8 indices reserve room for 6, and the loop below
            // ignores the last two in the same way.
            mesh.triangles.reserve(idx.count() - idx.count() % 3);
            for (size_t t = 0; t + 2 < idx.count(); t += 3) {
                uint32_t a, b, c;
                // Indices that are not integers rule out the whole primitive, while one that is
                // too large costs only its own triangle.
                if (!idx.Uint(t, 0, a) || !idx.Uint(t + 1, 0, b) || !idx.Uint(t + 2, 0, c)) return false;
                if (a >= n || b >= n || c >= n) continue;
                mesh.triangles.insert(mesh.triangles.end(), {a, c, b});  // mirrored: wind the other way
            }
        } else {
            // Without indices each three vertices in a row form a triangle, with the same swap as
            // above: 0, 2, 1, then 3, 5, 4.
            for (uint32_t t = 0; t + 2 < n; t += 3) mesh.triangles.insert(mesh.triangles.end(), {t, t + 2, t + 1});
        }
        if (mesh.triangles.empty()) return false;
        // A skinned mesh is flipped here as well, before its joints are applied; AddSkinned
        // mirrors the bind matrices to match.
        for (Vec3& v : mesh.vertices) v = Flip(v);
        for (Vec3& v : mesh.normals) v = Flip(v);
        // Left until positions and winding are both final, so the normals are made from the
        // mirrored mesh.
        if (mesh.normals.empty()) mesh.RecalculateNormals();
        return true;
    }

    // Each readable primitive becomes a surface of its own. Its vertices stay in the node's space,
    // and s.node says which node places them. Unreadable primitives are passed over, so this does
    // not fail.
    bool AddStatic(const tg::Mesh& gm, int node) {
        for (const tg::Primitive& p : gm.primitives) {
            auto mesh = std::make_shared<Mesh>();
            bool colors;
            if (!ReadPrimitive(p, *mesh, colors)) continue;
            mesh->ChooseIndexFormat();
            mesh->MarkChanged();
            ModelSurface s;
            s.mesh = mesh;
            s.material = MaterialFor(p.material, colors, s.tinted);
            s.node = node;
            out_.surfaces.push_back(s);
        }
        return true;
    }

    // Our joint slot for a glTF node, added on first use; -1 when there are too many for a vertex byte.
    int JointSlot(int gltfNode) {
        // Slots are shared by all skins of the model: two skins that use the same node get the
        // same slot. A node outside the loaded scene has none.
        if (gltfNode < 0 || gltfNode >= static_cast<int>(ourIndex_.size())) return -1;
        int node = ourIndex_[static_cast<size_t>(gltfNode)];
        if (node < 0) return -1;
        for (size_t i = 0; i < out_.joints.size(); ++i)
            if (out_.joints[i] == node) return static_cast<int>(i);
        // Slots therefore run from 0 to 254 and fit the uint8_t kept for each vertex.
        if (out_.joints.size() >= 255) return -1;
        out_.joints.push_back(node);
        return static_cast<int>(out_.joints.size() - 1);
    }

    bool AddSkinned(const tg::Mesh& gm, const tg::Skin& skin) {
        // Per skin joint: our slot and the matrix taking bind-space vertices to model space at rest.
        std::vector<int> slots;
        std::vector<Mat4> toModel;
        // Bind matrices are used only if there is one for every joint; otherwise all joints get
        // the identity, which means vertices are already in joint space.
        AccessorReader ibm(m_, skin.inverseBindMatrices);
        bool haveIbm = ibm.ok() && ibm.type == TINYGLTF_TYPE_MAT4 && ibm.isFloat() && ibm.count() >= skin.joints.size();
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            int slot = JointSlot(skin.joints[j]);
            // A slot of -1 is stored too, so that position j in both lists still matches the
            // skin's own joint number.
            slots.push_back(slot);
            Mat4 inv = Mat4::Identity();
            if (haveIbm)
                for (int k = 0; k < 16; ++k) inv.m[static_cast<size_t>(k)] = ibm.Float(j, k);
            int node = slot >= 0 ? out_.joints[static_cast<size_t>(slot)] : -1;
            // Read right to left: the mirrored inverse bind matrix takes a vertex into the joint's
            // space, then the joint's rest matrix takes it to model space.
            toModel.push_back(node >= 0 ? globals_[static_cast<size_t>(node)] * Flip(inv) : Mat4::Identity());
        }
        if (slots.empty()) return Fail("a skin without joints");
        for (const tg::Primitive& p : gm.primitives) {
            auto it = p.attributes.find("JOINTS_0");
            auto wt = p.attributes.find("WEIGHTS_0");
            if (it == p.attributes.end() || wt == p.attributes.end()) continue;
            auto mesh = std::make_shared<Mesh>();
            bool colors;
            if (!ReadPrimitive(p, *mesh, colors)) continue;
            AccessorReader joints(m_, it->second), weights(m_, wt->second);
            size_t n = mesh->vertices.size();
            if (!joints.ok() || !weights.ok() || joints.count() != n || weights.count() != n ||
                joints.type != TINYGLTF_TYPE_VEC4 || weights.type != TINYGLTF_TYPE_VEC4)
                continue;
            mesh->skinWeights.resize(n);
            for (size_t v = 0; v < n; ++v) {
                SkinWeights w;
                // Starts at nothing, so an influence skipped below adds no weight.
                w.weights = {0, 0, 0, 0};
                std::array<size_t, 4> skinJoint{};
                float sum = 0;
                for (size_t k = 0; k < 4; ++k) {
                    uint32_t j;
                    float f = weights.Float(v, static_cast<int>(k));
                    // An influence is dropped if its joint is not an integer, is beyond the skin
                    // or has no slot, or if its weight is zero, negative or not finite. Uint has
                    // to come first, as it sets the j that the later tests read.
                    if (!joints.Uint(v, static_cast<int>(k), j) || j >= slots.size() || slots[j] < 0 || !(f > 0) ||
                        !std::isfinite(f))
                        continue;
                    w.bones[k] = static_cast<uint8_t>(slots[j]);
                    w.weights[k] = f;
                    // Both numberings are needed: bones holds the model-wide slot, while toModel
                    // is indexed by the skin's own joint number.
                    skinJoint[k] = j;
                    sum += f;
                }
                if (sum <= 0) {
                    // Unweighted: it follows the skin's first joint.
                    w = SkinWeights{};
                    // The first joint may itself lack a slot; cast directly, its -1 would become
                    // bone 255.
                    w.bones[0] = static_cast<uint8_t>(std::max(slots[0], 0));
                    skinJoint = {};
                } else {
                    // Brings the sum back to 1 after any drops: remaining weights of 0.6 and 0.2
                    // become 0.75 and 0.25.
                    for (float& f : w.weights) f /= sum;
                }
                // Rest position in model space: the blend of what each joint makes of the bind-space vertex.
                Mat4 m{};
                for (size_t k = 0; k < 4; ++k) {
                    float f = w.weights[k];
                    if (f <= 0) continue;
                    for (size_t e = 0; e < 16; ++e) m.m[e] += toModel[skinJoint[k]].m[e] * f;
                }
                // Bind matrices come from the file: one of huge or undefined numbers must not throw the
                // vertex to infinity.
                const Vec3 rest = m.MultiplyPoint3x4(mesh->vertices[v]);
                mesh->vertices[v] = Finite(rest) ? rest : Vec3{};
                // Normals take the same blend without its translation, and are made unit length
                // again because the joints may scale.
                if (v < mesh->normals.size()) mesh->normals[v] = UnitNormal(m.MultiplyVector(mesh->normals[v]));
                mesh->skinWeights[v] = w;
            }
            mesh->ChooseIndexFormat();
            mesh->MarkChanged();
            // The node is left unset, since these vertices are already in model space.
            ModelSurface s;
            s.mesh = mesh;
            s.material = MaterialFor(p.material, colors, s.tinted);
            out_.skinnedSurfaces.push_back(s);
        }
        return true;
    }

    template <typename T>
    bool ReadCurve(const tg::AnimationSampler& s, AnimationCurve<T>& curve, int expectedType,
                   const std::function<T(const AccessorReader&, size_t)>& read) {
        // Keys are appended as they are read, so a failure part way leaves some behind; AddClip
        // clears the curve when this returns false.
        AccessorReader in(m_, s.input), out(m_, s.output);
        if (!in.ok() || !out.ok() || in.type != TINYGLTF_TYPE_SCALAR || !in.isFloat() || out.type != expectedType)
            return false;
        size_t keys = in.count();
        bool cubic = s.interpolation == "CUBICSPLINE";
        // A cubic spline stores three values per key (in-tangent, value, out-tangent): 4 keys need
        // 12 values, and key 2 is read from element 7.
        if (keys == 0 || out.count() != keys * (cubic ? 3 : 1)) return false;
        // Cubic curves are played as linear ones through the same keys.
        curve.interpolation = s.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
        for (size_t k = 0; k < keys; ++k) {
            float t = in.Float(k, 0);
            // Times may repeat but not go back. The k > 0 test keeps back() off an empty list.
            if (!std::isfinite(t) || (k > 0 && t < curve.times.back())) return false;
            curve.times.push_back(t);
            // A cubic spline's key is its middle element; its tangents are dropped.
            curve.values.push_back(read(out, cubic ? k * 3 + 1 : k));
        }
        return true;
    }

    void AddClip(const tg::Animation& a) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = a.name;
        clip->loop = true;
        // One track per node, at our node's index, so tracks of nodes that are not animated are
        // simply empty.
        clip->tracks.resize(out_.nodes.size());
        bool any = false;
        for (const tg::AnimationChannel& ch : a.channels) {
            if (ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) continue;
            if (ch.target_node < 0 || ch.target_node >= static_cast<int>(ourIndex_.size())) continue;
            int node = ourIndex_[static_cast<size_t>(ch.target_node)];
            if (node < 0) continue;
            const tg::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
            BoneTrack& track = clip->tracks[static_cast<size_t>(node)];
            auto vec3 = [](const AccessorReader& r, size_t i) {
                Vec3 v{r.Float(i, 0), r.Float(i, 1), r.Float(i, 2)};
                return Finite(v) ? v : Vec3{};
            };
            bool ok = false;
            if (ch.target_path == "translation") {
                ok = ReadCurve<Vec3>(s, track.translation, TINYGLTF_TYPE_VEC3,
                                     [&](const AccessorReader& r, size_t i) { return Flip(vec3(r, i)); });
                if (!ok) track.translation = {};
            } else if (ch.target_path == "rotation") {
                ok = ReadCurve<Quat>(s, track.rotation, TINYGLTF_TYPE_VEC4, [](const AccessorReader& r, size_t i) {
                    Quat q{r.Float(i, 0), r.Float(i, 1), r.Float(i, 2), r.Float(i, 3)};
                    // One NaN or infinity among the four makes the sum non-finite, so a single
                    // test covers them all.
                    if (!std::isfinite(q.x + q.y + q.z + q.w)) q = {};
                    return Flip(q.Normalized());
                });
                if (!ok) track.rotation = {};
            } else if (ch.target_path == "scale") {
                // Scale goes in unflipped, as in ReadNode.
                ok = ReadCurve<Vec3>(s, track.scale, TINYGLTF_TYPE_VEC3, vec3);
                if (!ok) track.scale = {};
            }
            // Other targets, such as morph weights, leave ok false; a clip with no readable
            // channel is not added.
            any = any || ok;
        }
        if (any) out_.clips.push_back(clip);
    }

    // Bounds of the rest pose in model space; animation may carry vertices outside them.
    void ComputeBounds() {
        bool first = true;
        auto grow = [&](Vec3 p) {
            // The first point sets both corners. Growing from a default box could wrongly take in
            // the origin for a model that lies away from it.
            if (first) out_.bounds = {p, p};
            first = false;
            Bounds& b = out_.bounds;
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        };
        for (const ModelSurface& s : out_.surfaces) {
            // Static vertices still need their node's matrix, while skinned ones had theirs
            // applied in AddSkinned.
            const Mat4& g = globals_[static_cast<size_t>(s.node)];
            for (const Vec3& v : s.mesh->vertices) grow(g.MultiplyPoint3x4(v));
        }
        for (const ModelSurface& s : out_.skinnedSurfaces)
            for (const Vec3& v : s.mesh->vertices) grow(v);
    }

    const tg::Model& m_;
    Model& out_;
    std::string& error_;
    std::vector<int> ourIndex_;   // by glTF node
    std::vector<int> gltfIndex_;  // by our node
    std::vector<Mat4> globals_;   // rest, model space, by our node
    std::map<std::pair<int, bool>, std::shared_ptr<Material>> materials_;
};

// Images are never decoded: the models' colours live in vertices and materials.
bool SkipImage(tg::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success lets tinygltf carry on with the rest of the file.
    return true;
}

}  // namespace

std::shared_ptr<Model> GltfLoader::FromBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                             std::string& error) {
    // Cleared first, so after a successful load no message from an earlier call remains.
    error.clear();
    if (bytes.size() < 20) {
        error = "too short for a binary glTF";
        return nullptr;
    }
    tg::TinyGLTF reader;
    reader.SetImageLoader(SkipImage, nullptr);
    tg::Model gm;
    std::string err, warn;
    bool ok = false;
    // An exception from the parser becomes an ordinary failure, so callers have only the null
    // result to handle.
    try {
        ok = reader.LoadBinaryFromMemory(&gm, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()));
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        error = err.empty() ? "not a binary glTF" : err;
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
        // Trailing line breaks are already gone, so only those inside the message turn into spaces
        // and it fits on one line.
        std::replace(error.begin(), error.end(), '\n', ' ');
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->name = name;
    Builder builder(gm, *model, error);
    // Build has already put its reason in error; the half-built model is dropped with the pointer.
    if (!builder.Build()) return nullptr;
    return model;
}

}  // namespace ts
