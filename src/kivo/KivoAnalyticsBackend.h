#pragma once
// The analytics provider over the local analytics service. Not ready until the service's dependency check
// succeeds; events before that are dropped. Only event names are recorded: values and progression data
// are not sent.
#include <memory>
#include <string>

#include "kivo/AnalyticsStore.h"
#include "kivo/IKivoAnalyticsProvider.h"

namespace ts {

class KivoAnalyticsBackend : public IKivoAnalyticsProvider {
public:
    // The database file of the local service.
    explicit KivoAnalyticsBackend(std::string path);

    bool Init(const std::string& options, std::function<void(bool)> callback) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) override;
    void LogProgressionEvent(const std::string& name, const std::string& data) override;

    bool Initialised() const { return initialised_; }
    AnalyticsStore& store() { return *store_; }

private:
    std::unique_ptr<AnalyticsStore> store_;
    AnalyticsStore* app_ = nullptr;  // the service's handle, kept once it is ready
    bool initialised_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace ts
