/*
 * Runs a pickup as a cycle of waiting, showing and paying. FixedUpdate counts appearTimer_ down,
 * shows the pickup when it runs out and then spins it; Collect pays and either draws another delay
 * or leaves the pickup away. shown_ and appearTimer_ together decide whether a touch pays.
 * One-shot pickups skip the wait and leave through the pool.
 */
#include "game/town/PickupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Idle.h"
#include "game/crowd/PoolsManager.h"
#include "game/core/Utils.h"

namespace ts {

float PickupController::DrawDelay() const {
    // An empty or upside-down range waits the lower time.
    if (LowerSpwanTime >= UpperSpwanTime) return static_cast<float>(LowerSpwanTime);
    return static_cast<float>(Random::Range(LowerSpwanTime, UpperSpwanTime));
}

void PickupController::Start() {
    if (!OneShot()) {
        appearTimer_ = DrawDelay();
        SwitchOff();
    } else {
        appearTimer_ = 0;
        SwitchOn();
    }
}

void PickupController::OnEnable() {
    respawnTimes_ = 0;
    if (!OneShot()) {
        appearTimer_ = DrawDelay();
        SwitchOff();
    } else {
        appearTimer_ = 0;
        shown_ = true;
    }
}

// Switches the renderers and the collider rather than the object, so FixedUpdate keeps counting
// towards the next showing. Reaches the object and its direct children only.
void PickupController::ShowParts(bool show) {
    if (auto* r = gameObject().Get<MeshRenderer>()) r->SetEnabled(show);
    for (Transform* child : transform().children())
        for (auto* r : child->gameObject().GetAll<MeshRenderer>()) r->SetEnabled(show);
    if (auto* c = gameObject().Get<Collider>()) c->SetEnabled(show);
}

void PickupController::SwitchOn() {
    shown_ = true;
    if (!OneShot()) ShowParts(true);
}

void PickupController::SwitchOff() {
    shown_ = false;
    if (OneShot() && PickupType == ePickupType::Cash) {
        PoolsManager* pools = PoolsManager::Instance();
        // Without a pool, or when the pool does not take it, the object is destroyed instead.
        if (!pools || !pools->FreeCash(gameObject(), Data)) scene().Destroy(gameObject());
        return;
    }
    ShowParts(false);
}

void PickupController::FixedUpdate() {
    float dt = Time::fixedDeltaTime;
    if (appearTimer_ > 0) {
        appearTimer_ -= dt;
        if (appearTimer_ <= 0) SwitchOn();
        return;
    }
    // 20 degrees a second makes a full turn in 18 seconds.
    angle_ = std::fmod(angle_ + 20.f * dt, 360.f);
    Vec3 e = transform().localRotation().EulerAngles();
    transform().SetLocalRotation(Quat::Euler(e.x, angle_, e.z));
}

void PickupController::Collect(UpgradesPlayerController& player) {
    (void)player;
    // A pickup that is away, or already paid this showing, pays nothing.
    if (!shown_ || appearTimer_ > 0) return;
    Vec3 where = transform().position();  // before it may go back to its pool
    // Cleared before paying, so a second touch in the same showing stops at the check above.
    shown_ = false;
    PoolsManager* pools = PoolsManager::Instance();
    if (PickupType == ePickupType::Cash) {
        double amount = Idle::GetOfflineReward(Income ? Income() : 1);
        if (pools) pools->SpawnScore(where, "+" + Utils::NumberToString(amount, false) + " cash");
        if (AddCoins) AddCoins(amount);
    }
    if (pools) pools->SpawnPickupEffect(where, 0.2f);
    respawnTimes_ += 1;
    if (OneShot()) {
        if (PickupType == ePickupType::Cash) SwitchOff();
        return;
    }
    SwitchOff();
    // With RepawnCount 3 the pickup is shown three times: counts 1 and 2 draw a new delay, 3 does
    // not.
    if (respawnTimes_ < RepawnCount)
        appearTimer_ = DrawDelay();
    else
        appearTimer_ = 0;  // stays away until the town is shown again
}

}  // namespace ts
