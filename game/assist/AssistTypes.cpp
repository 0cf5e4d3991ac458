#include "game/assist/AssistTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/assist/HintButton.h"
#include "game/assist/HintScreen.h"
#include "game/assist/SkipButton.h"
#include "game/mechanics/Level_EraseDrawBase.h"

void RegisterAssistTypes() {
    eng::TypeRegistry::Register<HintButton>("HintButton");
    eng::TypeRegistry::Register<HintScreen>("HintScreen");
    eng::TypeRegistry::Register<SkipButton>("SkipButton");
    Level_EraseDrawBase::IsHintScreenOpen = [] { return HintScreen::LiveCount() > 0; };
}
