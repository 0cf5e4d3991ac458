#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/PhoneBridge.h"

namespace eng {

class ServiceHost;

// The phone on the desktop. The country comes from --country or the locale variables; toasts go
// to the toast presenter the UI sets (the engine log until then, as "Toast: <text>"); vibrations
// are written to the log ("Vibration: ...") and kept in Vibrations(); volume key presses move the
// system volume by one of 15 steps (mute: to 0) and are reported to the registered objects through
// GameObject::Find and SendMessage, as back key presses are (after the ad presenter declined them);
// leaving for the system quits the app; links go to Application::OpenURL; keyboard requests are logged
// ("Keyboard: shown (number pad)", "Keyboard: hidden") and kept in KeyboardRequests(). Toasts,
// vibrations and keyboard requests are kept for tests: the latest thousand or so of each.
class PhoneBridgeStandIn : public PhoneBridge {
public:
    explicit PhoneBridgeStandIn(ServiceHost& host);

    std::string CountryCode() const override;
    std::string LanguageCode() const override;
    void ShowToast(const std::string& text) override;
    void CompanionSetVibrator(const std::string& objectName, const std::vector<int64_t>& pattern, int repeat) override;
    void Vibrate() override;
    void RegisterVolumeListener(const std::string& objectName) override;
    void UnregisterVolumeListener(const std::string& objectName) override;
    float SystemVolumeLevel() const override { return m_state->volume; }
    void RaiseVolumeKey(VolumeKey key) override;
    bool HasVolumeKeys() const override { return m_hasVolumeKeys; }
    void RegisterBackListener(const std::string& objectName) override;
    void UnregisterBackListener(const std::string& objectName) override;
    void RaiseBackKey() override;
    void ReturnToSystem() override;
    void OpenURL(const std::string& url) override;
    void RequestKeyboard(bool show, bool numeric) override;

    struct Vibration {
        bool deviceDefault = false;  // the platform's default vibration, not the companion's
        std::string objectName;
        std::vector<int64_t> pattern;
        int repeat = -1;
    };
    const std::vector<Vibration>& Vibrations() const { return m_vibrations; }
    struct KeyboardRequest {
        bool show = false;
        bool numeric = false;
    };
    const std::vector<KeyboardRequest>& KeyboardRequests() const { return m_keyboardRequests; }
    bool keyboardShown() const { return !m_keyboardRequests.empty() && m_keyboardRequests.back().show; }
    const std::vector<std::string>& Toasts() const { return m_state->toasts; }
    const std::vector<std::string>& VolumeListeners() const { return m_state->listeners; }
    const std::vector<std::string>& BackListeners() const { return m_state->backListeners; }

    // How toasts reach the screen; empty to log them instead.
    void SetToastPresenter(std::function<void(const std::string& text)> presenter) { m_state->presenter = std::move(presenter); }
    void SetSystemVolumeLevel(float level);
    // Off stands for a device with neither volume keys nor a keyboard (--no-volume-keys).
    void SetHasVolumeKeys(bool on) { m_hasVolumeKeys = on; }

private:
    struct State {
        std::vector<std::string> listeners;
        std::vector<std::string> backListeners;
        std::vector<std::string> toasts;
        std::function<void(const std::string&)> presenter;
        float volume = 0.5f;
    };
    ServiceHost& m_host;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::vector<Vibration> m_vibrations;
    std::vector<KeyboardRequest> m_keyboardRequests;
    bool m_hasVolumeKeys = true;
};

} // namespace eng
