#pragma once
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace ts {

// A list of handlers a UI element calls, in the order they were added.
template <typename... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Handler h) {
        if (!h) return 0;
        listeners_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Handlers may add or remove handlers; those changes apply from the next call on. A handler that
    // throws is logged and the rest still run, so one faulty dialog cannot take the game down.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            try {
                e.handler(args...);
            } catch (const std::exception& ex) {
                Log::Error("UI event handler failed: {}", ex.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace ts
