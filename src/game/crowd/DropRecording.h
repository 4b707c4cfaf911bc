#pragma once
// What one drop needs to be played again exactly: the state of the game at the launch tap, the tap
// itself, every input that reached the drop per physics step, fingerprints of the crowd every few
// steps to notice a replay that went its own way, and the outcome to compare a replay with.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/core/Progress.h"

namespace ts {

class GameManager;
class PlayerController;

// The player's hand on the drop during one physics step: the nudge applied to the followed member
// (already clamped) and whether the camera moved on to the next member.
struct DropInput {
    int step = 0;
    Vec2 nudge{};
    bool switchMember = false;
};

// The counters a drop ends with; a faithful replay ends with the same.
struct DropOutcome {
    int steps = 0;
    int cuts = 0, bruises = 0, tornLigaments = 0, brokenBones = 0, concussions = 0, brainDamage = 0;
    int damage = 0, fallHeight = 0, multiplier = 0, multiplier2 = 0;
    double payout = 0;
    bool operator==(const DropOutcome&) const = default;
    // The drop's counters as they stand; payout as the round-over screen computes it.
    static DropOutcome Of(const GameManager& game, int steps);
};

struct DropRecording {
    // Raised whenever what a drop depends on changes shape; older recordings are refused.
    static constexpr int kVersion = 1;
    // A fingerprint of the crowd is taken every this many steps.
    static constexpr int kCheckpointSteps = 25;

    int version = kVersion;
    std::string build;  // the game's version that recorded it

    // ---- At the launch tap ----
    Random::State random{};
    Vec3 launchVelocity{};
    ts::Progress progress;  // as it was when the crew left the platform
    int skin = 0;
    int cameraFocus = 0;
    struct MemberTimers {
        float face = 0, anim = 0;
    };
    std::vector<MemberTimers> members;

    // ---- During the drop ----
    std::vector<DropInput> inputs;  // only the steps with an input, in step order
    std::vector<uint64_t> checkpoints;  // one per kCheckpointSteps steps, from step 0

    // ---- At its end ----
    bool complete = false;
    DropOutcome outcome;

    // The game's version as recordings name it.
    static std::string CurrentBuild();
    // Empty when this recording can be replayed by this game; otherwise why not, for the player.
    std::string Incompatibility() const;
    bool Empty() const { return members.empty(); }

    // Appends the input of one step when there is any.
    void Record(const DropInput& input);
    // The input of a step (none when nothing was recorded for it). Steps are asked in order; the
    // cursor makes a whole drop linear.
    DropInput InputAt(int step, size_t& cursor) const;

    // The fingerprint of the crowd's bodies (poses and speeds, bit for bit) and of the generator.
    static uint64_t Fingerprint(const PlayerController& crowd);
};

}  // namespace ts
