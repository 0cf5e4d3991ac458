#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"

// The drawing tool a level is played with from its start, with no way to switch: the common
// erase levels rub, the common pencil level draws; every other level says None.
enum class LevelTool { None, Eraser, Pencil };

// The base of every level script: whether the level is still played, the one-way switch
// to solved with the standard success sequence, and the wrong and right marks.
class Level : public eng::Behaviour {
public:
    eng::Ref<eng::TextMesh> TitleText;
    eng::Ref<eng::Transform> RightPos;
    eng::Ref<eng::Animator> Anim;
    eng::Event<> onWrong;
    eng::Event<> onSucc;

    // Play is on and this level is not solved yet; handlers test it before reacting.
    bool IsGaming() const;
    bool IsSucc() const { return m_isSucc; }
    // Marks the level solved once, raises onSucc and starts the success routine.
    void Succ();

    // Wait 0.3 s, show the right mark at RightPos, wait 0.3 s, report the win.
    virtual eng::Routine OnSucc();
    // Called by the closing event of a level's success animation.
    virtual void OnSuccAnimFinish() {}
    // Asked by the game flow one frame after the level starts.
    virtual LevelTool FixedTool() const { return LevelTool::None; }

    // An absent parent means the game flow's current level object.
    void ShowWrongTip(eng::Vector3 pos, eng::Transform* parent = nullptr);
    // At the pointer's place, seen through the game camera.
    void ShowWrongTip(eng::Transform* parent = nullptr);
    void ShowRightTip(eng::Vector3 pos, eng::Transform* parent = nullptr);
    void ShowRightTipShort(eng::Vector3 pos, eng::Transform* parent = nullptr);

    // Wrong marks shown in this run, by every level: what QA scripts check a wrong try by.
    static int WrongMarksShown() { return s_wrongMarks; }

    static void Describe(eng::TypeBuilder<Level>& t);

private:
    static inline int s_wrongMarks = 0;
    eng::GameObject* MakeMark(bool wrong, eng::Vector3 pos, eng::Transform* parent);
    void OnSuccAnimFinishByName() { OnSuccAnimFinish(); }
    void ShowWrongTipHere() { ShowWrongTip(nullptr); }
    bool m_isSucc = false;
};
