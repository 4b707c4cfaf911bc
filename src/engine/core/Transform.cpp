/*
 * Stores a local pose and derives the world pose from the chain of parents, caching position and
 * rotation until this transform or one above it changes. Setters taking world values convert them
 * to local ones through the parent, then call Invalidate; the next read goes through EnsureWorld,
 * which refreshes the parents first. World scale is not cached but multiplied up the chain on each
 * read.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/FetchAhead.h"
#include "engine/core/GameObject.h"

namespace ts {

namespace {

bool MovesNothing(Vec3 position, Quat rotation, Vec3 scale) {
    return position == Vec3{} && rotation == Quat{} && scale == Vec3::One();
}

}  // namespace

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so index is the final place: moving A to 1 in A, B, C leaves B, C
    // and gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World values have to be read while the old parent is still linked.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    Invalidate();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. Under a zero scale the division
        // has no answer, so the world value is kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    owner_.HierarchyActivityChanged(wasActive);
}

void Transform::Invalidate() {
    // Below a stale transform everything is stale already, so the walk stops here. Two moves with
    // no read between them count as one change.
    if (!worldValid_) return;
    worldValid_ = false;
    ++changes_;
    if (watched_) owner_.PlaceChanged();
    for (Transform* c : children_) c->Invalidate();
}

void Transform::Fetch() const {
    FetchAhead::Line(&parent_);
    FetchAhead::Line(&localRotation_);
    FetchAhead::Line(&changes_);
}

void Transform::FetchChildList() const {
    if (!children_.empty()) FetchAhead::Line(children_.data());
}

void Transform::FetchChildren() const {
    for (const Transform* c : children_) FetchAhead::Line(&c->worldValid_);
}

void Transform::EnsureWorld() const {
    if (worldValid_) return;
    // The same arithmetic as walking the chain on every read, so a cached pose equals a fresh one.
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    // Set last: parent_->rotation() has by now made every transform above valid, which the early
    // return in Invalidate relies on.
    worldValid_ = true;
}

Vec3 Transform::position() const {
    EnsureWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    EnsureWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Invalidate();
}

void Transform::SetRotation(Quat world) {
    // World is parent times local, so local is the parent's inverse times world; normalizing keeps
    // rounding errors from building up.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
    Invalidate();
}

// A level that moves nothing (an object that only groups others) passes a point through untouched: the
// same values its arithmetic would give, for less than that arithmetic costs. Every pose written back
// from the physics walks the chain of its parents.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = MovesNothing(localPosition_, localRotation_, localScale_)
                 ? local
                 : localRotation_ * Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the top parent down: subtract the position, rotate back, divide by
// the scale. With position 1, scale 2 and no rotation, 7 gives (7 - 1) / 2 = 3, and TransformPoint
// turns 3 back into 7. An axis with zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (MovesNothing(localPosition_, localRotation_, localScale_)) return p;
    Vec3 r = localRotation_.Inverse() * (p - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

}  // namespace ts
