/*
 * Keeps scheduled notifications as table rows and hands them out once their time has come.
 * Channels live only in memory while rows persist, so RegisterChannel has to run before Schedule
 * in each run of the program. TakeDue reschedules or removes what it returns but shows nothing
 * itself; that is left to Display.
 */
#include "kivo/LocalNotificationService.h"

#include "engine/core/Log.h"
#include "kivo/DesktopNotifier.h"

namespace ts {

LocalNotificationService::LocalNotificationService(const std::string& dbPath)
    : db_(dbPath), desktop_(std::make_unique<DesktopNotifier>()) {
    // INTEGER PRIMARY KEY makes id an alias of SQLite's rowid, which lets Schedule read the new id
    // from last_insert_rowid().
    db_.Exec("CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, channel TEXT NOT NULL, "
             "title TEXT NOT NULL, text TEXT NOT NULL, fire INTEGER NOT NULL, repeat INTEGER NOT NULL)");
}

LocalNotificationService::~LocalNotificationService() = default;

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // Registering a known id again replaces its name and description in place, so an id appears
    // once in the list.
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

bool LocalNotificationService::HasChannel(const std::string& id) const {
    for (auto& c : channels_)
        if (c.id == id) return true;
    return false;
}

int64_t LocalNotificationService::Schedule(const ScheduledNotification& n) {
    if (!HasChannel(n.channel)) {
        Log::Warn("notifications: no channel \"{}\"; \"{}\" not scheduled", n.channel, n.title);
        return 0;
    }
    db_.Exec("INSERT INTO notifications (channel, title, text, fire, repeat) VALUES (?, ?, ?, ?, ?)",
             {n.channel, n.title, n.text, n.fireTicks, n.repeatTicks});
    auto rows = db_.Query("SELECT last_insert_rowid()");
    return rows.empty() ? 0 : LocalDb::Int(rows[0][0]);
}

void LocalNotificationService::CancelAll() { db_.Exec("DELETE FROM notifications"); }

void LocalNotificationService::ClearDisplayed() { desktop_->CloseAll(); }

std::vector<ScheduledNotification> LocalNotificationService::Pending() {
    std::vector<ScheduledNotification> out;
    // Soonest first, with the id settling equal times; TakeDue returns its notifications in this
    // same order.
    for (auto& r : db_.Query("SELECT id, channel, title, text, fire, repeat FROM notifications ORDER BY fire, id"))
        out.push_back({LocalDb::Int(r[0]), LocalDb::Text(r[1]), LocalDb::Text(r[2]), LocalDb::Text(r[3]),
                       LocalDb::Int(r[4]), LocalDb::Int(r[5])});
    return out;
}

std::vector<ScheduledNotification> LocalNotificationService::TakeDue(int64_t nowTicks) {
    std::vector<ScheduledNotification> due;
    // Pending returns a finished copy of the table, so the rows can be deleted or updated inside
    // the loop.
    for (ScheduledNotification& n : Pending()) {
        if (n.fireTicks > nowTicks) continue;
        // Copied before the row moves on, so the caller sees the time that fell due, not the next
        // one.
        due.push_back(n);
        if (n.repeatTicks <= 0) {
            db_.Exec("DELETE FROM notifications WHERE id = ?", {n.id});
            continue;
        }
        // Missed repeats are not shown one by one: the next one is the first still ahead.
        int64_t next = n.fireTicks + ((nowTicks - n.fireTicks) / n.repeatTicks + 1) * n.repeatTicks;
        // With fire 100, repeat 30 and now 175, 75 / 30 + 1 = 3 periods give 190. At exactly 160
        // the result is also 190, so the new time is strictly after now and the row is not due
        // twice for one moment.
        db_.Exec("UPDATE notifications SET fire = ? WHERE id = ?", {next, n.id});
    }
    return due;
}

void LocalNotificationService::Display(const ScheduledNotification& n) { desktop_->Show(n.title, n.text); }

}  // namespace ts
