/*
 * Shows desktop notifications from a worker thread that owns every libnotify object. Show and
 * CloseAll only leave requests under mutex_ and wake Run, which carries them out. Without a
 * session bus no worker is started, and a worker that is not joinable is how the other methods
 * recognise this.
 */
#include "kivo/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace ts {

bool DesktopNotifier::SessionBusPresent() {
    // Without a bus address GLib would try to start a bus of its own; a game has no business doing that.
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The overload with an error code returns false when the path cannot be checked, where the
    // other would throw.
    return run && *run && std::filesystem::exists(std::filesystem::path(run) / "bus", ec);
}

DesktopNotifier::DesktopNotifier() {
    if (SessionBusPresent()) worker_ = std::thread([this] { Run(); });
}

// Stopping takes precedence over the queue, so messages still waiting are dropped.
DesktopNotifier::~DesktopNotifier() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void DesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (!worker_.joinable()) {
        Log::Info("notifications: no desktop notification service; \"{}\" not shown on the desktop", title);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(title, body);
    }
    wake_.notify_all();
}

void DesktopNotifier::CloseAll() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        closeAll_ = true;
    }
    wake_.notify_all();
}

void DesktopNotifier::Run() {
    bool available = notify_init("Tumblestack Mogul");
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *specVersion = nullptr;
    // Initialising alone does not prove that a service is running; asking for its details does.
    if (available) available = notify_get_server_info(&name, &vendor, &version, &specVersion);
    if (available) Log::Info("notifications: desktop service {} {} answers", name ? name : "?", version ? version : "");
    else Log::Info("notifications: no desktop notification service answers; reminders stay in the game");
    // The strings belong to the caller. g_free accepts null, so this also holds when nothing was
    // filled in.
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(specVersion);
    std::vector<NotifyNotification*> shown;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || closeAll_ || !queue_.empty(); });
        if (stop_) break;
        if (closeAll_) {
            closeAll_ = false;
            for (NotifyNotification* n : shown) {
                notify_notification_close(n, nullptr);
                g_object_unref(n);
            }
            shown.clear();
            continue;
        }
        // Copied out, because pop_front destroys the element and the texts are needed after the
        // lock is released.
        auto [title, body] = queue_.front();
        queue_.pop_front();
        // Requests are still taken off the queue without a service, so it cannot grow for the
        // whole run.
        if (!available) continue;
        lock.unlock();
        NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        GError* error = nullptr;
        if (!notify_notification_show(n, &error)) {
            Log::Warn("notifications: the desktop refused \"{}\": {}", title, error ? error->message : "unknown");
            g_clear_error(&error);
            g_object_unref(n);
        } else {
            // The reference is kept so that CloseAll can later close this notification.
            shown.push_back(n);
        }
        lock.lock();
    }
    // Releases the references without closing, unlike CloseAll.
    for (NotifyNotification* n : shown) g_object_unref(n);
    if (notify_is_initted()) notify_uninit();
}

}  // namespace ts
