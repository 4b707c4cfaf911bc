/*
 * Drops analytics events until the store's dependency check has succeeded: Init starts the check,
 * its answer sets app_ and initialised_, and each logging method ends in the LogEvent that tests
 * both.
 */
#include "kivo/KivoAnalyticsBackend.h"

#include "engine/core/Log.h"
#include "kivo/Kivo.h"
#include "kivo/ServiceQueue.h"

namespace ts {

KivoAnalyticsBackend::KivoAnalyticsBackend(std::string path)
    : store_(std::make_unique<AnalyticsStore>(std::move(path), ServiceQueue::Main())) {}

bool KivoAnalyticsBackend::Init(const std::string& options, std::function<void(bool)> callback) {
    (void)options;
    std::weak_ptr<char> alive = alive_;
    store_->CheckDependencies([this, alive, callback](bool ok, const std::string& status) {
        if (alive.expired()) return;
        store_->SetCollectionEnabled(true);
        if (!ok) {
            Log::Error("Kivo: analytics unavailable, dependency status: {}", status);
            if (callback) callback(false);
            return;
        }
        app_ = store_.get();
        if (callback) callback(true);
        // Set before "boot" is sent, because LogEvent drops whatever comes while this is false.
        initialised_ = true;
        if (Kivo* kivo = Kivo::Instance()) kivo->SendAnalyticsEvent("boot");
    });
    // True means the check was requested; its outcome is told only through callback.
    return true;
}

void KivoAnalyticsBackend::LogEvent(const std::string& name) {
    if (initialised_ && app_) app_->Log(name);
}

void KivoAnalyticsBackend::LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) {
    (void)values;
    LogEvent(name);
}

void KivoAnalyticsBackend::LogProgressionEvent(const std::string& name, const std::string& data) {
    (void)data;
    LogEvent(name);
}

}  // namespace ts
