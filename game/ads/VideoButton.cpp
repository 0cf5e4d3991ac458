/*
 * Switches a video button between its waiting and ready looks.
 */
#include "game/ads/VideoButton.h"

void VideoButton::SetWait() {
    if (WaitVideo) WaitVideo->SetActive(true);
    if (BtnVideo) {
        // Stored once only: a second SetWait in a row would otherwise save WaitColor as the ready
        // colour.
        if (!m_readyColor) m_readyColor = BtnVideo->color();
        BtnVideo->SetColor(WaitColor);
    }
}

void VideoButton::SetNoWait() {
    if (VideoIcon) VideoIcon->SetActive(true);
    if (WaitVideo) WaitVideo->SetActive(false);
    if (BtnVideo && m_readyColor) BtnVideo->SetColor(*m_readyColor);
}
