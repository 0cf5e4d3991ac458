#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/ReactionLevel.h"

// Get into the house: breaking in with a tool (an AlarmItem dropped on House) sets off the
// alarm: the break-in picture Broke shows for BrokeShowTime, the police glide in from
// PoliceOffset and back, and 0.3 s in the wrong mark shows at RightPos; drops meanwhile are
// ignored. Any other thing dropped on the house earns the wrong mark at once. The door opens
// to the magic word typed in the field (its end of editing bound to OnInputFinish):
// TargetText, or in the current language one of the words TargetTextTerm names in the
// translation table ("|" between them), compared lower-cased; another word earns the
// wrong mark. Police positions are in the level's own units, so they follow its layout.
class Level_OpenDoor : public ReactionLevel {
public:
    eng::Ref<eng::Collider2D> House;
    std::vector<eng::Ref<eng::Transform>> AlarmItems;
    eng::Ref<eng::Transform> Police;
    eng::Vector3 PoliceOffset;
    float PoliceShowSpeed = 0.3f;
    eng::Ref<eng::GameObject> Broke;
    float BrokeShowTime = 0.5f;
    std::string TargetText = "Open";
    std::string TargetTextTerm;
    eng::Ref<eng::SpriteRenderer> HouseSpriteRenderer;
    std::shared_ptr<eng::Sprite> HouseOpen;

    bool isBroke() const { return m_isBroke; }
    // Whether the typed text is the magic word in the current language.
    bool IsMagicWord(const std::string& text) const;

    void Start() override;
    void Update() override;
    void OnDrop(eng::Ref<eng::Transform> t);
    void OnInputFinish(std::string text);

    static void Describe(eng::TypeBuilder<Level_OpenDoor>& t) {
        t.Base<ReactionLevel>()
            .Field("House", &Level_OpenDoor::House)
            .Field("AlarmItems", &Level_OpenDoor::AlarmItems)
            .Field("Police", &Level_OpenDoor::Police)
            .Field("PoliceOffset", &Level_OpenDoor::PoliceOffset)
            .Field("PoliceShowSpeed", &Level_OpenDoor::PoliceShowSpeed)
            .Field("Broke", &Level_OpenDoor::Broke)
            .Field("BrokeShowTime", &Level_OpenDoor::BrokeShowTime)
            .Field("TargetText", &Level_OpenDoor::TargetText)
            .Field("TargetTextTerm", &Level_OpenDoor::TargetTextTerm)
            .Field("HouseSpriteRenderer", &Level_OpenDoor::HouseSpriteRenderer)
            .Field("HouseOpen", &Level_OpenDoor::HouseOpen)
            .Method("OnDrop", &Level_OpenDoor::OnDrop)
            .Method("OnInputFinish", &Level_OpenDoor::OnInputFinish);
    }

private:
    bool IsAlarmItem(const eng::Transform* t) const;
    void MovePolice(eng::Vector3 to);

    bool m_isBroke = false;
    float m_startBrokeTime = 0;
    eng::Vector3 m_policePos;
};
