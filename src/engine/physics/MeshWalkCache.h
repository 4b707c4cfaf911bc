#pragma once
#include <btBulletCollisionCommon.h>


namespace ts {

// The triangles of a mesh near one moving box, found by one walk of the mesh's tree for a wider box and
// handed out again while the box stays inside it. A part of a rag doll moves less than its own size per
// step and the ground does not change during a drop, so most steps need no walk from the tree's root.
// What a callback gets is what the mesh's own walk would give it: the same triangles with the same
// vertices, in the tree's order, so contacts and sweeps come out the same to the bit.
class MeshWalkCache {
public:
    // As mesh.processAllTriangles(callback, aabbMin, aabbMax), box in the mesh's own frame. When the box
    // has left the kept one, the new one covers the box and the box moved by `ahead` (where it is
    // heading), grown by `margin` all round.
    void ProcessAllTriangles(btBvhTriangleMeshShape& mesh, btTriangleCallback& callback, const btVector3& aabbMin,
                             const btVector3& aabbMax, const btVector3& ahead, btScalar margin);
    void Clear();
    // Walks of the mesh's tree so far (the cost the cache saves).
    int walks() const { return walks_; }

private:
    // Room for the few triangles near one body (most often one or two), kept in the object itself:
    // bodies' caches are visited one after another, and a heap block each would cost a cache miss more.
    static constexpr int kNodes = 8, kTriangles = 4;
    // The part of the tree that reaches the kept box, in the tree's order: a node's subtree follows it.
    // Each box is cut down by every box above it in the tree, so a query overlaps a leaf's box exactly
    // when the tree's own walk would reach that leaf and report it. Nodes with one side out of the kept
    // box are left out: the side kept carries their boxes in its own.
    struct Node {
        unsigned short min[3], max[3];
        int item;  // a leaf: ~its triangle's place in triangles_; else the length of its subtree
    };
    struct Triangle {
        int part, index;
        float vertices[9];
    };
    // Keeps what reaches the box around the query (quantized: min, max; as given: aabbMin, aabbMax), or
    // only what the query reaches if that does not fit; false if neither fits.
    bool Fill(btBvhTriangleMeshShape& mesh, btQuantizedBvh& tree, const unsigned short* min, const unsigned short* max,
              const btVector3& aabbMin, const btVector3& aabbMax, const btVector3& ahead, btScalar margin);
    bool Gather(const btQuantizedBvh& tree, int node, const unsigned short* cutMin, const unsigned short* cutMax);
    void ReadVertices(const btStridingMeshInterface& mesh, Triangle& triangle) const;

    const btQuantizedBvh* tree_ = nullptr;
    unsigned short min_[3] = {}, max_[3] = {};
    int nodeCount_ = 0, triangleCount_ = 0;
    int walks_ = 0;
    Node nodes_[kNodes];
    Triangle triangles_[kTriangles];
};

}  // namespace ts
