#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

// A tutorial picture shown after a wrong answer on level 1, until the level is passed or
// a hint was used; after either it never shows again. The level asset binds onWrong,
// onSucc (OnPass) and the hint (OnUseHint).
class Guide_2 : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Guide;

    void OnWrong();
    void OnPass();
    void OnUseHint();

    void Start() override;

    static void Describe(eng::TypeBuilder<Guide_2>& t) {
        t.Base<eng::Behaviour>()
            .Field("Guide", &Guide_2::Guide)
            .Method("OnWrong", &Guide_2::OnWrong)
            .Method("OnPass", &Guide_2::OnPass)
            .Method("OnUseHint", &Guide_2::OnUseHint);
    }

private:
    void Retire();
    bool m_used = false;
};
