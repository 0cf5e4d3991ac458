#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UISingletonScreen.h"

// The popup after a passed level that offers one skin of the catalogue for a rewarded video.
// The screen manager makes it under the popup layer and calls Setup at once. Accepting plays
// the video and, when it pays, unlocks the skin and makes it current; declining (possible
// after 2 s of game time) gives it up. Every way out destroys the popup and starts the next
// level. A granted skin is shown for GrantedShowSeconds first, with the vehicle's name.
class SkinReward : public UISingletonScreen<SkinReward> {
public:
    static constexpr float kCancelShownAfter = 2.0f;
    static constexpr float kUseDelay = 0.2f;
    static constexpr float kUseFailDelay = 0.1f;
    // How long the granted vehicle is shown, in real time, before the next level starts.
    float GrantedShowSeconds = 1.6f;

    eng::Ref<eng::Text> LevelText;
    // The offered skin's picture; it pops in when the popup opens and then breathes gently.
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::GameObject> BtnCancel;
    eng::Ref<eng::GameObject> NetworkFail;
    // What replaces the offer and its buttons once the video paid: the vehicle's name.
    eng::Ref<eng::GameObject> Offer;
    eng::Ref<eng::GameObject> BtnUse;
    eng::Ref<eng::GameObject> Granted;
    eng::Ref<eng::Text> GrantedName;
    // Set in the popup's design; nothing reads it.
    bool NextShowSuccScreen = false;

    // "Skin/PeopleSkinUI/Skin07" for 7: the id with at least two digits.
    static std::string PicturePath(int skinId);
    // The vehicle's name in the current language ("Skins/Name7").
    static std::string VehicleName(int skinId);

    void Setup(int skinId);
    int SkinId() const { return m_skinId; }

    void OnClickUse();
    void OnClickCancel();
    void Close();
    // "No, thanks" once that button shows; nothing while a video or the grant is under way.
    bool OnBack() override;

    // The grant after a paid video, and the way out after a video that did not pay; both wait
    // in real time, so a paused game does not hold them up.
    eng::Routine DoUseDelay();
    eng::Routine DoUseFailDelay();

    void Start() override;

    static void Describe(eng::TypeBuilder<SkinReward>& t);

private:
    eng::Routine ShowCancelLater();
    void ShowGranted();

    int m_skinId = 0;
    // One video per popup: a second press while the first request is out would grant twice.
    bool m_isRequesting = false;
    // Close starts the next level, so it must not run twice.
    bool m_isClosed = false;
    bool m_granted = false;
};
