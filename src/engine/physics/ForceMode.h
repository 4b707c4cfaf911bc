#pragma once

namespace ts {

// How Rigidbody::AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // mass-dependent, spread over the step
    Acceleration,    // mass-independent, spread over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

}  // namespace ts
