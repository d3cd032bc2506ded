#include <gtest/gtest.h>

#include <thread>

#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/menu/map_chooser.h"
#include "meta/menu/stage_information.h"
#include "online/master_info.h"
#include "online/services_address.h"
#include "online/week_countdown_label.h"
#include "test_http_server.h"

using online::MasterInfo;
using online_test::TestHttpServer;
using online_test::TimeAnswer;

namespace {

class OnlineGameTest : public meta_test::GameSceneTest {
  protected:
    void StartGameWith(const std::string& services) {
        app::RegisterGameScenes(engine,
                                app::GameSceneOptions{dataDir.path().string(), false, services});
        engine.Scenes().LoadScene(StartScene::kSceneName);
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::string CountdownText() {
        auto* label = engine.ActiveScene().FindObjectOfType<online::WeekCountdownLabel>();
        auto* text = label ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "(no countdown)";
    }
};

TEST_F(OnlineGameTest, TheGameAsksTheChosenServicesAndTheMenuShowsTheirWeek) {
    TestHttpServer server;
    server.Answer(200, TimeAnswer("2027-01-03T12:00:00Z"));
    StartGameWith(server.Url("/"));
    ASSERT_TRUE(RunUntilScene("Login", 5));
    ASSERT_NE(MasterInfo::Instance(), nullptr);
    ASSERT_TRUE(RunUntil([] { return MasterInfo::Instance()->IsDataFetched(); }));
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/v1/time?platform=0&version=1"});
    EXPECT_EQ(ProfileStorage::Store()->GetString(online::ServicesAddress::kPrefsKey),
              server.Url("/"))
        << "the address is kept for later runs";

    engine.Scenes().LoadScene("Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 3));
    engine.RunFrames(1);
    EXPECT_EQ(CountdownText().rfind("TOURNAMENT WEEK 28/12 - 03/01\nENDS IN 0D 11H 59M ", 0), 0u)
        << CountdownText();
    EXPECT_EQ(engine.Scenes().Persistent().FindObjectsOfType<MasterInfo>().size(), 1u);
}

TEST_F(OnlineGameTest, OfflineTheMenuPlaysOnAndSaysSo) {
    std::string gone;
    {
        TestHttpServer closed;
        gone = closed.Url("");
    }
    StartGameWith(gone);
    ASSERT_TRUE(RunUntilScene("Login", 5));
    ASSERT_TRUE(RunUntil([] { return MasterInfo::Instance()->LastRequestFailed(); }));
    engine.Scenes().LoadScene("Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 3));
    engine.RunFrames(1);
    EXPECT_EQ(CountdownText(), "TOURNAMENT WEEK\nOFFLINE");
    MainMenu* menu = MainMenu::instance();
    ASSERT_NE(menu, nullptr);
    menu->ShowCampaign();
    engine.RunFrames(1);
    menu->Map()->Information()->Open("1.1");
    menu->Map()->Information()->Play();
    EXPECT_TRUE(RunUntilScene("GamePlay", 600)) << "offline, the stages play as ever";
}

}  // namespace
