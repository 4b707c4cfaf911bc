#pragma once
// The replay of the last drop: puts the crew back on the platform of the same mountain, launches it
// with the recorded tap and feeds the drop the recorded inputs step by step, so it falls exactly as
// it did. It plays at a quarter, half or full speed, pauses, and can be watched through a free orbit
// camera instead of the follow camera. It pays nothing and saves nothing: the progress of the launch
// is lent to the replay and the player's own comes back when it ends.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Weak.h"
#include "game/core/Progress.h"
#include "game/crowd/DropRecording.h"

namespace ts {

class Camera;
class CameraController;
class OrbitCameraController;
class PlayerController;

class DropReplay : public Behaviour {
public:
    enum class State {
        Idle,      // no replay
        Starting,  // the crew stands on the platform, the launch follows after a physics step
        Playing,   // the drop falls as recorded
        Finished,  // the drop came to rest; Matches() says whether as recorded
        Stopped,   // it could not start or went its own way; Message() says why
    };
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1.f};

    // Set by the content.
    Weak<PlayerController> Crowd;
    Weak<CameraController> FollowCamera;  // the drop's own camera rig
    Weak<OrbitCameraController> OrbitCamera;
    // Called whenever the state, the speed, the pause or the camera changes (the replay screen's labels).
    std::function<void()> Changed;

    // Starts replaying a copy of `recording`. False, in state Stopped with the reason in Message(),
    // when it cannot be replayed by this game.
    bool Begin(const DropRecording& recording);
    // From the launch again, with the same recording.
    bool Restart();
    // Back to the game as it was before Begin (the drop's end screen); nothing of the replay stays.
    void End();

    void SetSpeed(float speed);
    float speed() const { return speed_; }
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void SetOrbit(bool orbit);
    bool orbit() const { return orbit_; }
    // The replay's own time scale again (its speed, or 0 while paused), after something else (the
    // settings dialog) stopped the clock.
    void ResumeTime() const { ApplyTimeScale(); }

    State state() const { return state_; }
    bool Active() const { return state_ != State::Idle; }
    const std::string& Message() const { return message_; }
    // The replayed drop's counters once Finished; Matches() when they equal the recording's.
    const DropOutcome& Outcome() const { return outcome_; }
    bool Matches() const { return state_ == State::Finished && outcome_ == recording_.outcome; }
    const DropRecording& Recording() const { return recording_; }
    // Physics steps played since the launch.
    int Step() const;

protected:
    void Update() override;

private:
    void Launch();
    void Stop(std::string why);
    void ApplyTimeScale() const;
    void Notify() const;
    // Settings the player changed while the replay ran are the player's, not the replay's.
    void KeepSettings(const ts::Progress& during);
    Camera* FollowLens() const;
    Camera* OrbitLens() const;

    DropRecording recording_;
    State state_ = State::Idle;
    std::string message_;
    DropOutcome outcome_;
    float speed_ = 1.f;
    bool paused_ = false;
    bool orbit_ = false;
    int64_t launchAfterStep_ = 0;
    // The game as it stood when the replay began; lent_ while it is to be given back.
    bool lent_ = false;
    ts::Progress liveProgress_;
    int liveSkin_ = 0;
    int liveFocus_ = 0;
    Random::State liveRandom_{};
    double liveStepRemainder_ = 0;
};

}  // namespace ts
