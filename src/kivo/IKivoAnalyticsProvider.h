/*
 * Lets an analytics service be started and sent events without naming its concrete class. An event
 * goes out as a bare name, with a map of typed values, or as progression data.
 */
#pragma once
// What the facade needs of an analytics provider.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace ts {

using AnalyticsValue = std::variant<int64_t, double, std::string, bool>;

class IKivoAnalyticsProvider {
public:
    virtual ~IKivoAnalyticsProvider() = default;
    virtual bool Init(const std::string& options, std::function<void(bool)> callback) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) = 0;
    virtual void LogProgressionEvent(const std::string& name, const std::string& data) = 0;
};

}  // namespace ts
