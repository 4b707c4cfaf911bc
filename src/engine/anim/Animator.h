#pragma once
// A small animation controller: named clips over a list of bones, fired by triggers, with a short
// cross-fade between them and named bool parameters for whoever needs them. A one-shot clip falls back
// to the default clip when it ends. Switching the behaviour off freezes the bones where they are, so
// physics can take them over.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class Transform;

class Animator : public Behaviour {
public:
    float crossFade = 0.25f;  // seconds

    void SetBones(const std::vector<Transform*>& bones);
    size_t boneCount() const { return bones_.size(); }
    // The first clip added is the default one, playing from the start.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }

    // Starts the clip of that name; an unknown name is logged and ignored.
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    const std::string& currentClip() const;
    // Advances the animation by dt and poses the bones (Update does this with the frame time).
    void Advance(float dt);

protected:
    void Update() override;

private:
    const AnimationClip* Find(const std::string& name) const;
    void Play(const AnimationClip* clip);
    void Pose();

    std::vector<Weak<GameObject>> bones_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::pair<std::string, bool>> bools_;
    const AnimationClip* current_ = nullptr;
    const AnimationClip* previous_ = nullptr;
    float time_ = 0, previousTime_ = 0, fade_ = 0;
};

}  // namespace ts
