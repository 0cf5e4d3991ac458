/*
 * Times a held press in Update and turns it into tween sequences that draw the swarm together or
 * send it home. Both directions share m_seq, and the old sequence is completed before the next is
 * built, so two of them do not pull at the same mosquito. The first gathering also picks m_target,
 * which OnClick compares with the pressed object to choose between the win and the wrong mark.
 */
#include "game/levels/Level001.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelHost.h"
#include "game/levels/WinAtOnce.h"
#include "game/support/RandomTools.h"

void Level001::Start() {
    m_posArray.clear();
    // An empty entry still stores a zero vector, so one index fits both Mosquitos and m_posArray
    // in MoveBack.
    for (auto& m : Mosquitos) m_posArray.push_back(m ? m->localPosition() : eng::Vector3());
}

void Level001::Update() {
    if (eng::Input::GetMouseButtonDown(0) && IsGaming()) {
        m_timeStartHold = eng::Time::time();
        m_moveTogether = false;
    }
    // m_moveTogether lets one hold gather the swarm only once. With HoldTime 1.5, a press at 10.0
    // s triggers on the first frame past 11.5 s.
    if (eng::Input::GetMouseButton(0) && IsGaming() && !m_moveTogether &&
        eng::Time::time() - m_timeStartHold > HoldTime) {
        MoveTogether(eng::Input::mousePosition());
        m_moveTogether = true;
    }
    // Also out of play: a finger lifted after the win still sends the swarm home.
    if (eng::Input::GetMouseButtonUp(0)) {
        m_moveTogether = false;
        MoveBack();
    }
}

eng::Vector3 Level001::ScreenToWorld(eng::Vector3 screen) const {
    LevelHost* host = LevelHost::Current();
    eng::Camera* cam = host ? host->LevelCamera() : nullptr;
    if (!cam) cam = eng::Camera::main();
    eng::Vector3 world = cam ? cam->ScreenToWorldPoint(screen) : eng::Input::ScreenToWorld(screen);
    world.z = 0;
    return world;
}

void Level001::MoveTogether(eng::Vector3 screenPoint) {
    eng::Vector3 world = ScreenToWorld(screenPoint);
    m_seq.Complete();
    m_seq = eng::Tweens::Sequence(gameObject());
    bool first = true;
    for (auto& m : Mosquitos) {
        if (!m) continue;
        eng::Transform* parent = m->parent();
        // The finger's point is taken into the parent's space, where localPosition and LocalMove
        // work.
        eng::Vector3 centre = parent ? parent->InverseTransformPoint(world) : world;
        eng::Vector3 at = m->localPosition();
        eng::Vector2 away = at.xy() - centre.xy();
        // One already closer than Radius keeps its place.
        eng::Vector3 goal = at;
        if (away.Length() > Radius) {
            // With Radius 0.5, the centre at (0, 0) and a mosquito at (3, 4), the direction is
            // (0.6, 0.8) and the goal (0.3, 0.4).
            eng::Vector2 p = centre.xy() + away.Normalized() * Radius;
            goal = {p.x, p.y, at.z};
        }
        eng::TweenHandle move = eng::Tweens::LocalMove(m.Get(), goal, MoveDura);
        // The first move is appended and the others joined to it, so the whole swarm flies at the
        // same time.
        if (first) m_seq.Append(move);
        else m_seq.Join(move);
        first = false;
    }
    if (!m_target && Answer) {
        // Queued behind the moves, because ChooseTarget puts the marker at the mosquito's position
        // at that moment.
        m_seq.AppendCallback([this] { ChooseTarget(); });
        m_seq.Append(eng::Tweens::Scale(Answer.Get(), eng::Vector3{1, 1, 1}, AnswerScaleDura));
    }
}

void Level001::ChooseTarget() {
    m_target = RandomTools::PickRandomOne(Mosquitos);
    if (!m_target) return;
    if (auto* sprite = m_target->GetComponentInChildren<eng::SpriteRenderer>()) sprite->SetSprite(MosquitoRed);
    Answer->gameObject()->SetActive(true);
    Answer->SetPosition(m_target->position());
    Answer->SetLocalScale({0, 0, 1});
}

void Level001::MoveBack() {
    m_seq.Complete();
    m_seq = eng::Tweens::Sequence(gameObject());
    bool first = true;
    for (size_t i = 0; i < Mosquitos.size() && i < m_posArray.size(); ++i) {
        if (!Mosquitos[i]) continue;
        eng::TweenHandle move = eng::Tweens::LocalMove(Mosquitos[i].Get(), m_posArray[i], MoveDura);
        if (first) m_seq.Append(move);
        else m_seq.Join(move);
        first = false;
    }
    if (Answer) m_seq.Append(eng::Tweens::Scale(Answer.Get(), eng::Vector3{0, 0, 1}, AnswerScaleDura));
}

void Level001::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || !t) return;
    // Until a gathering has chosen one, m_target is empty and a press on any mosquito counts as
    // wrong.
    if (t != m_target) {
        if (auto* anim = t->GetComponentInChildren<eng::Animator>()) anim->Play("wrong");
        ShowWrongTip();
        return;
    }
    if (auto* sprite = t->GetComponentInChildren<eng::SpriteRenderer>()) sprite->SetSprite(MosquitoDeath);
    if (auto* anim = t->GetComponentInChildren<eng::Animator>()) anim->SetEnabled(false);
    WinAtOnce(*this, t->position());
}
