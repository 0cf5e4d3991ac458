#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/IntAttrValue.h"
#include "game/skins/AnimationCurve.h"
#include "game/skins/CarSkinItemUI.h"
#include "game/ui/UIScreen.h"

// The skin shop: the catalogue's first eighteen skins on two pages of nine tiles, the
// current skin's vehicle on a stage at the top, choosing any unlocked skin, and a buy button
// per page that spends coins on a roulette over the page's locked skins.
//
// The shop is an interface object that the interface's own buttons show and hide. It sets
// itself up the first time it is shown and only refreshes on later showings (OnEnable).
// The vehicle stage is part of the interface: Camera is a rectangle inside a masked stage,
// holding CarRoot, and the CamX positions are its local x in layout units.
class ShopScreen : public UIScreen {
public:
    eng::Ref<eng::Transform> Camera;
    eng::Ref<eng::Transform> CarRoot;
    float CamX1 = 0;
    float CamX2 = 0;
    float CamX3 = 0;
    float CamTime = 0.2f;
    eng::Ref<eng::GameObject> TouchMask;
    // The first page as designed, with nine tiles named Item1 to Item9.
    eng::Ref<eng::Transform> PagePrefab;
    eng::Ref<eng::Transform> PageRoot;
    eng::Ref<eng::Button> BtnLastPage;
    eng::Ref<eng::Button> BtnNextPage;
    eng::Color PointOnColor = eng::Color::White();
    eng::Color PointOffColor = eng::Color::White();
    std::vector<eng::Ref<eng::Image>> PagePoints;
    std::vector<eng::Ref<eng::Button>> BtnBuys;
    std::vector<eng::Ref<eng::Text>> BtnBuyCostTexts;
    float PageMargin = 700;
    // Price of the next unlock on a page, by the number of unlocks bought there.
    std::vector<int> Page1Costs{100, 150, 200, 250, 300, 350, 400, 450, 500};
    std::vector<int> Page2Costs{300, 400, 500, 600, 700, 800, 900, 1000, 1100};
    int RandomTurnCount = 12;
    float RandomIntervalStart = 0.1f;
    float RandomIntervalEnd = 0.5f;
    // Roulette progress 0..1 to the blend from the shortest to the longest pause.
    AnimationCurve RandomIntervalCurve = AnimationCurve::Linear(0, 0, 1, 1);

    // Page 1 as designed and page 2, its copy made at set-up.
    std::array<eng::Ref<eng::Transform>, 2> Pages;
    // Unlocks bought on each page, kept within the page's price table.
    IntAttrValue Page1BuyCount{"Page1BuyCount", 0};
    IntAttrValue Page2BuyCount{"Page2BuyCount", 0};

    void OnEnable() override;

    void OnClickLastPage();
    void OnClickNextPage();
    void OnClick100Buy();
    void OnClick1000Buy();
    // The close button's own binding hides the shop; nothing is left to do here.
    void OnClickClose() {}
    // Closes the shop as its close button does; nothing while the roulette turns.
    bool OnBack() override;
    // Set on every tile's onClick.
    void OnClickItem(CarSkinItemUI* item);

    // The pause before roulette step k.
    float RandomInterval(int step) const;

    int CurrentPage() const { return m_currPage; }
    int CurrentBuyCost() const { return m_currBuyCost; }
    const std::vector<eng::Ref<CarSkinItemUI>>& PageItems(int page) const { return page == 0 ? m_list1 : m_list2; }
    bool IsChangingCar() const { return m_changeCarSeq.IsActive(); }

    static void Describe(eng::TypeBuilder<ShopScreen>& t);

private:
    using ItemList = std::vector<eng::Ref<CarSkinItemUI>>;

    void Init();
    void Refresh();
    void SetupPage(eng::Transform* page, ItemList& list, int firstRecord, int pageIndex);
    void ShowPage(int page);
    void RefreshBuyButton();
    void ChangePage(int direction);
    void Buy(int page);
    std::vector<eng::Ref<CarSkinItemUI>> RoulettePicks(const eng::Ref<CarSkinItemUI>& winner) const;
    eng::Routine RandomRoutine(int page, eng::Ref<CarSkinItemUI> winner);
    void Award(CarSkinItemUI* item, bool lastLocked);
    void Highlight(const ItemList& list, const CarSkinItemUI* item);
    void Mark(CarSkinItemUI* item);
    void MakeCurrent(CarSkinItemUI* item);
    void ShowCurrentCar();
    ItemList& ListInView() { return m_currPage == 0 ? m_list1 : m_list2; }

    ItemList m_list1;
    ItemList m_list2;
    ItemList m_listRandom;
    int m_currPage = 0;
    int m_currBuyCost = 100;
    eng::SequenceHandle m_changeCarSeq;
    bool m_inited = false;
    // The skin whose vehicle stands on the stage, to notice a change made while hidden.
    int m_carOnStage = 0;
};
