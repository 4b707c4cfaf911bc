#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ts {

void Animator::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    for (Transform* t : bones) bones_.emplace_back(t ? &t->gameObject() : nullptr);
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    clips_.push_back(std::move(clip));
    if (!current_) current_ = clips_.front().get();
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
    Play(clip);
}

void Animator::Play(const AnimationClip* clip) {
    previous_ = current_;
    previousTime_ = time_;
    current_ = clip;
    time_ = 0;
    fade_ = previous_ ? crossFade : 0.f;
}

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& b : bools_)
        if (b.first == name) {
            b.second = value;
            return;
        }
    bools_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& b : bools_)
        if (b.first == name) return b.second;
    return false;
}

const std::string& Animator::currentClip() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animator::Update() { Advance(Time::deltaTime); }

void Animator::Advance(float dt) {
    if (!current_) return;
    time_ += dt;
    previousTime_ += dt;
    if (fade_ > 0) fade_ -= dt;
    if (!current_->loop && time_ >= current_->Length() && current_ != clips_.front().get())
        Play(clips_.front().get());
    Pose();
}

void Animator::Pose() {
    float w = (fade_ > 0 && crossFade > 0 && previous_) ? fade_ / crossFade : 0.f;
    for (size_t i = 0; i < bones_.size(); ++i) {
        GameObject* bone = bones_[i].Get();
        if (!bone) continue;
        Quat q = current_->Sample(i, time_);
        if (w > 0) q = Slerp(q, previous_->Sample(i, previousTime_), w);
        bone->transform().SetLocalRotation(q);
    }
}

}  // namespace ts
