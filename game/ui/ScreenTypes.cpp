/*
 * Puts the screen manager, the screens and their widgets into the type registry, each under a
 * string name. A singleton screen takes two entries: the UISingletonScreen<T> instantiation, which
 * is a class of its own with its own Describe, and T itself. The strings are written out by hand
 * and do not follow when a C++ class is renamed, so whatever looks a type up by name depends on
 * them staying as they are.
 */
#include "game/ui/ScreenTypes.h"

#include "game/ui/AboveBannerBand.h"
#include "game/ui/FitBetween.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/BackKey.h"
#include "game/ui/FailScreen.h"
#include "game/ui/FirstStartScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelItem.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PausedScreen.h"
#include "game/ui/ProgressUI.h"
#include "game/ui/QuitScreen.h"
#include "game/ui/ResultScoreUI.h"
#include "game/ui/ReviveScreen.h"
#include "game/ui/SuccScreen.h"
#include "game/ui/TouchPad.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

void RegisterScreenTypes() {
    eng::TypeRegistry::Register<UIScreen>("UIScreen");
    eng::TypeRegistry::Register<AboveBannerBand>("AboveBannerBand");
    eng::TypeRegistry::Register<FitBetween>("FitBetween");
    eng::TypeRegistry::Register<UIManager>("UIManager");
    eng::TypeRegistry::Register<TouchPad>("TouchPad");
    eng::TypeRegistry::Register<GameScreen>("GameScreen");
    eng::TypeRegistry::Register<MainScreen>("MainScreen");
    eng::TypeRegistry::Register<LevelItem>("LevelItem");
    eng::TypeRegistry::Register<FirstStartScreen>("FirstStartScreen");
    // The template base goes in just ahead of the screen built on it, as UIScreen goes ahead of
    // the screens; a new singleton screen takes the same pair of lines.
    eng::TypeRegistry::Register<UISingletonScreen<PausedScreen>>("UISingletonScreen<PausedScreen>");
    eng::TypeRegistry::Register<PausedScreen>("PausedScreen");
    eng::TypeRegistry::Register<UISingletonScreen<SuccScreen>>("UISingletonScreen<SuccScreen>");
    eng::TypeRegistry::Register<SuccScreen>("SuccScreen");
    eng::TypeRegistry::Register<UISingletonScreen<FailScreen>>("UISingletonScreen<FailScreen>");
    eng::TypeRegistry::Register<FailScreen>("FailScreen");
    eng::TypeRegistry::Register<ReviveScreen>("ReviveScreen");
    eng::TypeRegistry::Register<ProgressUI>("ProgressUI");
    eng::TypeRegistry::Register<ResultScoreUI>("ResultScoreUI");
    eng::TypeRegistry::Register<BackKey>("BackKey");
    eng::TypeRegistry::Register<UISingletonScreen<QuitScreen>>("UISingletonScreen<QuitScreen>");
    eng::TypeRegistry::Register<QuitScreen>("QuitScreen");
}
