#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/audio/VolumeButtons.h"

// Shows the system volume with two decimals ("0.47") on the text label of its own object,
// read from the VolumeButtons beside it when it starts and from the reporting one on each
// key report (bind OnVolumeUpdated to VolumeButtons.OnVolumeButtonEvent).
class VolumeText : public eng::Behaviour {
public:
    // Authored with the label; the label shown is the one on this object.
    eng::Ref<eng::Text> volumeLevel;

    void OnVolumeUpdated(VolumeButtonsEventType e, eng::Ref<VolumeButtons> ctrl);

    void Start() override;

    // The volume as the label writes it: two decimals, a point, no grouping.
    static std::string Format(float volume);

    static void Describe(eng::TypeBuilder<VolumeText>& t) {
        t.Base<eng::Behaviour>()
            .Field("volumeLevel", &VolumeText::volumeLevel)
            .Method("OnVolumeUpdated", &VolumeText::OnVolumeUpdated);
    }

private:
    void Show(const VolumeButtons* ctrl);
};
