#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// A stand-alone on/off button for vibration, on an object with a Button. Its picture shows
// the stored VibratorEnable setting each time it is enabled, so it catches up with a change
// made by another button or the settings screen meanwhile. A press flips the setting; it
// reports nothing (the settings screen's own switch does).
class VibratorButton : public eng::Behaviour {
public:
    eng::Ref<eng::Image> img;
    std::shared_ptr<eng::Sprite> onSprite;
    std::shared_ptr<eng::Sprite> offSprite;

    // Stores the opposite setting at once and shows it.
    void ToggleVibrator();

    void Start() override;
    void OnEnable() override;

    static void Describe(eng::TypeBuilder<VibratorButton>& t) {
        t.Base<eng::Behaviour>()
            .Field("img", &VibratorButton::img)
            .Field("onSprite", &VibratorButton::onSprite)
            .Field("offSprite", &VibratorButton::offSprite)
            .Method("ToggleVibrator", &VibratorButton::ToggleVibrator);
    }

private:
    void Refresh();
};
