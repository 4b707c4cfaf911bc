#pragma once
// A small animation controller: named clips over a list of bones, with a short cross-fade between them.
// Triggers play a clip once; bool parameters bound to clips hold theirs for as long as they are on (the
// one switched on last wins); with none on, the default clip loops. Switching the behaviour off freezes
// the bones where they are, so physics can take them over.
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

    // The bones in clip track order; their current local poses become the rest poses that channels a
    // clip does not animate keep.
    void SetBones(const std::vector<Transform*>& bones);
    size_t boneCount() const { return bones_.size(); }
    // The first clip added is the default one, playing from the start, unless SetDefaultClip names another.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void SetDefaultClip(const std::string& name);
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }

    // Plays the clip of that name once; an unknown name is logged and ignored.
    void SetTrigger(const std::string& name);
    // While parameter is on, clip plays looped (when the animator has it).
    void BindBool(const std::string& parameter, const std::string& clip);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Every bool parameter off.
    void ResetBools();

    const std::string& currentClip() const;
    // Advances the animation by dt and poses the bones (Update does this with the frame time).
    void Advance(float dt);

protected:
    void Update() override;

private:
    struct Parameter {
        std::string name, clip;
        bool value = false;
        uint64_t setAt = 0;  // order in which parameters went on
    };
    struct Playing {
        const AnimationClip* clip = nullptr;
        float time = 0;
        bool loop = true;
    };
    const AnimationClip* Find(const std::string& name) const;
    Parameter* FindParameter(const std::string& name);
    // The clip the parameters (or the default) ask for.
    const AnimationClip* HeldClip() const;
    void Play(const AnimationClip* clip, bool loop);
    void Pose();

    std::vector<Weak<GameObject>> bones_;
    std::vector<BonePose> rest_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    const AnimationClip* default_ = nullptr;
    std::vector<Parameter> parameters_;
    uint64_t setCount_ = 0;
    Playing current_, previous_;
    float fade_ = 0;
};

}  // namespace ts
