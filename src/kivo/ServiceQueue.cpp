/*
 * Holds delayed actions and runs them once the clock reaches their due time. Post stamps each with
 * a due time and a running number, and RunDue removes the due ones under the lock, then runs them
 * without it.
 */
#include "kivo/ServiceQueue.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ts {

ServiceQueue& ServiceQueue::Main() {
    static ServiceQueue queue;
    return queue;
}

void ServiceQueue::SetClock(std::function<double()> now) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(now);
}

double ServiceQueue::Now() const {
    std::lock_guard lock(mutex_);
    return clock_ ? clock_() : Time::unscaledTime;
}

void ServiceQueue::Post(double delaySeconds, std::function<void()> action) {
    // Now() locks the same non-recursive mutex, so it has to be called before the lock is taken
    // here.
    double due = Now() + std::max(delaySeconds, 0.0);
    std::lock_guard lock(mutex_);
    answers_.push_back({due, posted_++, std::move(action)});
}

void ServiceQueue::RunDue() {
    double now = Now();
    std::vector<Answer> due;
    {
        std::lock_guard lock(mutex_);
        // Actions still waiting go to the front in their old order, leaving the due ones as one
        // tail to move out.
        auto split = std::stable_partition(answers_.begin(), answers_.end(),
                                           [now](const Answer& a) { return a.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(answers_.end()));
        answers_.erase(split, answers_.end());
    }
    std::sort(due.begin(), due.end(),
              [](const Answer& a, const Answer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // The lock is released by now, so an action may call Post without deadlock.
    for (Answer& a : due) a.action();
}

void ServiceQueue::Clear() {
    std::lock_guard lock(mutex_);
    answers_.clear();
}

size_t ServiceQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    return answers_.size();
}

}  // namespace ts
