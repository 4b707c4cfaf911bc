/*
 * Moves a target along timed nodes on a path clock that advances by the fixed step times the
 * speed. While playing, FixedUpdate finds the current segment, eases the target towards the
 * interpolated point, turns it and runs the next node's commands near the segment's end. SetTarget
 * records the pose that node positions are relative to, so call it before Play, with the target at
 * its starting place.
 */
#include "game/town/PathFollower.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Utils.h"
#include "game/town/Steering.h"

namespace ts {

void PathFollower::Awake() {
    if (GameObject* t = Target.Get()) SetTarget(t);
    if (Started) {
        pathTime_ = 0;
        paused_ = false;
        speed_ = 1;
        RunCommands(0);
    }
}

void PathFollower::SetTarget(GameObject* target) {
    Target.Reset(target);
    if (!target) return;
    startPosition_ = target->transform().position();
    startRotation_ = target->transform().rotation();
    animator_.Reset(target->GetInChildren<Animator>(true));
}

void PathFollower::Play(float speed) {
    speed_ = std::isfinite(speed) ? speed : 0.f;
    pathTime_ = 0;
    paused_ = false;
    Started = true;
    RunCommands(0);
}

void PathFollower::Restart() {
    pathTime_ = 0;
    commandsRanIndex_ = -1;
    RunCommands(0);
}

// Moves only the clock: no commands run here, and a NaN or infinite time changes nothing.
void PathFollower::SetTime(float time) {
    if (std::isfinite(time)) pathTime_ = Clamp(time, 0.f, GetPathDuration());
}

void PathFollower::PlayAnimation(const std::string& name) {
    if (name.empty()) return;
    Animator* a = animator_.Get();
    Utils::SwitchOffAllAnimationStates(a);
    if (a) a->SetBool(name, true);
    lastAnimationPlayed_ = name;
}

void PathFollower::StopAnimation() { Utils::SwitchOffAllAnimationStates(animator_.Get()); }

void PathFollower::RunCommands(int index) {
    if (index < 0 || index >= static_cast<int>(Path.size())) return;
    Log::Debug("$$ Running commands for index {}", index);
    // The split is kept per index, so a later edit to that node's Commands is not picked up. "s,w"
    // becomes "s" and "w"; spaces are not trimmed, so " w" matches nothing.
    auto found = nodeCommands_.find(index);
    if (found == nodeCommands_.end()) {
        std::vector<std::string> pieces;
        const std::string& text = Path[static_cast<size_t>(index)].Commands;
        size_t start = 0;
        while (true) {
            size_t comma = text.find(',', start);
            pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        found = nodeCommands_.emplace(index, std::move(pieces)).first;
    }
    for (const std::string& piece : found->second) {
        Log::Debug("$$ Running commands {}", piece);
        if (piece == "s")
            StopAnimation();
        else if (piece == "w")
            PlayAnimation("Walk");
        else if (piece == "r")
            PlayAnimation("Run");
        else if (piece == "wv")
            PlayAnimation("Wave");
    }
    commandsRanIndex_ = index;
}

// Path must not be empty. With node times 0, 2 and 5, time 2 gives segment 0, time 3 gives 1, and
// time 5 gives 2, the last node, which starts no segment.
int PathFollower::SegmentAt(float time) const {
    int last = static_cast<int>(Path.size()) - 1;
    if (time <= Path.front().Time) return 0;
    if (time >= Path.back().Time) return last;
    for (int i = 0; i < last; ++i)
        if (Path[static_cast<size_t>(i)].Time <= time && time <= Path[static_cast<size_t>(i) + 1].Time) return i;
    return last;
}

void PathFollower::FixedUpdate() {
    GameObject* target = Target.Get();
    if (!Started || paused_ || !target || Path.empty()) return;
    float dt = Time::fixedDeltaTime;
    Transform& t = target->transform();
    int i = SegmentAt(pathTime_);
    if (i < static_cast<int>(Path.size()) - 1) {
        const PathNode& a = Path[static_cast<size_t>(i)];
        const PathNode& b = Path[static_cast<size_t>(i) + 1];
        // Two nodes at the same time: the follower is at the later one at once.
        float span = b.Time - a.Time;
        float u = span > 0 ? (pathTime_ - a.Time) / span : 1.f;
        float k = Clamp01(u);
        Vec3 ideal = startPosition_ + a.Position + (b.Position - a.Position) * k;
        Vec3 p = t.position();
        // Closes a fraction of the gap per step: at 0.1, a gap of 2 shrinks to 1.8, so the target
        // trails the ideal point.
        t.SetPosition(p + (ideal - p) * CatchupSpeed);
        if (TurnSpeed > 0) {
            Vec3 to = startPosition_ + b.Position - t.position();
            Vec3 forward = Steering::RotateTowards(t.forward(), to, TurnSpeed * dt);
            Quat look;
            if (Steering::LookAlong(forward, look)) t.SetRotation(look);
        }
        // RunCommands sets commandsRanIndex_ to i + 1, which makes this test fail for the rest of
        // the segment, so the commands run once. On a 2 second segment they run from 1.98 seconds,
        // just before arrival.
        if (u >= 0.99f && i >= commandsRanIndex_) RunCommands(i + 1);
    }
    pathTime_ += dt * speed_;
    float duration = GetPathDuration();
    // A path of no length has nothing to loop.
    if (Repeat && duration > 0 && pathTime_ >= duration) {
        // Keeps the overshoot: a time of 10.3 on a path of 10 goes on from 0.3.
        pathTime_ = std::fmod(pathTime_ - duration, duration);
        t.SetPosition(startPosition_);
        t.SetRotation(startRotation_);
        // Left at a late node's index, it would hold back the next lap's commands.
        commandsRanIndex_ = -1;
    }
}

}  // namespace ts
