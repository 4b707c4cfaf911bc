#pragma once

namespace ts {

// Continuous sweeps a fast body against static geometry so it cannot pass through thin walls.
enum class CollisionDetectionMode { Discrete, Continuous };

}  // namespace ts
