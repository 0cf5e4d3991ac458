#include "game/ads/NoAdBubble.h"

#include "engine/core/GameObject.h"

void NoAdBubble::Show() {
    gameObject()->SetActive(true);
    // Another press restarts the time, so the bubble stays up for ShowDura after the last one.
    CancelInvoke("Hide");
    Invoke("Hide", ShowDura);
}

void NoAdBubble::Hide() { gameObject()->SetActive(false); }
