#pragma once
// Desktop notifications through libnotify, on a thread of their own: the D-Bus calls may take a while and a
// frame must never wait for them. Only where a session bus exists and a notification service answers.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace ts {

class DesktopNotifier {
public:
    DesktopNotifier();
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Queued for the desktop; dropped when no notification service answers.
    void Show(const std::string& title, const std::string& body);
    // Takes the notifications this run put on the desktop off it again.
    void CloseAll();
    // Whether a session bus is there to ask at all.
    static bool SessionBusPresent();

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool stop_ = false;
    bool closeAll_ = false;
    std::thread worker_;
};

}  // namespace ts
