#pragma once
// The local-notification service: scheduled notifications are kept in the services database, so they
// outlive the game, and shown on the desktop when they fall due while it runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kivo/LocalDb.h"

namespace ts {

class DesktopNotifier;

struct NotificationChannel {
    std::string id, name, description;
};

struct ScheduledNotification {
    int64_t id = 0;
    std::string channel, title, text;
    int64_t fireTicks = 0;    // local time, clock ticks
    int64_t repeatTicks = 0;  // 0: once
};

class LocalNotificationService {
public:
    explicit LocalNotificationService(const std::string& dbPath);
    ~LocalNotificationService();

    void RegisterChannel(const NotificationChannel& channel);
    bool HasChannel(const std::string& id) const;
    // Returns the new notification's id; 0 when its channel is not registered.
    int64_t Schedule(const ScheduledNotification& n);
    void CancelAll();
    void ClearDisplayed();
    std::vector<ScheduledNotification> Pending();
    // The notifications due at nowTicks: each is moved on to its next repeat (or removed) and returned once.
    std::vector<ScheduledNotification> TakeDue(int64_t nowTicks);
    // Puts a notification on the desktop now.
    void Display(const ScheduledNotification& n);

private:
    LocalDb db_;
    std::vector<NotificationChannel> channels_;
    std::unique_ptr<DesktopNotifier> desktop_;
};

}  // namespace ts
