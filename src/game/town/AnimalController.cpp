/*
 * Runs a town animal as a state machine driven by the physics step. Go marks a state as freshly
 * entered, and its handler then does the one-time setup: animation, duration and, for walking, a
 * target. Once the timer runs out, Choose rolls for the next state.
 */
#include "game/town/AnimalController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/Utils.h"
#include "game/town/Steering.h"

namespace ts {

void AnimalController::Awake() {
    animator_.Reset(gameObject().GetInChildren<Animator>(true));
    state_ = eState::Idle;
    stateSwitched_ = true;
    // Walk targets are measured from this spot and not from where the last walk ended, so the
    // animal cannot drift away over time.
    originalPosition_ = transform().position();
}

void AnimalController::FixedUpdate() {
    // The timer drops before the handler runs, so a duration set on entry is not shortened by the
    // step that sets it.
    stateTimer_ -= Time::fixedDeltaTime;
    switch (state_) {
        case eState::Idle: ProcessIdle(); break;
        case eState::Sit: ProcessSit(); break;
        case eState::Walk: ProcessWalk(); break;
        case eState::Run: ProcessRun(); break;
        case eState::Feed: ProcessFeed(); break;
        case eState::Attack: ProcessAttack(); break;
        case eState::Defend: ProcessDefend(); break;
        case eState::Dead: ProcessDead(); break;
    }
}

void AnimalController::Go(eState next) {
    state_ = next;
    stateSwitched_ = true;
}

void AnimalController::Play(const char* animation) {
    Animator* a = animator_.Get();
    // Clearing first leaves at most the named animation on. Idle passes null and so plays with all
    // of them off.
    Utils::SwitchOffAllAnimationStates(a);
    if (a && animation) a->SetBool(animation, true);
}

void AnimalController::Choose(float first, eState a, float second, eState b) {
    // With idle chances of 40 and 20, rolls 0 to 39 walk, 40 to 59 attack and 60 to 99 stay.
    // Staying also goes through Go, so the state restarts with a new duration instead of rolling
    // again on every step.
    int roll = Random::Range(0, 100);
    if (first > static_cast<float>(roll))
        Go(a);
    else if (first + second > static_cast<float>(roll))
        Go(b);
    else
        Go(state_);
}

void AnimalController::ProcessIdle() {
    if (stateSwitched_) {
        stateSwitched_ = false;
        Play(nullptr);
        stateTimer_ = Random::Range(IdleShortestDuration, IdleLongestDuration);
    }
    if (stateTimer_ > 0) return;
    Choose(IdleToWanderDhance, eState::Walk, IdleToAttackDhance, eState::Attack);
}

void AnimalController::ProcessWalk() {
    float dt = Time::fixedDeltaTime;
    if (stateSwitched_) {
        stateSwitched_ = false;
        Play("isWalking");
        moveTimer_ = 0;
        float v = Random::Range(WanderLowestSpeed, WanderTopSpeed);
        float rx = Random::Range(WanderMinWidth, WanderWidth);
        float rz = Random::Range(WanderMinHeight, WanderHeight);
        // The ranges give only a distance from home, so a coin flip per axis picks the side.
        if (Random::Range(0, 100) < 50) rx = -rx;
        if (Random::Range(0, 100) < 50) rz = -rz;
        targetPosition_ = originalPosition_ + Vec3{rx, 0, rz};
        startPosition_ = transform().position();
        float length = Distance(targetPosition_, startPosition_);
        // A walk of no length or no speed ends at once rather than dividing by zero.
        stateTimer_ = v > 0 ? length / v : 0;
        // Progress runs from 0 to 1 over the walk: 2 units at speed 0.2 take 10 seconds, so it
        // grows by 0.1 per second.
        moveTimerSpeed_ = stateTimer_ > 0 ? 1.f / stateTimer_ : 0;
    }
    if (stateTimer_ > 0) {
        moveTimer_ = std::min(moveTimer_ + moveTimerSpeed_ * dt, 1.f);
        Vec3 pos = Steering::Slerp(startPosition_, targetPosition_, moveTimer_);
        transform().SetPosition(pos);
        // The heading turns by a limited amount per step, so the animal can move sideways for a
        // moment while it comes round.
        Vec3 forward = Steering::RotateTowards(transform().forward(), targetPosition_ - pos, TurnSpeed * dt);
        Quat look;
        // When no rotation can be made from the direction, the animal keeps its present one.
        if (Steering::LookAlong(forward, look)) transform().SetRotation(look);
        return;
    }
    Choose(WanderToIdleDhance, eState::Idle, WanderToAttackDhance, eState::Attack);
}

void AnimalController::ProcessAttack() { ProcessAttackWith("isAttacking"); }

// Takes the animation name as a parameter so that a derived animal can reuse the timing and
// choices with its own attack.
void AnimalController::ProcessAttackWith(const char* animation) {
    if (stateSwitched_) {
        stateSwitched_ = false;
        Play(animation);
        stateTimer_ = Random::Range(AttackShortestDuration, AttackLongestDuration);
    }
    if (stateTimer_ > 0) return;
    Choose(AttackToIdleDhance, eState::Idle, AttackToWanderDhance, eState::Walk);
}

}  // namespace ts
