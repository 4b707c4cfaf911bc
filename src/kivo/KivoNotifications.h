#pragma once
// Schedules the game's local notifications on its channel "chn1", each repeating every 24 hours. A
// notification that fell due while the game was closed is kept from start-up for the game to show once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kivo/LocalNotificationService.h"

namespace ts {

class KivoNotifications {
public:
    static constexpr const char* kChannelId = "chn1";
    static constexpr const char* kChannelName = "Tumblestack Mogul";
    static constexpr const char* kChannelDescription = "Tumblestack Mogul Notifications";
    static constexpr int64_t kRepeatTicks = 24LL * 3600 * 10'000'000;

    KivoNotifications();
    ~KivoNotifications();

    // Opens the service on its database and registers the channel.
    void Init(const std::string& dbPath);
    // fireTicks: local date and time as clock ticks.
    void SendNotification(const std::string& title, const std::string& message, int64_t fireTicks);
    void CancelNotifications();
    void ClearNotifications();

    // What fell due while the game was closed, once; empty after the first call.
    std::optional<ScheduledNotification> TakeMissed();
    // Shows on the desktop what falls due while the game runs.
    void Update(int64_t nowTicks);
    std::vector<ScheduledNotification> Pending();

private:
    std::unique_ptr<LocalNotificationService> service_;
    std::optional<ScheduledNotification> missed_;
};

}  // namespace ts
