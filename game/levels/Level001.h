#pragma once
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/SequenceHandle.h"
#include "game/core/Level.h"

// The mosquito swarm: all the mosquitoes look alike until a finger is held on the screen
// for longer than HoldTime. Then the swarm gathers around the finger, and after the first
// gathering one mosquito, picked at random, turns red (it is full: it bit him) and a marker
// grows over it. Lifting the finger sends the swarm back to where it started. A press on
// the red one swats it and wins; a press on any other is a wrong try.
//
// Every mosquito has, among its children, the sprite renderer of its picture and an
// animator with a state "wrong"; its press collider (ClickEvent2d on a child) is bound to
// OnClick. Positions are kept in the mosquitoes' own parent space, so the swarm flies back
// to the right place after the level has been fitted to another window.
class Level001 : public Level {
public:
    std::vector<eng::Ref<eng::Transform>> Mosquitos;
    // The marker over the chosen mosquito; authored inactive.
    eng::Ref<eng::Transform> Answer;
    float HoldTime = 1.5f;
    // How close to the finger the swarm gathers, in the level's own units.
    float Radius = 0.5f;
    float MoveDura = 0.3f;
    float AnswerScaleDura = 0.3f;
    std::shared_ptr<eng::Sprite> MosquitoRed;
    std::shared_ptr<eng::Sprite> MosquitoDeath;

    // The chosen mosquito: empty until the first gathering ends, then fixed.
    eng::Transform* target() const { return m_target.Get(); }

    void Start() override;
    void Update() override;
    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level001>& t) {
        t.Base<Level>()
            .Field("Mosquitos", &Level001::Mosquitos)
            .Field("Answer", &Level001::Answer)
            .Field("HoldTime", &Level001::HoldTime)
            .Field("Radius", &Level001::Radius)
            .Field("MoveDura", &Level001::MoveDura)
            .Field("AnswerScaleDura", &Level001::AnswerScaleDura)
            .Field("MosquitoRed", &Level001::MosquitoRed)
            .Field("MosquitoDeath", &Level001::MosquitoDeath)
            .Method("OnClick", &Level001::OnClick);
    }

private:
    void MoveTogether(eng::Vector3 screenPoint);
    void MoveBack();
    void ChooseTarget();
    eng::Vector3 ScreenToWorld(eng::Vector3 screen) const;

    eng::Ref<eng::Transform> m_target;
    std::vector<eng::Vector3> m_posArray;
    float m_timeStartHold = 0;
    bool m_moveTogether = false;
    eng::SequenceHandle m_seq;
};
