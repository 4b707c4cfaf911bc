#pragma once
// The game's analytics events, by name, recorded by the services layer; a test may listen in instead.
#include <functional>
#include <string>

namespace ts {

class Analytics {
public:
    static void Send(const std::string& name);
    static inline std::function<void(const std::string&)> Sink;
};

}  // namespace ts
