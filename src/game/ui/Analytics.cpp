#include "game/ui/Analytics.h"

#include "engine/core/Log.h"

namespace ts {

void Analytics::Send(const std::string& name) {
    if (Sink)
        Sink(name);
    else
        Log::Debug("event {}", name);
}

}  // namespace ts
