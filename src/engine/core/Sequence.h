#pragma once
// Timed step sequences: wait some scaled game time, run an action, repeat; owned by an object and
// stopped when that object is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Weak.h"

namespace ts {

class GameObject;

class Sequence {
public:
    Sequence& Wait(float seconds);
    Sequence& Do(std::function<void()> action);
    void Stop() { stopped_ = true; }
    bool Finished() const { return stopped_ || next_ >= steps_.size(); }

private:
    friend class SequenceRunner;
    struct Step {
        float wait = 0;
        std::function<void()> action;
    };
    Weak<GameObject> owner_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    float waited_ = 0;
    bool stopped_ = false;
};

class SequenceRunner {
public:
    Sequence& Start(GameObject& owner);
    void Tick(float dt);
    size_t Count() const { return sequences_.size(); }
    void Clear() { sequences_.clear(); }

private:
    std::vector<std::shared_ptr<Sequence>> sequences_;
};

}  // namespace ts
