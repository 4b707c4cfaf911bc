/*
 * Plays clips over a list of bones. Play makes a clip current and keeps the one before it for the
 * cross-fade, Advance moves both clocks and picks what follows a finished one-shot, and Pose
 * writes the blended result into the bones' transforms. The raw clip pointers stay valid because
 * clips_ owns the clips and is only added to. bones_, rest_ and a clip's tracks share one index,
 * so they must keep the same order.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ts {

namespace {
// towardB of 0 gives a and 1 gives b. Pose passes the outgoing clip as b, so its share falls to 0
// as the fade runs out.
BonePose Blend(const BonePose& a, const BonePose& b, float towardB) {
    return {Lerp(a.position, b.position, towardB), Slerp(a.rotation, b.rotation, towardB),
            Lerp(a.scale, b.scale, towardB)};
}
}  // namespace

void Animator::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    rest_.clear();
    for (Transform* t : bones) {
        // A null transform still takes a slot, or the bones after it would play their neighbours'
        // tracks.
        bones_.emplace_back(t ? &t->gameObject() : nullptr);
        rest_.push_back(t ? BonePose{t->localPosition(), t->localRotation(), t->localScale()} : BonePose{});
    }
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    clips_.push_back(std::move(clip));
    if (!default_) {
        default_ = clips_.front().get();
        Play(default_, true);
    }
}

void Animator::SetDefaultClip(const std::string& name) {
    const AnimationClip* clip = Find(name);
    if (!clip) return;
    // Compared before default_ changes. If another clip is playing, it goes on and the new default
    // is only used later.
    bool wasDefault = current_.clip == default_;
    default_ = clip;
    if (wasDefault && !HeldClip()) Play(default_, true);
}

const AnimationClip* Animator::Find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    const AnimationClip* clip = Find(name);
    if (!clip) {
        Log::Warn("Animator on {}: no clip for trigger \"{}\"", gameObject().name(), name);
        return;
    }
    // Only the default clip may loop here; any other plays once, even if marked as a loop, so that
    // Advance can move on at its end.
    Play(clip, clip->loop && clip == default_);
}

void Animator::BindBool(const std::string& parameter, const std::string& clip) {
    if (Parameter* p = FindParameter(parameter)) p->clip = clip;
    else parameters_.push_back({parameter, clip});
}

Animator::Parameter* Animator::FindParameter(const std::string& name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    Parameter* p = FindParameter(name);
    if (!p) {
        // A parameter set before it is bound gets an entry, so its value is kept and BindBool can
        // add the clip later.
        parameters_.push_back({name, ""});
        p = &parameters_.back();
    }
    if (p->value == value) return;
    p->value = value;
    // Counted only when going from off to on. With one parameter on at 1 and another at 2, the
    // second wins; when it goes off, the first one's clip is played again.
    if (value) p->setAt = ++setCount_;
    const AnimationClip* held = HeldClip();
    if (held && held != current_.clip) Play(held, true);
    else if (!held && !value && Find(p->clip) == current_.clip && default_) Play(default_, true);
}

bool Animator::GetBool(const std::string& name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return p.value;
    return false;
}

void Animator::ResetBools() {
    // SetBool finds each of these names, so it adds no entry and the loop's iterators stay valid.
    for (Parameter& p : parameters_) SetBool(p.name, false);
}

const AnimationClip* Animator::HeldClip() const {
    const Parameter* latest = nullptr;
    for (const Parameter& p : parameters_)
        if (p.value && Find(p.clip) && (!latest || p.setAt > latest->setAt)) latest = &p;
    return latest ? Find(latest->clip) : nullptr;
}

void Animator::Play(const AnimationClip* clip, bool loop) {
    // Only one outgoing clip is kept: a Play in mid-fade drops the older one and fades from the
    // clip that was current.
    previous_ = current_;
    current_ = {clip, 0.f, loop};
    fade_ = previous_.clip ? crossFade : 0.f;
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return current_.clip ? current_.clip->name : none;
}

void Animator::Update() { Advance(Time::deltaTime); }

void Animator::Advance(float dt) {
    if (!current_.clip) return;
    current_.time += dt;
    previous_.time += dt;
    if (fade_ > 0) fade_ -= dt;
    // The fade restarts here, so with a positive crossFade the Pose below still shows the finished
    // clip in full and nothing jumps.
    if (!current_.loop && current_.time >= current_.clip->Length()) {
        const AnimationClip* held = HeldClip();
        const AnimationClip* next = held ? held : default_;
        if (next) Play(next, true);
    }
    Pose();
}

void Animator::Pose() {
    auto localTime = [](const Playing& p) { return p.clip->WrapTime(p.time, p.loop); };
    // Weight of the outgoing clip: with crossFade 0.25 and 0.1 s of fade left it is 0.4. The
    // crossFade test also prevents a division by zero.
    float w = (fade_ > 0 && crossFade > 0 && previous_.clip) ? fade_ / crossFade : 0.f;
    float now = localTime(current_);
    float before = w > 0 ? localTime(previous_) : 0.f;
    for (size_t i = 0; i < bones_.size(); ++i) {
        GameObject* bone = bones_[i].Get();
        if (!bone) continue;
        BonePose pose = current_.clip->SamplePose(i, now, rest_[i]);
        if (w > 0) pose = Blend(pose, previous_.clip->SamplePose(i, before, rest_[i]), w);
        Transform& t = bone->transform();
        t.SetLocalPosition(pose.position);
        t.SetLocalRotation(pose.rotation);
        t.SetLocalScale(pose.scale);
    }
}

}  // namespace ts
