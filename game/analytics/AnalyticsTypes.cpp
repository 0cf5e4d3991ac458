/*
 * Ties three component classes to the names that scenes use for them, so a string here must change
 * together with the scenes that contain it.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/analytics/Analysis.h"
#include "game/analytics/MobileNotifications.h"
#include "game/analytics/StatsWrapper.h"

void RegisterAnalyticsTypes() {
    eng::TypeRegistry::Register<StatsWrapper>("StatsWrapper");
    eng::TypeRegistry::Register<Analysis>("Analysis");
    eng::TypeRegistry::Register<MobileNotifications>("MobileNotifications");
}
