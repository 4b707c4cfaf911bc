#pragma once
// The game's root object: fixes the frame rate, adapts the quality level to the device's speed, counts
// down the input block and hands out the objects the rest of the game talks to.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameManager;
class UIController;
class StatusController;

class Archon : public Behaviour {
public:
    static Archon* Instance() { return instance_.Get(); }
    static inline bool TapToMove = false;

    float InputBlockTimer = 1000000000.f;
    float StartTime = 0;
    int TimeCounter = 0;
    int QualityLevel = 2;
    int TargetQualityLevel = 2;

    ts::GameManager* GameManager();
    // The HUD and the injury feed, on the scene object named "UI"; null when the scene has no HUD.
    ts::UIController* UIController();
    ts::StatusController* StatusController();

    static void Log(const std::string& s);
    void BlockInput(float time) { InputBlockTimer = time; }
    bool IsInputBlocked() const { return InputBlockTimer > 0; }
    void StartGame();
    void NextRound();

    // One step of the quality adaptation at game time t (seconds).
    void AdaptQuality(double t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Nothing since the last save may be lost when the player closes or leaves the game.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static inline Weak<Archon> instance_;
    Weak<ts::GameManager> gameManager_;
    Weak<ts::UIController> uIController_;
    Weak<ts::StatusController> statusController_;
};

}  // namespace ts
