/*
 * Puts the game's reminders into the notification service and takes them out again when due. Init
 * must run first: without the service the other calls do nothing and Pending is empty. What Init
 * finds due goes to missed_ for TakeMissed, while Update displays what falls due later.
 */
#include "kivo/KivoNotifications.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace ts {

KivoNotifications::KivoNotifications() = default;
KivoNotifications::~KivoNotifications() = default;

void KivoNotifications::Init(const std::string& dbPath) {
    service_ = std::make_unique<LocalNotificationService>(dbPath);
    service_->RegisterChannel({kChannelId, kChannelName, kChannelDescription});
    // Taking the due entries here, before the first Update, keeps old ones from being displayed as
    // new; only the last of them is remembered.
    auto due = service_->TakeDue(Clock::NowLocalTicks());
    if (!due.empty()) missed_ = due.back();
}

void KivoNotifications::SendNotification(const std::string& title, const std::string& message, int64_t fireTicks) {
    if (!service_) return;
    ScheduledNotification n;
    n.channel = kChannelId;
    n.title = title;
    n.text = message;
    n.fireTicks = fireTicks;
    // 24 hours at 10000000 ticks a second make 864000000000 ticks.
    n.repeatTicks = kRepeatTicks;
    service_->Schedule(n);
}

void KivoNotifications::CancelNotifications() {
    if (service_) service_->CancelAll();
}

void KivoNotifications::ClearNotifications() {
    if (service_) service_->ClearDisplayed();
}

std::optional<ScheduledNotification> KivoNotifications::TakeMissed() {
    auto out = missed_;
    missed_.reset();
    return out;
}

void KivoNotifications::Update(int64_t nowTicks) {
    if (!service_) return;
    for (const ScheduledNotification& n : service_->TakeDue(nowTicks)) {
        Log::Info("notifications: \"{}\" is due", n.title);
        service_->Display(n);
    }
}

std::vector<ScheduledNotification> KivoNotifications::Pending() {
    return service_ ? service_->Pending() : std::vector<ScheduledNotification>{};
}

}  // namespace ts
