/*
 * Carries a level from play to solved and puts up the marks for right and wrong tries. Succ runs
 * once and starts OnSucc, which shows the right mark and reports the win to the current LevelHost.
 * The host also supplies the mark templates, the default parent and the camera, so it is looked up
 * at each use and may be absent.
 */
#include "game/core/Level.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/audio/GameSounds.h"
#include "game/core/LevelHost.h"
#include "game/core/RightTip.h"
#include "game/support/AutoDesactive.h"

void Level::Describe(eng::TypeBuilder<Level>& t) {
    t.Base<eng::Behaviour>()
        .Field("TitleText", &Level::TitleText)
        .Field("RightPos", &Level::RightPos)
        .Field("Anim", &Level::Anim)
        .Field("onWrong", &Level::onWrong)
        .Field("onSucc", &Level::onSucc)
        .Method("Succ", &Level::Succ)
        .Method("OnSuccAnimFinish", &Level::OnSuccAnimFinishByName)
        .Method("ShowWrongTip", &Level::ShowWrongTipHere);
}

bool Level::IsGaming() const {
    LevelHost* host = LevelHost::Current();
    return host && host->IsGameState() && !m_isSucc;
}

// The flag is set before onSucc is raised, so a listener that calls Succ again returns at once and
// IsGaming is already false for it. OnSucc is virtual: an override replaces the whole sequence,
// including the report of the win.
void Level::Succ() {
    if (m_isSucc) return;
    m_isSucc = true;
    onSucc.Invoke();
    StartRoutine(OnSucc(), "OnSucc");
}

eng::Routine Level::OnSucc() {
    co_await eng::WaitSeconds(0.3f);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    co_await eng::WaitSeconds(0.3f);
    // Looked up only after the waits, so the host told of the win is the one current at that
    // moment.
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

// Without a host there is no template, so the result is null even when a parent is given; callers
// test for that.
eng::GameObject* Level::MakeMark(bool wrong, eng::Vector3 pos, eng::Transform* parent) {
    LevelHost* host = LevelHost::Current();
    if (!parent && host && host->CurrentLevelObject()) parent = host->CurrentLevelObject()->transform();
    std::shared_ptr<eng::Prefab> prefab = host ? (wrong ? host->WrongTipTemplate() : host->RightTipTemplate()) : nullptr;
    if (!prefab) {
        eng::Log::Error(wrong ? "No wrong mark template" : "No right mark template", " to show on '", name(), "'");
        return nullptr;
    }
    eng::GameObject* mark = eng::Instantiate(*prefab, parent);
    mark->transform()->SetPosition(pos);
    return mark;
}

// The count, the sound and onWrong do not depend on the mark: they happen even when no template
// was found.
void Level::ShowWrongTip(eng::Vector3 pos, eng::Transform* parent) {
    ++s_wrongMarks;
    GameSounds::Play(GameSounds::WrongMark);
    if (eng::GameObject* mark = MakeMark(true, pos, parent))
        if (auto* self = mark->GetComponent<AutoDesactive>()) self->Init();
    onWrong.Invoke();
}

void Level::ShowWrongTip(eng::Transform* parent) {
    LevelHost* host = LevelHost::Current();
    eng::Camera* cam = host ? host->LevelCamera() : nullptr;
    // Falls back from the host's camera to the main one, and with neither lets Input do the
    // conversion.
    if (!cam) cam = eng::Camera::main();
    eng::Vector3 screen = eng::Input::mousePosition();
    eng::Vector3 world = cam ? cam->ScreenToWorldPoint(screen) : eng::Input::ScreenToWorld(screen);
    // Drops the depth that came from the conversion, so the mark lies at z 0.
    world.z = 0;
    ShowWrongTip(world, parent);
}

void Level::ShowRightTip(eng::Vector3 pos, eng::Transform* parent) { MakeMark(false, pos, parent); }

void Level::ShowRightTipShort(eng::Vector3 pos, eng::Transform* parent) {
    if (eng::GameObject* mark = MakeMark(false, pos, parent)) mark->AddComponent<RightTip>();
}
