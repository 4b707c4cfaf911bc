/*
 * Sets a sound's volume from the distance to the crowd's average position, starting it when
 * needed.
 */
#include "game/behaviours/DistanceAudioController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/crowd/PlayerController.h"

namespace ts {

void DistanceAudioController::Start() {
    sound_.Reset(gameObject().Get<AudioSource>());
    if (AudioSource* s = sound_.Get()) s->Stop();
}

void DistanceAudioController::Update() {
    AudioSource* sound = sound_.Get();
    PlayerController* crowd = Crowd.Get();
    if (!sound || !crowd || SoundScale <= 0) return;
    // Distance as a share of SoundScale: 2 units at scale 5 give 0.4, so volume 0.6.
    float d = Distance(transform().position(), crowd->AveragePos()) / SoundScale;
    if (d > 1) return;
    if (!sound->isPlaying()) sound->Play();
    sound->SetVolume(1 - d);
}

}  // namespace ts
