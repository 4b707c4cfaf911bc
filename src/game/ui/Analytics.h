#pragma once
// The game's analytics events, by name. Until the services layer records them they go to the log; a test
// (or the services layer) may listen in.
#include <functional>
#include <string>

namespace ts {

class Analytics {
public:
    static void Send(const std::string& name);
    static inline std::function<void(const std::string&)> Sink;
};

}  // namespace ts
