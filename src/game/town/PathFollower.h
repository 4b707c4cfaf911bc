#pragma once
// Plays a scripted walk: the target moves through timed nodes relative to where it started, turns
// towards the next node and switches its animation by the nodes' commands ("s" stop, "w" walk, "r" run,
// "wv" wave).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class Animator;

struct PathNode {
    std::string Commands;
    float Time = 0;  // seconds from the start of the path
    Vec3 Position;   // relative to the follower's start position
};

class PathFollower : public Behaviour {
public:
    bool Started = false;
    bool Repeat = false;
    float TurnSpeed = 1;
    float CatchupSpeed = 0.1f;
    Weak<GameObject> Target;
    std::vector<PathNode> Path;

    virtual void SetTarget(GameObject* target);
    void Play(float speed);
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    void Restart();
    float GetTime() const { return pathTime_; }
    // Jumps to a time, kept within the path.
    void SetTime(float time);
    float GetPathDuration() const { return Path.empty() ? 0.f : Path.back().Time; }
    void PlayAnimation(const std::string& name);
    void StopAnimation();
    virtual void RunCommands(int index);

    bool Paused() const { return paused_; }
    float Speed() const { return speed_; }
    Vec3 StartPosition() const { return startPosition_; }
    const std::string& LastAnimationPlayed() const { return lastAnimationPlayed_; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    int SegmentAt(float time) const;

    Vec3 startPosition_{};
    Quat startRotation_{};
    float pathTime_ = 0;
    bool paused_ = false;
    float speed_ = 0;
    std::map<int, std::vector<std::string>> nodeCommands_;
    std::string lastAnimationPlayed_;
    int commandsRanIndex_ = -1;
    Weak<Animator> animator_;
};

}  // namespace ts
