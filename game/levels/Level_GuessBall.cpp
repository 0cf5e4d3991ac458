/*
 * Steps a digit and shows its picture, with two ways to win: OK on the right digit, or a drag that
 * sets the digit itself. Both end in Succ, after which IsSucc turns input away.
 */
#include "game/levels/Level_GuessBall.h"

#include <algorithm>

#include "engine/core/Log.h"

void Level_GuessBall::Step() {
    if (IsSucc()) return;
    ++m_num;
    ShowNum();
}

void Level_GuessBall::ShowNum() {
    if (m_num > 9) m_num = 0;
    if (m_num < 0) m_num = 9;
    if (!Ball) return;
    const auto& sprite = BallNumSprites[static_cast<size_t>(m_num)];
    if (!sprite) {
        eng::Log::Error("Level '", name(), "' has no ball picture for ", m_num);
        return;
    }
    Ball->SetSprite(sprite);
}

void Level_GuessBall::OnClickOk() {
    if (IsSucc()) return;
    if (m_num == TarNum) Succ();
    else ShowWrongTip(RightPos ? RightPos->position() : transform()->position());
}

void Level_GuessBall::OnWorldDelta(eng::Vector3 delta) {
    if (IsSucc() || !Moveable) return;
    eng::Vector3 p = Moveable->position();
    p.x = std::max(minX, std::min(p.x + delta.x, maxX));
    Moveable->SetPosition(p);
    // p.x never gets below minX, so this way out needs minX < TarX: with the defaults -5 and 0, a
    // drag to -0.1 wins.
    if (p.x < TarX) {
        m_num = TarNum;
        ShowNum();
        Succ();
    }
}
