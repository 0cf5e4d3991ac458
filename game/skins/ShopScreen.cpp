/*
 * Runs the skin shop: two pages of nine tiles, a purchase that draws one of the page's locked
 * skins, and the vehicle on stage. OnEnable builds it all once and afterwards only refreshes it.
 * Buy settles and stores the result, then RandomRoutine plays the highlights and hands the winner
 * to Award, which repaints the tile and changes the vehicle. RefreshBuyButton sets m_currBuyCost
 * for the page in m_currPage, and Buy charges that amount. TouchMask is up during a page slide and
 * a roulette, and OnBack does not close the shop while it is active.
 */
#include "game/skins/ShopScreen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/StatsWrapper.h"
#include "game/audio/AudioManager.h"
#include "game/core/GGame.h"
#include "game/core/User.h"
#include "game/skins/SkinManager.h"
#include "game/support/EngineExtension.h"
#include "game/support/RandomTools.h"
#include "game/support/TransformExtension.h"

namespace {

constexpr int kItemsPerPage = 9;
constexpr float kPageSlideTime = 0.2f;
constexpr float kLastLockedHighlightTime = 0.2f;

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(name, 1);
}

SkinManager& Skins() { return *GGame::Game::SkinManager(); }

int CurrentSkinId() { return Skins().CurrentSkinId.Value(); }

// Gives null for an index outside the list as well as for an empty Ref, so a scene may list fewer
// buttons, labels or dots than there are pages.
template <typename T> T* At(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

} // namespace

void ShopScreen::Describe(eng::TypeBuilder<ShopScreen>& t) {
    t.Base<UIScreen>()
        .Field("Camera", &ShopScreen::Camera)
        .Field("CarRoot", &ShopScreen::CarRoot)
        .Field("CamX1", &ShopScreen::CamX1)
        .Field("CamX2", &ShopScreen::CamX2)
        .Field("CamX3", &ShopScreen::CamX3)
        .Field("CamTime", &ShopScreen::CamTime)
        .Field("TouchMask", &ShopScreen::TouchMask)
        .Field("PagePrefab", &ShopScreen::PagePrefab)
        .Field("PageRoot", &ShopScreen::PageRoot)
        .Field("BtnLastPage", &ShopScreen::BtnLastPage)
        .Field("BtnNextPage", &ShopScreen::BtnNextPage)
        .Field("PointOnColor", &ShopScreen::PointOnColor)
        .Field("PointOffColor", &ShopScreen::PointOffColor)
        .Field("PagePoints", &ShopScreen::PagePoints)
        .Field("BtnBuys", &ShopScreen::BtnBuys)
        .Field("BtnBuyCostTexts", &ShopScreen::BtnBuyCostTexts)
        .Field("PageMargin", &ShopScreen::PageMargin)
        .Field("Page1Costs", &ShopScreen::Page1Costs)
        .Field("Page2Costs", &ShopScreen::Page2Costs)
        .Field("RandomTurnCount", &ShopScreen::RandomTurnCount)
        .Field("RandomIntervalStart", &ShopScreen::RandomIntervalStart)
        .Field("RandomIntervalEnd", &ShopScreen::RandomIntervalEnd)
        .Field("RandomIntervalCurve", &ShopScreen::RandomIntervalCurve)
        .Method("OnClickLastPage", &ShopScreen::OnClickLastPage)
        .Method("OnClickNextPage", &ShopScreen::OnClickNextPage)
        .Method("OnClick100Buy", &ShopScreen::OnClick100Buy)
        .Method("OnClick1000Buy", &ShopScreen::OnClick1000Buy)
        .Method("OnClickClose", &ShopScreen::OnClickClose);
}

void ShopScreen::OnEnable() {
    if (m_inited) Refresh();
    else Init();
}

void ShopScreen::Init() {
    m_inited = true;
    Page1BuyCount.SetRange(0, static_cast<int>(Page1Costs.size()));
    Page2BuyCount.SetRange(0, static_cast<int>(Page2Costs.size()));
    Page1BuyCount.Init();
    Page2BuyCount.Init();
    if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(false);

    // Page 1 is PagePrefab itself and page 2 a copy under the same parent, PageMargin further
    // along. The copy is made before SetupPage runs, so it starts from tiles that have not been
    // filled or hidden yet.
    Pages[0] = PagePrefab;
    if (eng::Transform* first = PagePrefab.Get()) {
        eng::GameObject* copy = eng::Instantiate(first->gameObject(), first->parent());
        TransformExtension::SetLocalXOffset(copy->transform(), PageMargin);
        Pages[1] = copy->transform();
    } else {
        eng::Log::Error("ShopScreen: PagePrefab is not set; the shop has no tiles");
    }

    // Only a default: SetupPage overwrites it on meeting the current skin, so the shop opens on
    // the page that holds that skin.
    m_currPage = 0;
    SetupPage(Pages[0].Get(), m_list1, 0, 0);
    SetupPage(Pages[1].Get(), m_list2, kItemsPerPage, 1);

    ShowPage(m_currPage);
    // Opening on page 2 puts the root where a slide from page 1 would have left it.
    if (m_currPage == 1)
        if (eng::Transform* root = PageRoot.Get()) TransformExtension::SetLocalXOffset(root, -PageMargin);
    ShowCurrentCar();
}

// The catalogue can change while the shop is hidden (a skin won elsewhere), so tiles and
// the vehicle are rebuilt from it; the page in view stays. A roulette cut short by hiding
// the shop (its routine dies with the deactivation) leaves nothing to wait for, so the mask
// goes too.
void ShopScreen::Refresh() {
    if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(false);
    // SetupPage moves m_currPage to the current skin's page, while PageRoot stays where it is.
    // Without saving and restoring the page, the buttons and prices could belong to a page that is
    // not in view.
    const int page = m_currPage;
    SetupPage(Pages[0].Get(), m_list1, 0, 0);
    SetupPage(Pages[1].Get(), m_list2, kItemsPerPage, 1);
    m_currPage = page;
    ShowPage(m_currPage);
    // Rebuilds the vehicle only when the skin differs from the one last put on stage. After a
    // roulette cut short this brings up the vehicle that Buy had already stored.
    if (m_carOnStage != CurrentSkinId()) ShowCurrentCar();
}

// Refills list from the children Item1 to Item9, keeping only tiles that have a record. On page 2,
// Item3 shows record 9 + 3 - 1 = 11. With 17 records, 9 + 9 > 17 logs the error and Item9, which
// would need record 17, is hidden. Calling it again replaces each tile's callback instead of
// adding a second one.
void ShopScreen::SetupPage(eng::Transform* page, ItemList& list, int firstRecord, int pageIndex) {
    list.clear();
    if (!page) return;
    std::vector<CarSkinInfo>& records = Skins().SkinList;
    if (firstRecord + kItemsPerPage > static_cast<int>(records.size()))
        eng::Log::Error("ShopScreen: the skin table has ", records.size(), " records, fewer than the ", 2 * kItemsPerPage,
                        " the shop shows; tiles without a record on page ", pageIndex + 1, " are hidden");
    for (int k = 1; k <= kItemsPerPage; ++k) {
        std::string name = "Item" + std::to_string(k);
        eng::Transform* child = page->Find(name);
        CarSkinItemUI* item = child ? child->gameObject()->GetComponent<CarSkinItemUI>() : nullptr;
        if (!item) {
            eng::Log::Error("ShopScreen: page ", pageIndex + 1, " has no tile ", name);
            continue;
        }
        const int record = firstRecord + k - 1;
        if (record >= static_cast<int>(records.size())) {
            item->gameObject()->SetActive(false);
            continue;
        }
        // The tile keeps this pointer, so SkinList must not reallocate while tiles use it.
        CarSkinInfo* data = &records[static_cast<size_t>(record)];
        item->Setup(data);
        item->onClick = [this](CarSkinItemUI* clicked) { OnClickItem(clicked); };
        list.push_back(item);
        if (data->SkinId == CurrentSkinId()) m_currPage = pageIndex;
    }
}

// RefreshBuyButton goes by m_currPage and not by the argument, so callers set m_currPage first. It
// runs last because it may hide the buy button that the loop has just shown for this page.
void ShopScreen::ShowPage(int page) {
    if (eng::Button* last = BtnLastPage.Get()) last->gameObject()->SetActive(page > 0);
    if (eng::Button* next = BtnNextPage.Get()) next->gameObject()->SetActive(page <= 0);
    for (int i = 0; i < static_cast<int>(BtnBuys.size()); ++i)
        if (eng::Button* buy = At(BtnBuys, i)) buy->gameObject()->SetActive(i == page);
    for (int i = 0; i < static_cast<int>(PagePoints.size()); ++i)
        if (eng::Image* point = At(PagePoints, i)) point->SetColor(i == page ? PointOnColor : PointOffColor);
    const int current = CurrentSkinId();
    for (auto& ref : ListInView())
        if (CarSkinItemUI* item = ref.Get()) item->SetSelect(item->SkinId() == current);
    RefreshBuyButton();
}

void ShopScreen::RefreshBuyButton() {
    const int index = m_currPage == 0 ? 0 : 1;
    const ItemList& list = ListInView();
    const int bought = (index == 0 ? Page1BuyCount : Page2BuyCount).Value();
    const std::vector<int>& costs = index == 0 ? Page1Costs : Page2Costs;
    eng::Button* button = At(BtnBuys, index);

    // A null tile counts as unlocked and an empty list as all unlocked, so a page without usable
    // tiles hides its button.
    const bool allUnlocked = std::all_of(list.begin(), list.end(), [](const eng::Ref<CarSkinItemUI>& ref) {
        const CarSkinItemUI* item = ref.Get();
        return !item || item->IsUnlocked();
    });
    if (allUnlocked || costs.empty()) {
        if (costs.empty()) eng::Log::Error("ShopScreen: page ", index + 1, " has no prices; nothing is sold there");
        if (button) button->gameObject()->SetActive(false);
        return;
    }
    if (button) button->gameObject()->SetActive(true);

    // The number of purchases picks the price, and the last price repeats: with 4 prices, the
    // first purchase costs costs[0] and the fifth still costs[3]. Prices past the ninth are not
    // used. The return above guarantees at least one price, so last is never below 0.
    const int last = std::min<int>(kItemsPerPage, static_cast<int>(costs.size())) - 1;
    const int price = costs[static_cast<size_t>(std::clamp(bought, 0, last))];
    if (button) {
        button->SetInteractable(GGame::Game::User()->Coins.Value() >= price);
        EngineExtension::SetInteractableColor(button);
    }
    if (eng::Text* label = At(BtnBuyCostTexts, index)) label->SetText(std::to_string(price));
    m_currBuyCost = price;
}

bool ShopScreen::OnBack() {
    eng::GameObject* mask = TouchMask.Get();
    if (mask && mask->activeInHierarchy()) return true;
    gameObject()->SetActive(false);
    return true;
}

void ShopScreen::OnClickLastPage() { ChangePage(-1); }

void ShopScreen::OnClickNextPage() { ChangePage(+1); }

// A direction of +1 moves the root left by PageMargin, from 0 to -PageMargin, and -1 moves it
// back. The end is measured from the present position, so the mask stays up until the slide is
// done: a press halfway would start from a point between two pages.
void ShopScreen::ChangePage(int direction) {
    if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(true);
    auto done = [this] {
        if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(false);
        ShowPage(m_currPage);
    };
    eng::Transform* root = PageRoot.Get();
    if (root) {
        const float endX = root->localPosition().x - static_cast<float>(direction) * PageMargin;
        eng::Tweens::LocalMoveX(root, endX, kPageSlideTime).SetLink(gameObject()).OnComplete(done);
    }
    // Has to be set before done runs, which reads it at the end of the slide or, without PageRoot,
    // a few lines below.
    m_currPage = std::clamp(m_currPage + direction, 0, 1);
    PlaySound("page_slide");
    if (!root) {
        eng::Log::Error("ShopScreen: PageRoot is not set; the page changes without sliding");
        done();
    }
}

// Presses on locked tiles and on the current skin are ignored, so pressing the current one again
// does not restart the camera slide.
void ShopScreen::OnClickItem(CarSkinItemUI* item) {
    if (!item || !item->IsUnlocked()) return;
    if (item->SkinId() == CurrentSkinId()) return;
    MakeCurrent(item);
    PlaySound("car_select");
}

void ShopScreen::OnClick100Buy() { Buy(0); }

void ShopScreen::OnClick1000Buy() { Buy(1); }

// The price is the one shown: the button only accepts presses when the coins suffice and is
// hidden when the page has nothing left to unlock.
//
// The payment, the price step and the vehicle are decided here and stored as one
// transaction, so a game closed or killed during the roulette has either sold nothing or
// sold and granted the vehicle; the roulette only shows the vehicle already won.
void ShopScreen::Buy(int page) {
    const ItemList& list = page == 0 ? m_list1 : m_list2;
    // Gathered before UnlockSkin, so the winner is still among the locked tiles. RandomRoutine and
    // RoulettePicks read this list later, so it must stay unchanged until the roulette ends.
    m_listRandom.clear();
    for (const auto& ref : list)
        if (const CarSkinItemUI* item = ref.Get(); item && !item->IsUnlocked()) m_listRandom.push_back(ref);
    IntAttrValue& coins = GGame::Game::User()->Coins;
    // Checks the coins again before paying, so the subtraction below cannot take them under zero.
    if (m_listRandom.empty() || coins.Value() < m_currBuyCost) return;
    const eng::Ref<CarSkinItemUI> winner =
        m_listRandom.size() == 1 ? m_listRandom.front() : RandomTools::PickRandomOne(m_listRandom);
    const int skinId = winner->SkinId();
    IntAttrValue& bought = page == 0 ? Page1BuyCount : Page2BuyCount;
    {
        eng::SettingsTransaction purchase;
        bought.SetValue(bought.Value() + 1);
        coins.SetValue(coins.Value() - m_currBuyCost);
        Skins().UnlockSkin(skinId);
        Skins().CurrentSkinId.SetValue(skinId);
    }
    StatsWrapper::RE_ShopBuySkin(skinId, m_currBuyCost);
    if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(true);
    StartRoutine(RandomRoutine(page, winner), "RandomRoutine");
}

float ShopScreen::RandomInterval(int step) const {
    const float progress = RandomTurnCount > 0 ? static_cast<float>(step) / static_cast<float>(RandomTurnCount) : 1.0f;
    const float t = std::clamp(RandomIntervalCurve.Evaluate(progress), 0.0f, 1.0f);
    return RandomIntervalStart + (RandomIntervalEnd - RandomIntervalStart) * t;
}

// The highlights are drawn backwards from the winner, each differing from the one after it,
// so no tile is lit twice in a row and the last one lit is the winner.
std::vector<eng::Ref<CarSkinItemUI>> ShopScreen::RoulettePicks(const eng::Ref<CarSkinItemUI>& winner) const {
    // One entry for each turn plus the winner; a count of 0 or less leaves the winner alone.
    std::vector<eng::Ref<CarSkinItemUI>> picks(static_cast<size_t>(std::max(RandomTurnCount, 0)) + 1);
    picks.back() = winner;
    for (size_t i = picks.size() - 1; i-- > 0;) {
        // Ends only if m_listRandom holds at least two different tiles. Buy returns on an empty
        // list and RandomRoutine handles a single tile without calling this, so both checks must
        // stay.
        do {
            picks[i] = RandomTools::PickRandomOne(m_listRandom);
        } while (picks[i] == picks[i + 1]);
    }
    return picks;
}

// Plays the show for a purchase that is already stored. The winner is passed by value because the
// routine outlives the call that starts it, and it is fetched again after the waits, so a tile
// that has gone is skipped.
eng::Routine ShopScreen::RandomRoutine(int page, eng::Ref<CarSkinItemUI> winner) {
    const ItemList& list = page == 0 ? m_list1 : m_list2;
    if (m_listRandom.size() == 1) {
        Highlight(list, winner.Get());
        co_await eng::WaitSeconds(kLastLockedHighlightTime);
        if (CarSkinItemUI* item = winner.Get()) Award(item, true);
        co_await eng::NextFrame();
    } else {
        const std::vector<eng::Ref<CarSkinItemUI>> picks = RoulettePicks(winner);
        // With RandomTurnCount 3 there are 4 picks. The first three are lit at steps 1, 2 and 3,
        // each followed by the wait for the next step. The winner is lit at step 4, where 4 > 3
        // leaves the loop, and RandomIntervalEnd then holds it on show before the highlights are
        // cleared.
        int step = 1;
        co_await eng::WaitSeconds(RandomInterval(step));
        for (const eng::Ref<CarSkinItemUI>& pick : picks) {
            Highlight(list, pick.Get());
            PlaySound("skin_unlock_select");
            if (step > RandomTurnCount) break;
            ++step;
            co_await eng::WaitSeconds(RandomInterval(step));
        }
        co_await eng::WaitSeconds(RandomIntervalEnd);
        for (const auto& ref : list)
            if (CarSkinItemUI* item = ref.Get()) item->SetRandoming(false);
        if (CarSkinItemUI* item = winner.Get()) Award(item, false);
        co_await eng::NextFrame();
    }

    // Buy changed the coins and the purchase count, so the button gets its next price, or is
    // hidden, before the mask comes down and presses are accepted again.
    RefreshBuyButton();
    if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(false);
}

// The last locked tile of a page is marked before its burst plays; a roulette's winner
// bursts first. Everything else follows the same order.
void ShopScreen::Award(CarSkinItemUI* item, bool lastLocked) {
    // Buy has already unlocked the skin, so this replaces the locked picture with the skin's own
    // icon.
    item->RefreshIcon();
    if (lastLocked) {
        Mark(item);
        item->PlayunlockAnim();
    } else {
        item->PlayunlockAnim();
        Mark(item);
    }
    MakeCurrent(item);
    PlaySound("car_reward_get");
}

// Lights one tile and clears the others in the same pass, so at most one of the list is lit; a
// null item clears them all.
void ShopScreen::Highlight(const ItemList& list, const CarSkinItemUI* item) {
    for (const auto& ref : list)
        if (CarSkinItemUI* tile = ref.Get()) tile->SetRandoming(tile == item);
}

void ShopScreen::Mark(CarSkinItemUI* item) {
    Skins().CurrentSkinId.SetValue(item->SkinId());
    for (auto& ref : ListInView())
        if (CarSkinItemUI* tile = ref.Get()) tile->SetSelect(tile == item);
}

// Slides the camera to CamX1, swaps the vehicle, jumps to CamX3 and slides on to CamX2. The skin
// id is stored first because ShowCurrentCar reads it when the callback runs and is not given the
// item. A slide still running is killed, so that a quick second choice does not leave two
// sequences moving the same camera.
void ShopScreen::MakeCurrent(CarSkinItemUI* item) {
    Skins().CurrentSkinId.SetValue(item->SkinId());
    Mark(item);
    m_changeCarSeq.Kill(false);
    eng::Transform* camera = Camera.Get();
    if (!camera) {
        eng::Log::Error("ShopScreen: Camera is not set; the vehicle changes without sliding");
        ShowCurrentCar();
        return;
    }
    m_changeCarSeq = eng::Tweens::Sequence(this);
    m_changeCarSeq.Append(eng::Tweens::LocalMoveX(camera, CamX1, CamTime))
        .AppendCallback([this] { ShowCurrentCar(); })
        .AppendCallback([this] {
            if (eng::Transform* cam = Camera.Get()) TransformExtension::SetLocalX(cam, CamX3);
        })
        .Append(eng::Tweens::LocalMoveX(camera, CamX2, CamTime))
        .OnComplete([this] { m_changeCarSeq = {}; });
}

void ShopScreen::ShowCurrentCar() {
    eng::Transform* root = CarRoot.Get();
    if (!root) {
        eng::Log::Error("ShopScreen: CarRoot is not set; no vehicle is shown");
        return;
    }
    TransformExtension::DestroyChildren(root);
    // Recorded before the lookups that can fail, so Refresh does not try a skin without a record
    // or model again each time the shop opens.
    m_carOnStage = CurrentSkinId();
    CarSkinInfo* current = Skins().GetCurrSkinInfo();
    if (!current) {
        eng::Log::Error("ShopScreen: the current skin ", m_carOnStage, " is not in the skin table");
        return;
    }
    // A missing model is logged by the resource loader; the stage stays empty.
    auto prefab = current->GetPrefab();
    if (!prefab) return;
    // The exception stops here, so Init and the camera sequence, which both call this, carry on
    // when a vehicle cannot be built.
    try {
        eng::Instantiate(*prefab, root);
    } catch (const std::exception& e) {
        eng::Log::Error("ShopScreen: the vehicle of skin ", m_carOnStage, " cannot be built: ", e.what());
    }
}
