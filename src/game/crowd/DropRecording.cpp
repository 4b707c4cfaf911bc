/*
 * Stores the inputs of a drop sparsely and hands them back step by step, and reduces the crowd's
 * state and the drop's result to values that can be compared. Fingerprints cover the course of a
 * drop, DropOutcome its end.
 */
#include "game/crowd/DropRecording.h"

#include <cstring>

#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/ui/RoundOverController.h"

namespace ts {

namespace {

// FNV-1a over raw bytes: equal only when every bit is.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            // Multiplying after each byte makes the hash depend on the order of the bytes, so the
            // order of the Add calls is part of the fingerprint.
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void Add(Vec3 v) { Bytes(&v, sizeof v); }
    void Add(Quat q) { Bytes(&q, sizeof q); }
};

}  // namespace

DropOutcome DropOutcome::Of(const GameManager& game, int steps) {
    DropOutcome o;
    o.steps = steps;
    o.cuts = game.Cuts;
    o.bruises = game.Bruises;
    o.tornLigaments = game.TornLigaments;
    o.brokenBones = game.BrokenBones;
    o.concussions = game.Concussions;
    o.brainDamage = game.BrainDamage;
    o.damage = game.Damage;
    o.fallHeight = game.FallHeight;
    o.multiplier = GameManager::Progress().Multiplier;
    o.multiplier2 = GameManager::Progress().Multiplier2;
    o.payout = RoundOverController::Compute(game).total;
    return o;
}

std::string DropRecording::CurrentBuild() { return std::string(TS_VERSION) + "/" + std::to_string(kVersion); }

std::string DropRecording::Incompatibility() const {
    // Checked first, so a recording from another build gets this reason even if it is also empty
    // or unfinished.
    if (version != kVersion || build != CurrentBuild())
        return "This replay was recorded by another version of the game and cannot be shown.";
    if (members.empty()) return "There is no drop to replay yet.";
    if (!complete) return "The drop has not ended yet.";
    return "";
}

void DropRecording::Record(const DropInput& input) {
    if (input.switchMember || input.nudge.x != 0 || input.nudge.y != 0) inputs.push_back(input);
}

DropInput DropRecording::InputAt(int step, size_t& cursor) const {
    while (cursor < inputs.size() && inputs[cursor].step < step) ++cursor;
    // With inputs at steps 3 and 7, asking for 5 leaves the cursor on 7 and returns an empty
    // input. The cursor never moves back, so each playback needs its own, starting at 0.
    if (cursor < inputs.size() && inputs[cursor].step == step) return inputs[cursor];
    DropInput none;
    none.step = step;
    return none;
}

uint64_t DropRecording::Fingerprint(const PlayerController& crowd) {
    Fnv f;
    for (const PlayerController::PooledObject& o : crowd.Objects()) {
        // Pool slots not in use are skipped, so leftover bodies do not affect the result.
        if (!o.InUse || !o.Member) continue;
        for (Rigidbody* b : o.Member->Parts()) {
            f.Add(b->position());
            f.Add(b->rotation());
            f.Add(b->velocity());
            f.Add(b->angularVelocity());
        }
    }
    // Includes the generator, so an extra or missing random draw shows even while the bodies still
    // agree.
    Random::State r = Random::GetState();
    f.Bytes(&r, sizeof r);
    return f.h;
}

}  // namespace ts
