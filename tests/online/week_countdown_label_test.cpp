/*
 * Runs the tournament-week label against a local HTTP server whose canned answers set the time.
 * With no MasterInfo in the scene the label reads offline. With one it goes from connecting to a
 * countdown, asks again when the week runs out, and turns offline once the server has stopped.
 * MasterInfo has to be created before the label is mounted, and each change of text is waited for
 * frame by frame.
 */
#include "online/week_countdown_label.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_objects.h"
#include "online/master_info.h"
#include "online_test_support.h"
#include "test_http_server.h"

using online::MasterInfo;
using online::WeekCountdownLabel;
using online_test::TestHttpServer;
using online_test::TimeAnswer;

namespace {

class WeekCountdownLabelTest : public online_test::OnlineSceneTest {
  protected:
    engine::ui::Text& Mount() {
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene(), "Menu");
        WeekCountdownLabel& label =
            WeekCountdownLabel::Mount(scene(), canvas.transform(), {1, 0}, {});
        return *label.gameObject().GetComponent<engine::ui::Text>();
    }
    bool Shows(const engine::ui::Text& text, const std::string& part) {
        return text.GetText().find(part) != std::string::npos;
    }

    TestHttpServer server;
};

TEST_F(WeekCountdownLabelTest, WithoutTheServiceItSaysOffline) {
    const engine::ui::Text& text = Mount();
    Frames(1);
    EXPECT_EQ(text.GetText(), "TOURNAMENT WEEK\nOFFLINE");
}

TEST_F(WeekCountdownLabelTest, CountsDownTheServiceWeekAndMovesOnOnlyWithTheServicesWord) {
    // Two seconds before the Sunday's last second, so the week runs out while the test is running.
    server.Answer(200, TimeAnswer("2027-01-03T23:59:57Z"));
    MasterInfo::Create(scene(), server.Url("/v1/time"));
    const engine::ui::Text& text = Mount();
    EXPECT_TRUE(Shows(text, "CONNECTING")) << text.GetText();
    ASSERT_TRUE(RunUntil([&] { return Shows(text, "ENDS IN"); }));
    // The seconds are left out of the expected text because they depend on how many frames have
    // passed.
    EXPECT_TRUE(Shows(text, "TOURNAMENT WEEK 28/12 - 03/01\nENDS IN 0D 0H 0M ")) << text.GetText();
    const int before = server.Requests();

    // At the week's end the label asks the service, which names the new week.
    server.Answer(200, TimeAnswer("2027-01-04T00:00:05Z"));
    ASSERT_TRUE(RunUntil([&] { return Shows(text, "04/01 - 10/01"); })) << text.GetText();
    EXPECT_EQ(server.Requests(), before + 1);
    EXPECT_TRUE(Shows(text, "ENDS IN 6D 23H 59M")) << text.GetText();

    // The service goes away: the next refresh finds it gone.
    server.Stop();
    // At 60 frames a second this stops 120 frames, or two seconds, short of the refresh.
    Frames(static_cast<int>(WeekCountdownLabel::kRefreshSeconds * 60) - 120);
    EXPECT_TRUE(Shows(text, "ENDS IN")) << "nothing asked yet";
    ASSERT_TRUE(RunUntil([&] { return Shows(text, "OFFLINE"); })) << text.GetText();
    // A screen that shows it again asks at once: the service may be back.
    EXPECT_FALSE(MasterInfo::Instance()->IsWaitingResponse());
    Mount();
    EXPECT_TRUE(MasterInfo::Instance()->IsWaitingResponse());
}

}  // namespace
