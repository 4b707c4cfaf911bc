#pragma once
// Where the local services' answers wait for the main loop. A service posts an answer from any thread, with
// the delay a real service would take; the facade runs the answers that are due once per frame, on the main
// thread, so no game code ever runs on a service's thread.
#include <functional>
#include <mutex>
#include <vector>

namespace ts {

class ServiceQueue {
public:
    // The one queue of the program, as there is one main loop.
    static ServiceQueue& Main();

    // Runs action on the main loop once delaySeconds have passed on the queue's clock.
    void Post(double delaySeconds, std::function<void()> action);
    // Runs every answer that is due, in the order they fell due; answers posted meanwhile wait for the next call.
    void RunDue();
    // Drops every waiting answer (the facade is going away).
    void Clear();
    size_t Waiting() const;

    // Seconds of real (unpaused) time by default: a service answers while the game is paused. Tests pin it;
    // an empty function returns to the default.
    void SetClock(std::function<double()> now);
    double Now() const;

private:
    struct Answer {
        double due = 0;
        unsigned long order = 0;
        std::function<void()> action;
    };
    mutable std::mutex mutex_;
    std::vector<Answer> answers_;
    unsigned long posted_ = 0;
    std::function<double()> clock_;
};

}  // namespace ts
