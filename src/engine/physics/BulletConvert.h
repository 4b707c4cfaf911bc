/*
 * Copies component by component in the same order, with no change of axes or scale and no
 * normalizing; a whole pose converts only towards Bullet.
 */
#pragma once
// Conversions between our math types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace ts {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Position comes first here, but btTransform takes the rotation first.
inline btTransform ToBt(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace ts
