/*
 * Loads the game's own skin table and checks, record by record, that its ids run in order and that
 * the icon, the vehicle model and the reward picture it leads to can be loaded and have the shape
 * the interface needs. The log is watched across the whole walk, so a load that reports a missing
 * asset fails the test too.
 */
#include <set>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/skins/SkinsWorld.h"

namespace skins_test {
namespace {

class SkinManagerTableTest : public SkinsWorld {};

// The shop lays the catalogue out on two pages of nine, from the real table and its pictures.
TEST_F(SkinManagerTableTest, TheGameTableHoldsEighteenSkinsWhosePicturesAndModelsAllLoad) {
    // Clearing comes before StartSkins so that the count at the end covers loading the table as
    // well as its pictures.
    log.Clear();
    SkinManager& skins = StartSkins();
    ASSERT_EQ(skins.SkinList.size(), 18u);
    // A set drops duplicates, so two skins sharing a model or an icon would leave fewer than
    // eighteen names.
    std::set<std::string> prefabs, icons;
    for (size_t i = 0; i < skins.SkinList.size(); ++i) {
        const CarSkinInfo& info = skins.SkinList[i];
        SCOPED_TRACE("skin " + std::to_string(info.SkinId));
        EXPECT_EQ(info.SkinId, static_cast<int>(i) + 1) << "ids follow the table order from 1";
        EXPECT_EQ(info.IsUnlock, i == 0) << "only the starter skin is owned on a fresh install";
        EXPECT_FALSE(info.Invaild);
        prefabs.insert(info.Prefab);
        icons.insert(info.Icon);

        auto icon = info.GetIconprite();
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), icon->height()) << "icons are square";

        auto prefab = info.GetPrefab();
        ASSERT_TRUE(prefab);
        eng::GameObject* model = eng::Instantiate(*prefab, nullptr);
        ASSERT_TRUE(model);
        auto* rect = model->GetComponent<eng::RectTransform>();
        ASSERT_TRUE(rect) << "the shop shows the model inside the interface";
        EXPECT_GT(rect->sizeDelta().x, rect->sizeDelta().y) << "a side view, wider than tall";
        // The vehicle's picture sits on the first child, not on the root, so the child must exist
        // before it is fetched.
        ASSERT_GT(model->transform()->childCount(), 0);
        auto* picture = model->transform()->GetChild(0)->gameObject()->GetComponent<eng::Image>();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->sprite());
        // Each model is removed again before the next record, as the instance serves only these
        // checks.
        eng::Destroy(model);

        auto reward = eng::Resources::Load<eng::Sprite>(SkinReward::PicturePath(info.SkinId));
        ASSERT_TRUE(reward) << SkinReward::PicturePath(info.SkinId);
        EXPECT_EQ(reward->width(), reward->height());
    }
    EXPECT_EQ(prefabs.size(), 18u) << "every skin has a model of its own";
    EXPECT_EQ(icons.size(), 18u) << "every skin has an icon of its own";
    EXPECT_EQ(log.Count("Asset"), 0) << "no picture or model is missing";
}

} // namespace
} // namespace skins_test
