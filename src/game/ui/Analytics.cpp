/*
 * Hands an event name to one receiver: the sink if set, otherwise the services, otherwise the
 * debug log.
 */
#include "game/ui/Analytics.h"

#include "engine/core/Log.h"
#include "kivo/Kivo.h"

namespace ts {

void Analytics::Send(const std::string& name) {
    if (Sink)
        Sink(name);
    else if (Kivo* kivo = Kivo::Instance())
        kivo->SendAnalyticsEvent(name);
    else
        Log::Debug("event {} (no services to record it)", name);
}

}  // namespace ts
