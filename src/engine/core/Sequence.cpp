/*
 * Plays lists of waits and actions for an owner object. Start hands out an empty sequence to be
 * filled by chained Wait and Do calls; Tick adds the elapsed time, runs what is due and drops the
 * finished ones.
 */
#include "engine/core/Sequence.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace ts {

Sequence& Sequence::Wait(float seconds) {
    steps_.push_back({seconds, nullptr});
    return *this;
}

Sequence& Sequence::Do(std::function<void()> action) {
    steps_.push_back({0.f, std::move(action)});
    return *this;
}

// With no steps a sequence counts as finished and the next Tick drops it, so fill it at once.
Sequence& SequenceRunner::Start(GameObject& owner) {
    auto s = std::make_shared<Sequence>();
    s->owner_.Reset(&owner);
    sequences_.push_back(s);
    return *s;
}

void SequenceRunner::Tick(float dt) {
    // Sequences started during this tick begin counting next tick.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Sequence> s = sequences_[i];
        s->waited_ += dt;
        while (!s->Finished()) {
            GameObject* owner = s->owner_.Get();
            if (!owner || owner->destroyed()) { s->stopped_ = true; break; }
            Sequence::Step& step = s->steps_[s->next_];
            if (step.action) {
                // Copied, since the action may add steps and move steps_ in memory.
                auto action = step.action;
                ++s->next_;
                action();
                continue;
            }
            if (s->waited_ < step.wait) break;
            // Only the wait is taken off: 1.5 s against a wait of 1 leaves 0.5 towards the next.
            s->waited_ -= step.wait;
            ++s->next_;
        }
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const std::shared_ptr<Sequence>& s) { return s->Finished(); }),
                     sequences_.end());
}

}  // namespace ts
