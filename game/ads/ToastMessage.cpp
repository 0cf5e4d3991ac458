/*
 * Logs each toast text and then hands it to the phone bridge, through one instance built by the
 * first Instance() call.
 */
#include "game/ads/ToastMessage.h"

#include "engine/core/Log.h"
#include "engine/services/PhoneBridge.h"

ToastMessage& ToastMessage::Instance() {
    static ToastMessage instance;
    return instance;
}

void ToastMessage::Init() {}

void ToastMessage::showToastOnUiThread(const std::string& text) {
    eng::Log::Info(text, ": Running on UI thread");
    eng::PhoneBridge::Current().ShowToast(text);
}
