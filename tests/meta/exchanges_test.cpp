// The currency exchanges and the rating prompt, through the popup as the player answers it.
#include "meta/exchanges.h"

#include <gtest/gtest.h>

#include <string>

#include "build_settings.h"
#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/text/format.h"
#include "meta/game_scene_fixture.h"
#include "meta/popup.h"
#include "meta/rate.h"

namespace meta_test {
namespace {

class ExchangesTest : public GameSceneTest {
  protected:
    void SetUp() override {
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        popup = Popup::Instance();
        // Points into the optional held by GameData, so it is valid only after boot has filled it
        // and until it is cleared.
        res = &*GameData::playerResources;
    }
    void TearDown() override {
        // Both hooks are static, and the one set by the rating test captures a local string by
        // reference, so it must not outlive that test.
        Rate::openUrl = nullptr;
        Rate::projectUrl = build_settings::kProjectUrl;
    }

    Popup* popup = nullptr;
    _PlayerResourcesData* res = nullptr;
};

// Takes each offer twice, first declined and then confirmed. The balance starts five above the
// price, so the 5 left over shows that exactly the price was taken: 30 medals stay 30 after No,
// and become 5 with 2,500 more coins after Yes.
TEST_F(ExchangesTest, EachOfferAsksThenPaysAndGivesOnlyWhenConfirmed) {
    struct Case {
        bool (*exchange)(int);
        int spent, coins, tickets;
        int* balance;
    };
    for (const Case c : {Case{Exchanges::ExchangeMedalToCoin, 25, 2500, 0, &res->medal},
                         Case{Exchanges::ExchangeGemToCoin, 100, 12000, 0, &res->gem},
                         Case{Exchanges::ExchangeGemToCoin, 1000, 150000, 0, &res->gem},
                         Case{Exchanges::ExchangeGemToTicket, 150, 0, 4, &res->gem}}) {
        SCOPED_TRACE(c.spent);
        *c.balance = c.spent + 5;
        const int coins = res->coin, tickets = res->tournamentTicket;
        // True means the question was asked, not that anything was paid.
        ASSERT_TRUE(c.exchange(c.spent));
        EXPECT_EQ(popup->TitleText(), "CONFIRMATION");
        // The price stands between markup tags with its thousands grouped, so 1000 is searched for
        // as ">1,000<".
        EXPECT_NE(popup->ContentText().find(">" + engine::Format("{0:n0}", c.spent) + "<"),
                  std::string::npos);
        popup->No();
        EXPECT_EQ(*c.balance, c.spent + 5) << "declined: nothing changes";
        ASSERT_TRUE(c.exchange(c.spent));
        popup->Yes();
        EXPECT_EQ(*c.balance, 5);
        EXPECT_EQ(res->coin, coins + c.coins);
        EXPECT_EQ(res->tournamentTicket, tickets + c.tickets);
    }
    EXPECT_EQ(Exchanges::GemToCoinOffer(250), 32500);
    EXPECT_EQ(Exchanges::GemToTicketOffer(50), 2);
}

TEST_F(ExchangesTest, TooLittleOrAnAmountThatIsNoOfferExchangesNothing) {
    res->gem = 100;
    res->medal = 10;
    const int coins = res->coin;
    // Affordable with 100 gems, but 30 is not an offer. The 250 for coins below is the reverse: a
    // real offer of 32,500 that costs too much.
    EXPECT_FALSE(Exchanges::ExchangeGemToCoin(30));
    EXPECT_FALSE(Exchanges::ExchangeGemToTicket(250));
    EXPECT_FALSE(Exchanges::ExchangeGemToCoin(250));
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(Exchanges::ExchangeMedalToCoin(25));
    EXPECT_EQ(popup->ToastText(), "NOT ENOUGH MEDALS");

    // Spent elsewhere while the question was open: the answer finds too little and pays nothing.
    ASSERT_TRUE(Exchanges::ExchangeGemToCoin(100));
    // The balance is checked again at the answer: 100 gems were enough to ask, but the 20 left are
    // not enough to pay.
    res->gem = 20;
    popup->Yes();
    EXPECT_EQ(res->gem, 20);
    EXPECT_EQ(res->coin, coins);
}

TEST_F(ExchangesTest, RatingOpensTheProjectPageOnceAndLaterOnlyCloses) {
    std::string opened;
    // Records the address instead of opening a browser, and returns true as if the page had
    // opened.
    Rate::openUrl = [&](std::string_view url) {
        opened = url;
        return true;
    };
    Rate::projectUrl = "";
    Rate::Show();
    EXPECT_FALSE(popup->IsShowing()) << "no page, no prompt";
    Rate::projectUrl = "https://example.org/brindle";
    Rate::Show();
    ASSERT_TRUE(popup->IsShowing());
    popup->No();  // LATER
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(opened.empty());
    // LATER must not set the flag, or the prompt could not come back for the second half of the
    // test.
    EXPECT_FALSE(ProfileManager::UserProfile()->isNoLongerRate.data());

    Rate::Show();
    popup->Yes();  // RATE
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(opened, "https://example.org/brindle");
    EXPECT_TRUE(ProfileManager::UserProfile()->isNoLongerRate.data());
}

}  // namespace
}  // namespace meta_test
