#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

// The look of a "watch a video" button while it waits for a video to load: a waiting
// indicator and a tint. The screens' assets bind SetWait and SetNoWait; no code calls them.
class VideoButton : public eng::Behaviour {
public:
    eng::Ref<eng::Image> BtnVideo;
    eng::Ref<eng::GameObject> VideoIcon;
    eng::Ref<eng::GameObject> WaitVideo;
    eng::Color WaitColor = eng::Color::White();

    void SetWait();
    // Back to the ready look: the icon shown, the indicator hidden, the button's own colour.
    void SetNoWait();

    static void Describe(eng::TypeBuilder<VideoButton>& t) {
        t.Base<eng::Behaviour>()
            .Field("BtnVideo", &VideoButton::BtnVideo)
            .Field("VideoIcon", &VideoButton::VideoIcon)
            .Field("WaitVideo", &VideoButton::WaitVideo)
            .Field("WaitColor", &VideoButton::WaitColor)
            .Method("SetWait", &VideoButton::SetWait)
            .Method("SetNoWait", &VideoButton::SetNoWait);
    }

private:
    // The button's colour before the first tint, which SetNoWait brings back.
    std::optional<eng::Color> m_readyColor;
};
