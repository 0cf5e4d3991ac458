/*
 * Answers the game's phone requests on a desktop: the country and language are worked out from an
 * option and locale variables, and toasts, volume keys and back keys become work posted to the
 * host's main-thread queue. Posted work holds only a weak pointer to the shared State, so it does
 * nothing once the bridge is gone. The listener lists, toast presenter and system volume live in
 * that State, while vibrations and keyboard requests are recorded directly in the bridge. Key
 * reports look up their receivers by name when the queue drains, not when the key is pressed.
 */
#include "engine/services/PhoneBridgeStandIn.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/KeepLatest.h"
#include "engine/core/Log.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/Application.h"
#include "engine/services/ServiceHost.h"

namespace eng {
namespace {

// From the initial 0.5, one press up gives about 0.567; the ends are clamped in RaiseVolumeKey, so
// rounding cannot carry the level past 0 or 1.
constexpr float kVolumeStep = 1.0f / 15.0f;
// Toasts, vibrations and keyboard requests kept for tests; a long run keeps the latest.
constexpr std::size_t kKeptRecords = 1000;

// A function-local static is built on first use, so the option can be set before any bridge
// exists. It is shared by the whole process, not held per host.
std::optional<std::string>& CountryOptionSetting() {
    static std::optional<std::string> option;
    return option;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool IsTwoLetters(const std::string& s) {
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]));
}

// The locale in effect: LC_ALL overrides LANG, as the C library has it.
std::string Locale(const char* lcAll, const char* lang) {
    // A variable that is set but empty counts as unset, so an empty LC_ALL lets LANG decide.
    if (lcAll && *lcAll) return lcAll;
    if (lang && *lang) return lang;
    return {};
}

// "language[_territory][.codeset][@modifier]" without codeset and modifier.
std::string LocaleName(const std::string& locale) {
    // "pt_BR.UTF-8" gives "pt_BR". Without either mark the search answers npos and the whole name
    // is kept.
    return locale.substr(0, locale.find_first_of(".@"));
}

} // namespace

void PhoneBridge::SetCountryOption(std::optional<std::string> code) { CountryOptionSetting() = std::move(code); }

std::optional<std::string> PhoneBridge::CountryOption() { return CountryOptionSetting(); }

// Three option states differ: no option goes straight to the locale, a blank one answers empty
// without looking at it, and an unusable one such as "usa" is logged and then treated like no
// option. With " DE " the trimmed code wins and gives "de".
std::string PhoneBridge::ResolveCountry(const std::optional<std::string>& option, const char* lcAll, const char* lang) {
    if (option) {
        std::string code = Trim(*option);
        if (code.empty()) return {};
        if (IsTwoLetters(code)) return Lower(code);
        Log::Warning("Country \"", *option, "\" is not a two-letter code; the locale's country is used");
    }
    std::string name = LocaleName(Locale(lcAll, lang));
    size_t sep = name.find('_');
    if (sep != std::string::npos) {
        // For "pt_BR" the separator is at 2 and the territory is "BR", returned as "br". A
        // territory that is not two letters, as in "es_419", falls through to "us", as does "C",
        // which has no separator.
        std::string territory = name.substr(sep + 1);
        if (IsTwoLetters(territory)) return Lower(territory);
    }
    return "us";
}

std::string PhoneBridge::ResolveLanguage(const char* lcAll, const char* lang) {
    std::string name = LocaleName(Locale(lcAll, lang));
    // With no underscore the whole name is the language, so "en" stays "en". "C.UTF-8" has already
    // lost its codeset here and becomes "c", which the next check turns into empty.
    std::string language = Lower(name.substr(0, name.find('_')));
    if (language == "c" || language == "posix") return {};
    return language;
}

PhoneBridgeStandIn::PhoneBridgeStandIn(ServiceHost& host) : m_host(host) {}

std::string PhoneBridgeStandIn::CountryCode() const {
    return ResolveCountry(CountryOption(), std::getenv("LC_ALL"), std::getenv("LANG"));
}

std::string PhoneBridgeStandIn::LanguageCode() const { return ResolveLanguage(std::getenv("LC_ALL"), std::getenv("LANG")); }

void PhoneBridgeStandIn::ShowToast(const std::string& text) {
    // The posted work copies the text and a weak reference, never `this`, since the bridge may be
    // replaced before the queue drains. The toast list is touched only inside the posted work,
    // which lets callers be on other threads.
    std::weak_ptr<State> weak = m_state;
    m_host.queue().Post([weak, text] {
        auto state = weak.lock();
        if (!state) return;
        state->toasts.push_back(text);
        KeepLatest(state->toasts, kKeptRecords);
        // Calls a copy of the presenter, so one that sets another presenter while running does not
        // destroy the function being executed.
        if (auto presenter = state->presenter) presenter(text);
        else Log::Info("Toast: ", text);
    });
}

void PhoneBridgeStandIn::CompanionSetVibrator(const std::string& objectName, const std::vector<int64_t>& pattern, int repeat) {
    std::ostringstream line;
    line << "Vibration: [";
    for (size_t i = 0; i < pattern.size(); ++i) line << (i ? ", " : "") << pattern[i];
    line << "] repeat " << repeat << " for '" << objectName << "'";
    Log::Info(line.str());
    m_vibrations.push_back({false, objectName, pattern, repeat});
    KeepLatest(m_vibrations, kKeptRecords);
}

void PhoneBridgeStandIn::Vibrate() {
    Log::Info("Vibration: device default");
    m_vibrations.push_back({true, {}, {}, -1});
    KeepLatest(m_vibrations, kKeptRecords);
}

void PhoneBridgeStandIn::RegisterVolumeListener(const std::string& objectName) {
    auto& ls = m_state->listeners;
    // A name is listed once however often it registers, so a press reaches it once and a single
    // unregister removes it.
    if (std::find(ls.begin(), ls.end(), objectName) == ls.end()) ls.push_back(objectName);
}

void PhoneBridgeStandIn::UnregisterVolumeListener(const std::string& objectName) { std::erase(m_state->listeners, objectName); }

void PhoneBridgeStandIn::SetSystemVolumeLevel(float level) { m_state->volume = std::clamp(level, 0.0f, 1.0f); }

// The volume changes at once, while the report waits for the drain, so a listener that reads
// SystemVolumeLevel sees the level after the press, and after later presses made before the drain.
// Mute sets 0 and keeps no earlier level to return to.
void PhoneBridgeStandIn::RaiseVolumeKey(VolumeKey key) {
    float& volume = m_state->volume;
    if (key == VolumeKey::Up) volume = std::min(1.0f, volume + kVolumeStep);
    else if (key == VolumeKey::Down) volume = std::max(0.0f, volume - kVolumeStep);
    else volume = 0;
    // The enum's numeric values are the message text: Up sends "1", Mute "0" and Down "-1".
    std::string value = std::to_string(static_cast<int>(key));
    Log::Info("Volume key ", value, " (system volume ", volume, ")");
    // The phone reports keys between frames; the report reaches the objects at the next drain.
    std::weak_ptr<State> weak = m_state;
    m_host.queue().Post([weak, value] {
        auto state = weak.lock();
        if (!state) return;
        // Loops over a copy because a receiver may register or unregister listeners while handling
        // the message, which would invalidate iteration over the live list. A name removed during
        // the loop still gets this report.
        for (const std::string& name : std::vector<std::string>(state->listeners)) {
            GameObject* target = GameObject::Find(name);
            if (!target) {
                Log::Warning("Volume key: no active object '", name, "' receives ", kVolumeMessage);
                // The name stays registered: an object that is not found now can receive a later
                // press.
                continue;
            }
            target->SendMessage(kVolumeMessage, value);
        }
    });
}

void PhoneBridgeStandIn::RegisterBackListener(const std::string& objectName) {
    auto& ls = m_state->backListeners;
    if (std::find(ls.begin(), ls.end(), objectName) == ls.end()) ls.push_back(objectName);
}

void PhoneBridgeStandIn::UnregisterBackListener(const std::string& objectName) { std::erase(m_state->backListeners, objectName); }

void PhoneBridgeStandIn::RaiseBackKey() {
    // The ad is asked at the moment of the press, not at the drain. A press it takes is never
    // queued, so closing the ad cannot also send the game a back message.
    if (AdPresenter::Of(m_host).Back()) {
        Log::Info("Back key: taken by the full-screen ad");
        return;
    }
    Log::Info("Back key");
    std::weak_ptr<State> weak = m_state;
    m_host.queue().Post([weak] {
        auto state = weak.lock();
        if (!state) return;
        // As for volume keys, a copy of the list lets a receiver change its registration while it
        // is being told.
        for (const std::string& name : std::vector<std::string>(state->backListeners)) {
            GameObject* target = GameObject::Find(name);
            if (!target) {
                Log::Warning("Back key: no active object '", name, "' receives ", kBackMessage);
                continue;
            }
            target->SendMessage(kBackMessage);
        }
    });
}

void PhoneBridgeStandIn::ReturnToSystem() {
    Log::Info("Leaving the game for the system");
    Application::Quit();
}

void PhoneBridgeStandIn::OpenURL(const std::string& url) { Application::OpenURL(url); }

void PhoneBridgeStandIn::RequestKeyboard(bool show, bool numeric) {
    if (show) Log::Info("Keyboard: shown (", numeric ? "number pad" : "text", ")");
    else Log::Info("Keyboard: hidden");
    m_keyboardRequests.push_back({show, numeric});
    KeepLatest(m_keyboardRequests, kKeptRecords);
}

PhoneBridge& PhoneBridge::Current() {
    return ServiceHost::Current().Get<PhoneBridge>([](ServiceHost& h) { return std::make_unique<PhoneBridgeStandIn>(h); });
}

void PhoneBridge::SetCurrent(std::unique_ptr<PhoneBridge> bridge) { ServiceHost::Current().Set(std::move(bridge)); }

} // namespace eng
