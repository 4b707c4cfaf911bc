/*
 * Answers box queries against a triangle mesh from a small kept copy of the part of its tree near
 * an earlier query. ProcessAllTriangles checks that the tree is the same and that the quantized
 * query lies in the kept box. If not, Fill widens the box, Gather copies the nodes and leaves that
 * reach it, and ReadVertices copies the corners. The kept list is then walked without recursion,
 * and what cannot be kept goes to the mesh's own walk.
 */
#include "engine/physics/MeshWalkCache.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace ts {

namespace {

bool Inside(const unsigned short* min, const unsigned short* max, const unsigned short* outerMin,
            const unsigned short* outerMax) {
    for (int i = 0; i < 3; ++i)
        if (min[i] < outerMin[i] || max[i] > outerMax[i]) return false;
    return true;
}

}  // namespace

// The kept copy is matched by the tree's address alone and holds scaled vertices, so a mesh whose
// tree, vertices or scale change in place needs this call before the next query.
void MeshWalkCache::Clear() { tree_ = nullptr; }

void MeshWalkCache::ProcessAllTriangles(btBvhTriangleMeshShape& mesh, btTriangleCallback& callback,
                                        const btVector3& aabbMin, const btVector3& aabbMax, const btVector3& ahead,
                                        btScalar margin) {
    btQuantizedBvh* tree = mesh.getOptimizedBvh();
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) {
        mesh.processAllTriangles(&callback, aabbMin, aabbMax);
        return;
    }
    // The query as the tree's own walk quantizes it.
    unsigned short min[3], max[3];
    tree->quantizeWithClamp(min, aabbMin, 0);
    tree->quantizeWithClamp(max, aabbMax, 1);
    if ((tree != tree_ || !Inside(min, max, min_, max_)) && !Fill(mesh, *tree, min, max, aabbMin, aabbMax, ahead, margin)) {
        mesh.processAllTriangles(&callback, aabbMin, aabbMax);  // too many triangles near it to keep
        return;
    }
    btVector3 triangle[3];
    // A missed inner node is skipped with its whole subtree: with item 3 at place 0 and its two
    // leaves at 1 and 2, a miss moves i from 0 to 3, a hit to 1.
    for (int i = 0; i < nodeCount_;) {
        const Node& n = nodes_[i];
        bool overlap = testQuantizedAabbAgainstQuantizedAabb(min, max, n.min, n.max);
        if (n.item >= 0) {
            i += overlap ? 1 : n.item;
            continue;
        }
        ++i;
        if (!overlap) continue;
        const Triangle& t = triangles_[~n.item];
        const float* v = t.vertices;
        triangle[0] = btVector3(v[0], v[1], v[2]);
        triangle[1] = btVector3(v[3], v[4], v[5]);
        triangle[2] = btVector3(v[6], v[7], v[8]);
        callback.processTriangle(triangle, t.part, t.index);
    }
}

bool MeshWalkCache::Fill(btBvhTriangleMeshShape& mesh, btQuantizedBvh& tree, const unsigned short* min,
                         const unsigned short* max, const btVector3& aabbMin, const btVector3& aabbMax,
                         const btVector3& ahead, btScalar margin) {
    ++walks_;
    btVector3 grow(margin, margin, margin);
    btVector3 lo = aabbMin, hi = aabbMax;
    // Each axis stretches only to the side ahead points to: a box from 0 to 1 with ahead -0.5
    // becomes -0.5 to 1, and a margin of 0.1 makes it -0.6 to 1.1.
    lo.setMin(aabbMin + ahead);
    hi.setMax(aabbMax + ahead);
    tree.quantizeWithClamp(min_, lo - grow, 0);
    tree.quantizeWithClamp(max_, hi + grow, 1);
    const unsigned short none[3] = {0, 0, 0}, all[3] = {0xffff, 0xffff, 0xffff};
    // The first try keeps the wide box; if its nodes or triangles overflow the arrays, the second
    // keeps only the query's own box, which serves this query and later ones inside it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int i = 0; i < 3; ++i) {  // the query's own box, whatever the rounding
            min_[i] = attempt ? min[i] : std::min(min_[i], min[i]);
            max_[i] = attempt ? max[i] : std::max(max_[i], max[i]);
        }
        nodeCount_ = triangleCount_ = 0;
        if (!Gather(tree, 0, none, all)) continue;
        tree_ = &tree;
        const btStridingMeshInterface& vertices = *mesh.getMeshInterface();
        for (int i = 0; i < triangleCount_; ++i) ReadVertices(vertices, triangles_[i]);
        return true;
    }
    // The box is already overwritten and the arrays are half filled, so forgetting the tree forces
    // a new Fill next time.
    tree_ = nullptr;
    return false;
}

// The tree's nodes lie in the order its stackless walk visits them (each node, then its left subtree, then
// its right one), so this keeps them in that order too. False when they do not fit.
bool MeshWalkCache::Gather(const btQuantizedBvh& tree, int node, const unsigned short* cutMin,
                           const unsigned short* cutMax) {
    const btQuantizedBvhNode* nodes = &const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray()[0];
    Node kept;
    for (;;) {
        const btQuantizedBvhNode& n = nodes[node];
        if (!testQuantizedAabbAgainstQuantizedAabb(min_, max_, n.m_quantizedAabbMin, n.m_quantizedAabbMax)) return true;
        for (int i = 0; i < 3; ++i) {
            kept.min[i] = std::max(cutMin[i], n.m_quantizedAabbMin[i]);
            kept.max[i] = std::min(cutMax[i], n.m_quantizedAabbMax[i]);
        }
        // From here the cut points into kept itself; each axis is read before it is overwritten,
        // so the next turn can narrow it in place.
        cutMin = kept.min;
        cutMax = kept.max;
        if (n.isLeafNode()) {
            if (nodeCount_ == kNodes || triangleCount_ == kTriangles) return false;
            // The complement marks a leaf by its sign even for triangle 0: ~0 is -1 and ~3 is -4,
            // while a subtree length is positive.
            kept.item = ~triangleCount_;
            nodes_[nodeCount_++] = kept;
            triangles_[triangleCount_++] = {n.getPartId(), n.getTriangleIndex(), {}};
            return true;
        }
        int left = node + 1;
        // An inner node's escape index is the number of nodes in its subtree, so adding it to left
        // lands on the right sibling.
        int right = left + (nodes[left].isLeafNode() ? 1 : nodes[left].getEscapeIndex());
        bool toLeft = testQuantizedAabbAgainstQuantizedAabb(min_, max_, nodes[left].m_quantizedAabbMin,
                                                            nodes[left].m_quantizedAabbMax);
        bool toRight = testQuantizedAabbAgainstQuantizedAabb(min_, max_, nodes[right].m_quantizedAabbMin,
                                                             nodes[right].m_quantizedAabbMax);
        if (!toLeft && !toRight) return true;
        if (toLeft && toRight) {
            if (nodeCount_ == kNodes) return false;
            // The slot is taken first so that the parent precedes its subtrees; its length is
            // known only once both are in.
            int at = nodeCount_++;
            nodes_[at] = kept;
            if (!Gather(tree, left, kept.min, kept.max) || !Gather(tree, right, kept.min, kept.max)) return false;
            nodes_[at].item = nodeCount_ - at;
            return true;
        }
        node = toLeft ? left : right;  // one way on: this node's box goes into the cut, not the list
    }
}

// As the mesh's own walk reads a triangle: indices of any width, float or double vertices, scaled.
void MeshWalkCache::ReadVertices(const btStridingMeshInterface& mesh, Triangle& leaf) const {
    const unsigned char *vertexBase, *indexBase;
    int vertexCount, stride, indexStride, faceCount;
    PHY_ScalarType type, indexType;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, type, stride, &indexBase, indexStride, faceCount,
                                          indexType, leaf.part);
    const unsigned char* face = indexBase + leaf.index * indexStride;
    const btVector3& scale = mesh.getScaling();
    for (int j = 0; j < 3; ++j) {
        int i = indexType == PHY_SHORT     ? reinterpret_cast<const unsigned short*>(face)[j]
                : indexType == PHY_INTEGER ? reinterpret_cast<const int*>(face)[j]
                                           : face[j];
        float* out = &leaf.vertices[3 * j];
        if (type == PHY_FLOAT) {
            const float* v = reinterpret_cast<const float*>(vertexBase + i * stride);
            out[0] = v[0] * scale.getX();
            out[1] = v[1] * scale.getY();
            out[2] = v[2] * scale.getZ();
        } else {
            const double* v = reinterpret_cast<const double*>(vertexBase + i * stride);
            out[0] = btScalar(v[0]) * scale.getX();
            out[1] = btScalar(v[1]) * scale.getY();
            out[2] = btScalar(v[2]) * scale.getZ();
        }
    }
    mesh.unLockReadOnlyVertexBase(leaf.part);
}

}  // namespace ts
