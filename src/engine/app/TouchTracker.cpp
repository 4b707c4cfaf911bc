/*
 * Keeps two parallel vectors, the touches and the device ids behind them, so each insert or erase
 * must be done to both. BeginFrame has to run before a frame's events, since it retires finished
 * touches and resets the phases that Down, Move and Up then set.
 */
#include "engine/app/TouchTracker.h"

#include <algorithm>

namespace ts {

void TouchTracker::BeginFrame() {
    // Walks backwards so that an erase does not shift entries still to be visited.
    for (size_t i = touches_.size(); i-- > 0;) {
        TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            devices_.erase(devices_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            touches_[i].phase = TouchPhase::Stationary;
        }
    }
}

// Finished touches are skipped, so a finger that lifts and lands again within one frame gets a new
// entry.
Touch* TouchTracker::Find(int64_t device) {
    for (size_t i = 0; i < devices_.size(); ++i)
        if (devices_[i] == device && touches_[i].phase != TouchPhase::Ended &&
            touches_[i].phase != TouchPhase::Canceled)
            return &touches_[i];
    return nullptr;
}

// Gives the smallest id not in the list: with 0 and 2 taken, it returns 1.
int TouchTracker::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; }))
            return id;
}

void TouchTracker::Down(int64_t device, Vec2 position) {
    if (Touch* t = Find(device)) {  // a down without an up: treat as a move
        t->position = position;
        t->phase = TouchPhase::Moved;
        return;
    }
    touches_.push_back({FreeId(), position, TouchPhase::Began});
    devices_.push_back(device);
}

void TouchTracker::Move(int64_t device, Vec2 position) {
    Touch* t = Find(device);
    if (!t) return;
    t->position = position;
    // A touch that lands and moves in the same frame stays Began, or readers would miss its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchTracker::Up(int64_t device, Vec2 position, bool canceled) {
    Touch* t = Find(device);
    if (!t) return;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void TouchTracker::Clear() {
    touches_.clear();
    devices_.clear();
}

}  // namespace ts
