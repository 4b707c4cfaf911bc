#pragma once
// The crew for one drop: spawns it in a grid on the start platform, launches it, lets the player nudge the
// followed member, turns scoring contacts into injuries and ends the drop once everyone lies still.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/core/ColliderPart.h"
#include "game/core/Progress.h"
#include "game/crowd/DropRecording.h"

namespace ts {

struct Collision;
class CameraController;
class FinishLineController;
class GameManager;
class GameObject;
class MountainGenerator;
class PlayerCrowdMemberController;

class PlayerController : public Behaviour {
public:
    static constexpr int32_t MAX_BODS = Progress::kMaxBods;
    // A drop that has not come to rest after this much game time is ended anyway.
    static constexpr float kMaxDropSeconds = 180.f;
    // Drops ended by that time limit since the program started (autoplay reports it).
    static inline int TimedOutDrops = 0;
    static inline bool LastDropTimedOut = false;
    // Members put back into the tunnel after escaping it, and members the kill floor removed, since the
    // program started.
    static inline int Escapes = 0;
    static inline int Removed = 0;

    struct PooledObject {
        PlayerCrowdMemberController* Member = nullptr;
        bool InUse = false;
    };
    using MemberFactory = std::function<GameObject&(Scene&, GameObject& parent)>;

    // Set by the content.
    Weak<GameObject> CrowdParent;
    Weak<GameObject> CrowdDisabledParent;
    std::vector<MemberFactory> CharacterTemplates;  // one per skin
    Weak<ts::CameraController> Camera;
    Weak<ts::MountainGenerator> Mountain;
    Weak<FinishLineController> FinishLine;
    // Wiring points for the services that live elsewhere: the blood splash at a point, and the HUD's
    // switch-focus button (the Space key presses it).
    std::function<void(Vec3 point)> SpawnBlood;
    std::function<void()> SwitchFocusPressed;

    static constexpr std::array<int32_t, 11> BreakSounds{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};

    // ---- Called by the round flow ----
    void Init();
    void StartDrop(Vec3 velocity);
    int32_t CalculateFallHeight() const;
    // ---- Called by contact scoring ----
    void DoDamage(ColliderPart part, float damage, const Collision& collision);
    void HitFinishLine();
    void DestroyCrowdMember(GameObject& member);
    void SetBlockLeft(bool v) { blockLeft_ = v; }
    void SetBlockRight(bool v) { blockRight_ = v; }
    bool BlockLeft() const { return blockLeft_; }
    bool BlockRight() const { return blockRight_; }
    // ---- Crowd queries ----
    void UpdateAll();
    GameObject* GetPerson(int index) const;
    GameObject* GetFastestMovingPerson() const;
    int32_t TotalCrowdMembers() const { return totalCrowdMembers_; }
    int32_t TotalBods() const { return totalBods_; }
    Vec3 AveragePos() const { return averagePos_; }
    void SetCountUpdate(bool v) { countUpdate_ = v; }
    bool WaitingForGameOver() const { return waitingForGameOver_; }
    int MemberCount() const;
    // ---- The pool ----
    PlayerCrowdMemberController* Alloc();
    void Free(PlayerCrowdMemberController& member, bool hide);
    const std::vector<PooledObject>& Objects() const { return objects_; }
    void AddCrowdMembers(int count);
    void AddCrowdMembers(int count, Vec3 position);

    // Grid place of child k among c members around centre: rows of up to ten, 0.75 apart, towards +z.
    static Vec3 GridPosition(Vec3 centre, int k, int c);
    // True once every member has stopped (an empty crowd counts as at rest).
    bool CrowdAtRest() const;
    // The nudge the keys and pointer ask for this step (dx, dy), before clamping.
    Vec2 ReadNudge();
    void ApplyNudge(float dx, float dy);
    // The camera moves on to the next member at the next physics step, where a replay can repeat it.
    void RequestSwitch() { switchRequested_ = true; }

    // ---- Recording and replay ----
    // The drop in progress or the last one, as recorded from its launch tap.
    const DropRecording& Recording() const { return recording_; }
    // From the next launch on, the recording's inputs drive the drop instead of the player's and its
    // fingerprints are checked; null gives the drop back to the player. The recording must outlive
    // its playback.
    void PlayBack(const DropRecording* recording);
    bool PlayingBack() const { return playback_ != nullptr; }
    // The step at which a played-back drop stopped matching its recording, or -1.
    int DivergedAt() const { return divergedAt_; }
    // Physics steps since the launch.
    int DropSteps() const { return dropSteps_; }

protected:
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ts::GameManager* Game() const;
    void CleanupProper();
    void ResetPlayer();
    void SpawnMembers(int count, Vec3 p);
    void Flatten();
    void CountCrowd();
    void EndDrop();
    // The log's account of a drop that would not end: how many members still move, and the first few.
    void LogStillMoving() const;
    void PlayBreakSounds(Vec3 p);
    void BloodSplash(Vec3 p);
    float MaxRadius() const;
    void BeginRecording(Vec3 velocity);
    // This step's input: the player's (recorded), or the recording's while one plays back.
    DropInput NextInput();
    // Takes or checks the crowd's fingerprint on checkpoint steps; false once a replay has diverged.
    bool Checkpoint();

    std::vector<PooledObject> objects_;
    Vec3 spawnPos_{0, 28.185f, 160.f};
    Vec3 averagePos_{0, 0, -1};
    Vec3 highestPos_{0, 0, -1};
    int32_t totalCrowdMembers_ = 0;
    int32_t totalBods_ = 0;
    bool countUpdate_ = true;
    bool NeedsFlatten = false;
    bool waitingForGameOver_ = false;
    bool blockLeft_ = false, blockRight_ = false;
    float GameOverCheckTimer = 1.f;
    float BreakSoundDelay = 0;
    Vec3 PrevMousePos{};
    bool PrevMouseDown = false;
    float dropTime_ = 0;
    bool switchRequested_ = false;
    int dropSteps_ = 0;
    DropRecording recording_;
    const DropRecording* playback_ = nullptr;
    size_t playbackCursor_ = 0;
    int divergedAt_ = -1;
};

}  // namespace ts
