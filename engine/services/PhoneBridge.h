#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/PlatformService.h"

namespace eng {

// The kinds of hardware volume key report, with the values the phone side sends as text.
enum class VolumeKey { Down = -1, Mute = 0, Up = 1 };

// What the game asks of the phone itself: the locale's country, toasts, vibration through the
// game's companion library or the device default, the hardware volume keys, opening links, the
// on-screen keyboard. The
// stand-in is PhoneBridgeStandIn; a real bridge replaces it through SetCurrent. Main thread
// only, except ShowToast.
class PhoneBridge : public PlatformService {
public:
    // The name of the message a volume key report sends to each registered scene object, with the
    // key's value as decimal text ("-1", "0", "1").
    static constexpr const char* kVolumeMessage = "_OnVolumeButtonEvent";
    // The name of the message a press of the back key sends to each registered scene object.
    static constexpr const char* kBackMessage = "_OnBackKey";

    // The country of the device's locale as lower-case two letters ("us"); empty when the platform
    // gives none. Looked up afresh at each call.
    virtual std::string CountryCode() const = 0;
    // The language of the device's locale, lower-case ("en"); empty when unknown.
    virtual std::string LanguageCode() const = 0;

    // A short toast; any thread: it is shown from the main (UI) thread.
    virtual void ShowToast(const std::string& text) = 0;

    // The companion library's vibration: its instance for the scene object `objectName` is asked
    // to vibrate with `pattern` (the game passes [duration ms, amplitude]) and `repeat` (-1: once).
    virtual void CompanionSetVibrator(const std::string& objectName, const std::vector<int64_t>& pattern, int repeat) = 0;
    // The platform's default device vibration.
    virtual void Vibrate() = 0;

    // Volume keys: each key press is reported to every registered object (by name) as the message
    // kVolumeMessage, on the main thread, in the frame after the press at the latest.
    virtual void RegisterVolumeListener(const std::string& objectName) = 0;
    virtual void UnregisterVolumeListener(const std::string& objectName) = 0;
    // The system's media volume, 0..1.
    virtual float SystemVolumeLevel() const = 0;
    // A press of a hardware volume key (on the desktop: keys and scripts).
    virtual void RaiseVolumeKey(VolumeKey key) = 0;
    // Whether the player has a volume-up key to press: the phone's hardware keys, or a keyboard
    // whose Up arrow and + the app turns into them. Where neither exists, a level that asks for
    // the key shows an on-screen one instead.
    virtual bool HasVolumeKeys() const { return true; }

    // The back key (Android's back button; on the desktop Esc and scripts' "key back"). A
    // full-screen ad on top takes it as the phone gives it to the ad's own screen (see
    // AdPresenter::Back); otherwise each press is reported to every registered object (by name) as
    // the message kBackMessage, on the main thread, in the frame after the press at the latest.
    virtual void RegisterBackListener(const std::string& objectName) = 0;
    virtual void UnregisterBackListener(const std::string& objectName) = 0;
    virtual void RaiseBackKey() = 0;
    // Leaves the game for the system, as a phone game answers "quit": a phone moves the game's task
    // to the back (the home screen shows, the game stays in memory); the desktop stand-in quits
    // the app (Application::Quit).
    virtual void ReturnToSystem() = 0;

    virtual void OpenURL(const std::string& url) = 0;

    // The platform's on-screen keyboard: shown (numeric: the number pad) when a text field gains
    // focus on a touch screen, hidden when it loses it. The app routes InputField's keyboard
    // requests here (through eng::ScreenKeyboard).
    virtual void RequestKeyboard(bool show, bool numeric) = 0;

    // --country: a code that wins over the locale; a blank one stands for a platform that gives no
    // country; none (the default) leaves it to the locale.
    static void SetCountryOption(std::optional<std::string> code);
    static std::optional<std::string> CountryOption();
    // The country for a --country value and the LC_ALL and LANG variables (null when unset):
    // a two-letter option, else the territory of the locale in effect (LC_ALL, else LANG, as in
    // "pt_BR.UTF-8"), lower-cased; "us" when neither names one; empty for a blank option. An option
    // that is no two-letter code is logged and left out.
    static std::string ResolveCountry(const std::optional<std::string>& option, const char* lcAll, const char* lang);
    // The language of the locale in effect, lower-cased; empty for "C", "POSIX" or none.
    static std::string ResolveLanguage(const char* lcAll, const char* lang);

    // The running engine's bridge: the stand-in until another is set; nullptr brings it back.
    static PhoneBridge& Current();
    static void SetCurrent(std::unique_ptr<PhoneBridge> bridge);
};

} // namespace eng
