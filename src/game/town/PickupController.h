#pragma once
// A cash pickup: it spins where it stands, pays an hour of offline earnings to the walker that touches
// it, and comes back after a random time. A one-shot pickup (UpperSpwanTime 0) comes from a cash pool
// and goes back to it.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace ts {

class UpgradesPlayerController;

enum class ePickupType : int32_t { Cash = 0 };

class PickupController : public Behaviour {
public:
    ePickupType PickupType = ePickupType::Cash;
    int RepawnCount = 1;
    int LowerSpwanTime = 10;
    int UpperSpwanTime = 60;
    int Data = 1;
    // Pays the amount (and saves); the content points it at the game's cash.
    static inline std::function<void(double)> AddCoins;
    // The player's current income level, for the offline reward it pays.
    static inline std::function<int()> Income;

    void Collect(UpgradesPlayerController& player);
    bool Shown() const { return shown_; }
    float AppearTimer() const { return appearTimer_; }
    int RespawnTimes() const { return respawnTimes_; }

protected:
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool OneShot() const { return UpperSpwanTime == 0; }
    float DrawDelay() const;
    void SwitchOn();
    void SwitchOff();
    void ShowParts(bool show);

    float angle_ = 0;
    float appearTimer_ = 0;
    int respawnTimes_ = 0;
    bool shown_ = false;
};

}  // namespace ts
