#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// A stand-alone on/off button for sound, on an object with a Button. Each time it is
// enabled it brings the master volume in line with the stored SoundEnable flag and shows
// the flag's picture. A press flips sound as the settings screen's switch does (see
// SoundSwitch) and shows the flag's picture, without the analytics report.
class SoundButton : public eng::Behaviour {
public:
    eng::Ref<eng::Image> img;
    std::shared_ptr<eng::Sprite> onSprite;
    std::shared_ptr<eng::Sprite> offSprite;

    void ToggleSound();

    void Start() override;
    void OnEnable() override;

    static void Describe(eng::TypeBuilder<SoundButton>& t) {
        t.Base<eng::Behaviour>()
            .Field("img", &SoundButton::img)
            .Field("onSprite", &SoundButton::onSprite)
            .Field("offSprite", &SoundButton::offSprite)
            .Method("ToggleSound", &SoundButton::ToggleSound);
    }

private:
    // Master volume from the flag, and the flag's picture.
    void Refresh();
    void ShowPicture(bool on);
};
