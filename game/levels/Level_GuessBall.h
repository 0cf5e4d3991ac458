#pragma once
#include <array>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"

// A ball with a number to guess: the arrow buttons step the number (both count up, 9
// wraps to 0), OK checks it against TarNum. The hidden way out: dragging Moveable left
// past TarX reveals the number and wins at once. Every handler is deaf once solved.
class Level_GuessBall : public Level {
public:
    eng::Ref<eng::SpriteRenderer> Ball;
    // The pictures of 0 to 9, by number.
    std::array<std::shared_ptr<eng::Sprite>, 10> BallNumSprites;
    eng::Ref<eng::Transform> Moveable;
    float TarX = 0;
    int TarNum = 6;
    float minX = -5;
    float maxX = 5;

    int num() const { return m_num; }

    void OnClickLeft() { Step(); }
    void OnClickRight() { Step(); }
    void OnClickOk();
    // Bound to the drag gesture's per-frame world displacement; only x is used.
    void OnWorldDelta(eng::Vector3 delta);

    static void Describe(eng::TypeBuilder<Level_GuessBall>& t) {
        t.Base<Level>()
            .Field("Ball", &Level_GuessBall::Ball)
            .Field("BallNumSprites", &Level_GuessBall::BallNumSprites)
            .Field("Moveable", &Level_GuessBall::Moveable)
            .Field("TarX", &Level_GuessBall::TarX)
            .Field("m_num", &Level_GuessBall::m_num)
            .Field("TarNum", &Level_GuessBall::TarNum)
            .Field("minX", &Level_GuessBall::minX)
            .Field("maxX", &Level_GuessBall::maxX)
            .Method("OnClickLeft", &Level_GuessBall::OnClickLeft)
            .Method("OnClickRight", &Level_GuessBall::OnClickRight)
            .Method("OnClickOk", &Level_GuessBall::OnClickOk)
            .Method("OnWorldDelta", &Level_GuessBall::OnWorldDelta);
    }

private:
    void Step();
    // Wraps the number into 0..9 and puts its picture on the ball.
    void ShowNum();

    int m_num = 0;
};
