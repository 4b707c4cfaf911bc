#pragma once
// A town animal: idles, wanders about where it was placed and attacks (pecks, butts) by chance.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class Animator;

class AnimalController : public Behaviour {
public:
    enum class eState : int32_t { Idle = 0, Sit, Walk, Run, Feed, Attack, Defend, Dead };

    float TurnSpeed = 3;
    float IdleToWanderDhance = 40;
    float IdleToAttackDhance = 20;
    float WanderToIdleDhance = 30;
    float WanderToAttackDhance = 30;
    float AttackToIdleDhance = 40;
    float AttackToWanderDhance = 40;
    float WanderWidth = 2;
    float WanderMinWidth = 0;
    float WanderHeight = 2;
    float WanderMinHeight = 0;
    float WanderLowestSpeed = 0.1f;
    float WanderTopSpeed = 0.3f;
    float IdleShortestDuration = 1;
    float IdleLongestDuration = 3;
    float AttackShortestDuration = 1;
    float AttackLongestDuration = 2;

    eState State() const { return state_; }
    float StateTimer() const { return stateTimer_; }
    Vec3 OriginalPosition() const { return originalPosition_; }
    Vec3 TargetPosition() const { return targetPosition_; }

protected:
    void Awake() override;
    void FixedUpdate() override;

    virtual void ProcessIdle();
    virtual void ProcessSit() {}
    virtual void ProcessWalk();
    virtual void ProcessRun() {}
    virtual void ProcessFeed() {}
    virtual void ProcessAttack();
    virtual void ProcessDefend() {}
    virtual void ProcessDead() {}

    // The attack state with the animation that stands for it.
    void ProcessAttackWith(const char* animation);
    // Enters a state afresh on the next step (the same one again as well).
    void Go(eState next);
    // Switches every animation off and, when named, that one on.
    void Play(const char* animation);
    // Rolls 0 to 99 against two chances: first, else first + second, else stay.
    void Choose(float first, eState a, float second, eState b);

    eState state_ = eState::Idle;
    float stateTimer_ = 0;
    bool stateSwitched_ = true;

private:
    Weak<Animator> animator_;
    Vec3 originalPosition_{};
    Vec3 startPosition_{};
    Vec3 targetPosition_{};
    float moveTimer_ = 0;
    float moveTimerSpeed_ = 0;
};

}  // namespace ts
