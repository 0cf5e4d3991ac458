/*
 * Takes two kinds of answer: things dropped on the house and words typed into a field. An alarm
 * item starts a timed break-in that Update ends, and m_isBroke blocks further drops in between; a
 * matching word swaps in the open door and calls Succ. Start must run first, as MovePolice's
 * targets are built on the place it records.
 */
#include "game/levels/Level_OpenDoor.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/TextCase.h"

namespace {

// Text of nothing but blanks gives an empty string, which the callers use as their test for no
// answer.
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

void Level_OpenDoor::Start() {
    if (!Police) return;
    // The authored place is where the police stand during the alarm; until then they wait
    // PoliceOffset away.
    m_policePos = Police->localPosition();
    Police->SetLocalPosition(m_policePos + PoliceOffset);
}

bool Level_OpenDoor::IsAlarmItem(const eng::Transform* t) const {
    return std::any_of(AlarmItems.begin(), AlarmItems.end(), [t](const eng::Ref<eng::Transform>& a) { return a.Get() == t; });
}

void Level_OpenDoor::MovePolice(eng::Vector3 to) {
    if (!Police) return;
    // Ends a glide still under way, so that coming in and going back do not both drive the
    // position.
    eng::Tweens::Kill(Police.Get());
    eng::Tweens::LocalMove(Police.Get(), to, PoliceShowSpeed);
}

void Level_OpenDoor::OnDrop(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_isBroke || !t || !House) return;
    auto* collider = t->gameObject()->GetComponent<eng::Collider2D>();
    if (!collider || !eng::Physics2D::Distance(*collider, *House).isOverlapped) return;
    if (!IsAlarmItem(t.Get())) {
        OnFail();
        return;
    }
    MovePolice(m_policePos);
    if (Broke) Broke->SetActive(true);
    m_isBroke = true;
    m_startBrokeTime = eng::Time::time();
    // The delay lets the break-in be seen first; with the defaults the mark comes at 0.3 s, before
    // Update clears the picture after 0.5 s.
    Invoke("OnFail", 0.3f);
}

void Level_OpenDoor::Update() {
    if (!m_isBroke || eng::Time::time() - m_startBrokeTime <= BrokeShowTime) return;
    if (Broke) Broke->SetActive(false);
    m_isBroke = false;
    MovePolice(m_policePos + PoliceOffset);
}

bool Level_OpenDoor::IsMagicWord(const std::string& text) const {
    const std::string& language = eng::LocalizationManager::CurrentLanguage();
    std::string typed = TextCase::ToLower(Trimmed(text), language);
    if (typed.empty()) return false;
    // TargetText is accepted in every language and the translated words are added to it. An entry
    // "a|b" adds two words; blank ones are skipped in the comparison.
    std::vector<std::string> words = {TargetText};
    if (!TargetTextTerm.empty())
        if (auto local = eng::LocalizationManager::GetTranslation(TargetTextTerm, {}, false)) {
            std::istringstream in(*local);
            for (std::string w; std::getline(in, w, '|');) words.push_back(w);
        }
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return !Trimmed(w).empty() && TextCase::ToLower(Trimmed(w), language) == typed; });
}

void Level_OpenDoor::OnInputFinish(std::string text) {
    if (!IsGaming()) return;
    // Leaving an empty field is no answer.
    if (Trimmed(text).empty()) return;
    if (!IsMagicWord(text)) {
        OnFail();
        return;
    }
    if (HouseSpriteRenderer && HouseOpen) HouseSpriteRenderer->SetSprite(HouseOpen);
    Succ();
}
