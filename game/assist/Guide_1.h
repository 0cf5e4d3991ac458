#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

// A tutorial picture shown after a wrong answer on level 1 until the level is passed.
// The level asset binds the level's onWrong to OnWrong and its onSucc to OnSucc.
class Guide_1 : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Guide;

    void OnWrong();
    void OnSucc();

    void Start() override;

    static void Describe(eng::TypeBuilder<Guide_1>& t) {
        t.Base<eng::Behaviour>().Field("Guide", &Guide_1::Guide).Method("OnWrong", &Guide_1::OnWrong).Method("OnSucc", &Guide_1::OnSucc);
    }

private:
    bool m_succ = false;
};
