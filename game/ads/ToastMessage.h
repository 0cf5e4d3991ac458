#pragma once
#include <string>

// Shows the ad log's messages as short toasts while Logger::DEBUG is on. Made on first use. On
// Android it runs on the activity's UI thread; here the phone bridge stands in for the activity
// and puts the toast on screen. Main thread.
class ToastMessage {
public:
    static ToastMessage& Instance();

    // Finds the game's activity and its application context on Android; the phone bridge needs
    // neither, so here there is nothing to prepare. Called by the orchestrator at its start-up.
    void Init();
    // Writes the text and ": Running on UI thread" to the engine log and shows the text as a
    // short toast.
    void showToastOnUiThread(const std::string& text);

private:
    ToastMessage() = default;
};
