#pragma once
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class AudioSource;
class PlayerController;

// A sound that fades in as the crew comes near: within SoundScale units of the crew's average position it
// plays, louder the closer the crew is. Further off it is left as it was.
class DistanceAudioController : public Behaviour {
public:
    float SoundScale = 5.f;
    Weak<PlayerController> Crowd;

protected:
    void Start() override;
    void Update() override;

private:
    Weak<AudioSource> sound_;
};

}  // namespace ts
