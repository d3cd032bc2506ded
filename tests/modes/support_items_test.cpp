/*
 * Tests the support items a player can use in survival mode, from the click on an icon to the
 * event, the payment and the labels. The fixture listens for the items' events and records them
 * with their payloads, while Make builds an item with the UI parts it needs. Each test puts the
 * wallet near a price, clicks, and compares the recorded events with what is left in the wallet.
 * The last test follows the bomb event further, to the strike that drops the bombs.
 */
#include <gtest/gtest.h>

#include <set>

#include "campaign_test_support.h"
#include "framework/static_value.h"
#include "modes/support_items.h"
#include "modes/survival_bomb_strike.h"
#include "support/event_recording.h"
#include "units/unit_services.h"
#include "weapons/bomb_support.h"
#include "weapons/weapon_templates.h"

namespace {

using campaign_test::CampaignSceneTest;
using framework::EventID;
namespace sv = framework::StaticValue;

// Records what the items post. `posted` gets every recorded event in order, while `boosters` and
// `quantities` get only the payloads of their own events, so their indexes do not line up with it.
class SupportItemsTest : public CampaignSceneTest {
  protected:
    void SetUp() override {
        CampaignSceneTest::SetUp();
        // Set after the base SetUp, so it overrides the mode left there, and before a test makes
        // its first item.
        GameData::mode = GameMode::Survival;
        auto& listener = scene().CreateObject("Listener");
        owner = &listener.AddComponent<engine::Component>();
        // The events are split over three calls because their handlers take different arguments:
        // none, a BoosterType or a quantity.
        testing_support::ListenToEach<EventID::UseSupportItemHP, EventID::UseSupportItemBomb>(
            owner, [this](EventID id) { posted.push_back(id); });
        testing_support::ListenToEach<EventID::UseSupportItemBooster>(
            owner, [this](EventID id, BoosterType type) {
                posted.push_back(id);
                boosters.push_back(type);
            });
        testing_support::ListenToEach<EventID::UseSupportItemGrenade>(
            owner, [this](EventID id, int quantity) {
                posted.push_back(id);
                quantities.push_back(quantity);
            });
    }

    // An item with its button, both label groups and the price text, initialised.
    template <class Item>
    Item& Make() {
        // Each call makes a canvas of its own, so several items in one test share no nodes.
        auto& root = engine::ui::CreateCanvas(scene(), "Survival HUD").transform();
        auto node = [&](const char* name) -> engine::GameObject& {
            engine::ui::RectTransform& rect = engine::ui::CreateUiObject(scene(), name, root);
            return rect.gameObject();
        };
        // `node` is a lambda inside a function template, so its result is treated as dependent and
        // `template` is needed for AddComponent to parse.
        auto& item = node("Item").template AddComponent<Item>();
        engine::GameObject& button = node("Icon");
        button.template AddComponent<engine::ui::Image>();
        item.icon =
            engine::Ref<engine::ui::Button>(button.template AddComponent<engine::ui::Button>());
        item.groupFree = engine::Ref<engine::GameObject>(node("Free"));
        item.groupPrice = engine::Ref<engine::GameObject>(node("Price"));
        item.textPrice = engine::Ref<engine::ui::Text>(
            node("Price Text").template AddComponent<engine::ui::Text>());
        // Only the booster has this picture. `if constexpr` drops the branch for the other item
        // types, for which the member need not exist.
        if constexpr (std::is_same_v<Item, SupportBooster>)
            item.boosterImage = engine::Ref<engine::ui::Image>(
                node("Booster").template AddComponent<engine::ui::Image>());
        // Runs after all references are set, since Init prepares the item that uses them.
        item.Init();
        return item;
    }
    // Invokes the click event directly instead of simulating a pointer, so a test can also click
    // an item whose button is no longer interactable.
    void Click(BaseSupportItem& item) { item.icon->onClick.Invoke(); }
    bool PriceShown(const BaseSupportItem& item) const { return item.groupPrice->ActiveSelf(); }
    bool FreeShown(const BaseSupportItem& item) const { return item.groupFree->ActiveSelf(); }
    bool Red(const BaseSupportItem& item) const {
        return item.textPrice->GetColor() == sv::colorNotEnoughMoney;
    }
    // A reference to the live data: assigning to a field changes what the items see at their next
    // click.
    _PlayerResourcesData& Wallet() { return *GameData::playerResources; }

    engine::Component* owner = nullptr;
    std::vector<EventID> posted;
    std::vector<BoosterType> boosters;
    std::vector<int> quantities;
};

// The heal and the bomb strike: the first use is free, the second costs its gems, then the item
// is spent; a use the player cannot pay for does nothing.
TEST_F(SupportItemsTest, GemItemsAreFreeOnceThenPricedThenSpent) {
    // `make` is a function because the two items have different types, and because each item must
    // be created inside the loop, after the wallet is set.
    struct Case {
        const char* name;
        std::function<BaseSupportItem&()> make;
        int price;
        EventID event;
    };
    const Case cases[] = {
        {"heal", [this]() -> BaseSupportItem& { return Make<SupportRestoreHp>(); },
         sv::COST_SUPPORT_ITEM_HP, EventID::UseSupportItemHP},
        {"bomb", [this]() -> BaseSupportItem& { return Make<SupportBomb>(); },
         sv::COST_SUPPORT_ITEM_BOMB, EventID::UseSupportItemBomb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        // One gem short from the start. The first use must work all the same, which shows that it
        // does not depend on the balance, and the price that appears afterwards must be red.
        Wallet().gem = c.price - 1;
        BaseSupportItem& item = c.make();
        EXPECT_TRUE(FreeShown(item));
        EXPECT_FALSE(PriceShown(item));
        Click(item);
        EXPECT_EQ(posted, std::vector<EventID>{c.event});
        EXPECT_EQ(Wallet().gem, c.price - 1);  // free
        EXPECT_TRUE(PriceShown(item));
        EXPECT_FALSE(FreeShown(item));
        EXPECT_EQ(item.textPrice->GetText(), std::to_string(c.price));
        EXPECT_TRUE(Red(item));
        Click(item);  // one gem short
        EXPECT_EQ(posted.size(), 1u);
        // Five gems above the price, so the 5 left over show that exactly one price was taken.
        Wallet().gem = c.price + 5;
        Click(item);
        EXPECT_EQ(posted.size(), 2u);
        EXPECT_EQ(Wallet().gem, 5);
        EXPECT_FALSE(item.icon->Interactable());
        EXPECT_FALSE(PriceShown(item));
        EXPECT_FALSE(FreeShown(item));
        Click(item);
        EXPECT_EQ(posted.size(), 2u);
    }
}

// Seven waves with two clicks each. Only the first click of waves 0 to 4 counts, which gives five
// uses; the first is free, so four prices are taken from the 1000 gems.
TEST_F(SupportItemsTest, TheBoosterIsOncePerWaveFiveTimesAndRerolledAfterEachWave) {
    Wallet().gem = 1000;
    SupportBooster& item = Make<SupportBooster>();
    std::set<BoosterType> offered;
    for (int wave = 0; wave < 7; ++wave) {
        SCOPED_TRACE(wave);
        // Noted before the wave ends, because completing it draws a new type.
        offered.insert(item.type);
        EXPECT_NE(item.boosterImage->Drawable().find("Sprites/Reward Icon/reward_booster_"),
                  std::string::npos);
        const size_t before = posted.size();
        Click(item);
        Click(item);  // a second use in the same wave does nothing
        // Wave 0 goes from 0 to 1 event and wave 4 from 4 to 5. In waves 5 and 6 `before` is
        // already 5, so the limit holds the count there.
        EXPECT_EQ(posted.size(), std::min<size_t>(before + 1, 5));
        // Compared only while uses remain: later the last recorded booster is still that of wave
        // 4, whatever type the item shows.
        if (wave < 5) EXPECT_EQ(boosters.back(), item.type);
        framework::PostEvent<EventID::CompleteWave>();
    }
    EXPECT_EQ(Wallet().gem, 1000 - 4 * SupportBooster::kPrice);
    EXPECT_FALSE(item.icon->Interactable());
    for (BoosterType t : offered)
        EXPECT_TRUE(t == BoosterType::Damage || t == BoosterType::Critical ||
                    t == BoosterType::Speed);
    // Two different types among the seven noted prove at least one new draw. The result is
    // repeatable only because the draws are seeded.
    EXPECT_GE(offered.size(), 2u);  // rolled again after the waves (seeded draws)
}

TEST_F(SupportItemsTest, GrenadesCostCoinsEachTimeTwiceAndGoToTheEquippedKind) {
    const int grenadeId = ProfileManager::UserProfile()->grenadeId.data();
    // Read before any purchase, so the final check measures the gain and does not depend on the
    // starting stock.
    const int stock = GameData::playerGrenades->GetQuantityHave(grenadeId);
    // One coin below the price of 5000. Unlike the gem items there is no free first use, so this
    // click must post nothing.
    Wallet().coin = 4999;
    SupportGrenades& item = Make<SupportGrenades>();
    EXPECT_TRUE(PriceShown(item));
    EXPECT_EQ(item.textPrice->GetText(), "5000");
    EXPECT_TRUE(Red(item));
    Click(item);
    EXPECT_TRUE(posted.empty());
    // Two purchases at 5000 leave 2000 coins and add 2 x 10 grenades; the third click must change
    // nothing.
    Wallet().coin = 12000;
    Click(item);
    Click(item);
    Click(item);
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(quantities, (std::vector<int>{10, 10}));
    EXPECT_EQ(Wallet().coin, 2000);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(grenadeId), stock + 20);
    EXPECT_FALSE(item.icon->Interactable());
}

}  // namespace

namespace {

class StrikeView : public engine::Component, public GameCameraView {
  public:
    void Awake() override { GameCameraView::Provide(*this, *this); }
    // The view is 6 wide and centred on (0, 50), away from the origin. Its left edge at x = -3 is
    // where the expected row begins.
    ViewEdges Edges() const override { return {{-3, 50}, {3, 50}, {0, 53}, {0, 47}}; }
    bool IsSlowMotionShowing() const override { return false; }
    void AddShake(float, float) override {}
    void ShowSlowMotion(float, std::function<void()> onEnd) override {
        if (onEnd) onEnd();
    }
};

// The bomb support's strike: a row across the view, one bomb every 0.1 s, one unit apart.
TEST_F(SupportItemsTest, TheBombStrikeDropsARowAcrossTheView) {
    // The templates, the pool, the view and the strike must all exist before the click, and one
    // frame runs first so they have started when the event is posted.
    RegisterWeaponTemplates(engine.Templates());
    scene().CreateObject("Pools").AddComponent<framework::PoolingController>();
    scene().CreateObject("View").AddComponent<StrikeView>();
    scene().CreateObject("Strike").AddComponent<SurvivalBombStrike>();
    SupportBomb& item = Make<SupportBomb>();
    engine.RunFrames(1);
    Click(item);
    // Searches the scene anew at each call and checks the damage range, both ends included, on
    // every bomb found. The positions are sorted because the search order need not follow x.
    auto dropped = [&] {
        std::vector<float> xs;
        for (auto* bomb : scene().FindObjectsOfType<BombSupportSurvival>(false)) {
            xs.push_back(bomb->transform().Position().x);
            EXPECT_GE(bomb->damage, 50);
            EXPECT_LE(bomb->damage, 80);
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    engine.RunFrames(2);
    // Just one bomb this early shows that the row is spread over time and not dropped at once.
    EXPECT_EQ(dropped().size(), 1u);
    engine.RunFrames(40);
    const std::vector<float> xs = dropped();
    ASSERT_EQ(xs.size(), 6u);
    // The expected row is -3, -2, -1, 0, 1, 2, so the right edge at x = 3 gets no bomb. The
    // tolerance allows for float rounding.
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], -3.0f + static_cast<float>(i), 1e-4f);
}

}  // namespace
