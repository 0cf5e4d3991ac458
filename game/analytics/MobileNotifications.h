#pragma once
#include <ctime>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/support/PersistentSingleton.h"

// Reserved for local notifications; this game schedules none. It survives scene changes and a
// second copy destroys itself.
class MobileNotifications : public PersistentSingleton<MobileNotifications> {
public:
    // A stored-settings key that nothing in the game writes.
    static constexpr const char* LastLoginTime = "LastLoginTime";
    // The stored time's format, yyyy-MM-dd HH:mm:ss.
    static constexpr const char* TimeFormat = "%Y-%m-%d %H:%M:%S";

    // Reads the time stored under LastLoginTime (`now`, a local date and time, when there is none)
    // and answers it. A stored text that is not a time in TimeFormat is logged and `now` answered.
    static std::tm Test(const std::tm& now);

    static void Describe(eng::TypeBuilder<MobileNotifications>& t) { t.Base<eng::Behaviour>(); }

};
