/*
 * Keeps in WearGlasses who still has glasses on; entry 0 gates both the glow and the winning tap.
 * TakeOffGlasses clears a flag, enables that person's colliders and calls CheckShine, while
 * OnShineOn starts the delayed change of face.
 */
#include "game/levels/Level006.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/WinAtOnce.h"

namespace {

// Gives -1 when go is null or not listed; a null go does not match an empty entry either.
int IndexOf(const std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* go) {
    auto it = std::find_if(list.begin(), list.end(), [go](auto& e) { return go && e.Get() == go; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

void Level006::Start() {
    if (Peoples.size() != Glasses.size() || Peoples.size() != WearGlasses.size())
        eng::Log::Error("Level '", name(), "' has ", Peoples.size(), " people, ", Glasses.size(), " glasses and ",
                        WearGlasses.size(), " glasses flags; they must match");
}

// Only person 0 matters here, and an empty list allows no glow.
bool Level006::ShineAllowed() const { return !WearGlasses.empty() && !WearGlasses[0]; }

void Level006::OnShineOn() { StartRoutine(Dazzle()); }

// Not cancelled when the sun moves away again: the dazzled face stays.
eng::Routine Level006::Dazzle() {
    co_await eng::WaitSeconds(FinalAnimDura);
    if (BlindPerson) BlindPerson->SetSprite(Blind);
}

void Level006::TakeOffGlasses(eng::Ref<eng::Transform> t) {
    if (!t) return;
    int i = IndexOf(Glasses, t->gameObject());
    if (i >= 0) {
        if (static_cast<size_t>(i) < WearGlasses.size()) WearGlasses[i] = false;
        if (static_cast<size_t>(i) < Peoples.size() && Peoples[i])
            for (eng::Collider2D* c : Peoples[i]->GetComponents<eng::Collider2D>()) c->SetEnabled(true);
    }
    t->gameObject()->SetActive(false);
    // ShineAllowed reads the flag cleared above, so this check has to come after it.
    CheckShine();
}

void Level006::OnClick(eng::Ref<eng::Transform> t) {
    int i = t ? IndexOf(Peoples, t->gameObject()) : -1;
    // Without SunTargetPos the win is placed at the tapped person instead.
    if (i == 0 && ShineAllowed() && sun()) WinAtOnce(*this, SunTargetPos ? SunTargetPos->position() : t->position());
    else ShowWrongTip();
}
