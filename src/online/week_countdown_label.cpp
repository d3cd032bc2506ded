/*
 * Keeps a text widget in step with the tournament clock held by MasterInfo. Mount creates the text
 * and adds the component to the same object, which is where Show later looks the text up. Each
 * Update first decides whether the service must be asked again, then redraws. The wording comes
 * from the static DescribeNow, so the widget already has its text before the component exists.
 */
#include "online/week_countdown_label.h"

#include <fmt/format.h>

#include "engine/time/time.h"
#include "framework/ui_builders.h"
#include "online/master_info.h"
#include "online_common/week.h"

namespace online {

using namespace std::chrono;

namespace {

constexpr engine::Vec2 kSize{380, 52};
constexpr float kFontSize = 18;

// Against the edge it is anchored to, so it never spills past the screen.
engine::ui::TextAnchor AlignmentFor(engine::Vec2 anchor) {
    if (anchor.x < 0.25f) return engine::ui::TextAnchor::MiddleLeft;
    if (anchor.x > 0.75f) return engine::ui::TextAnchor::MiddleRight;
    return engine::ui::TextAnchor::MiddleCenter;
}

std::string DayMonth(sys_days day) {
    const year_month_day ymd{day};
    return fmt::format("{:02}/{:02}", static_cast<unsigned>(ymd.day()),
                       static_cast<unsigned>(ymd.month()));
}

}  // namespace

WeekCountdownLabel& WeekCountdownLabel::Mount(engine::Scene& scene, engine::Transform& parent,
                                              engine::Vec2 anchor, engine::Vec2 position) {
    engine::ui::Text& text =
        framework::ui_builders::Label(scene, parent, "Week Countdown", DescribeNow(), kFontSize,
                                      anchor, kSize, position, AlignmentFor(anchor));
    text.SetRaycastTarget(false);
    return text.gameObject().AddComponent<WeekCountdownLabel>();
}

std::string WeekCountdownLabel::DescribeNow() {
    const MasterInfo* info = MasterInfo::Instance();
    // Failure is tested before the response, so a failed request reads OFFLINE even if an earlier
    // response is still held.
    if (!info || info->LastRequestFailed()) return "TOURNAMENT WEEK\nOFFLINE";
    if (!info->Response()) return "TOURNAMENT WEEK\nCONNECTING…";
    const sys_days monday = floor<days>(online_common::WeekOf(info->GetCurrentDateTime()).start);
    int d = 0, h = 0, m = 0, s = 0;
    MasterInfo::CountDownTimer(info->GetTournamentTimeleft(), d, h, m, s);
    return fmt::format("TOURNAMENT WEEK {} - {}\nENDS IN {}D {}H {}M {}S", DayMonth(monday),
                       DayMonth(monday + days{6}), d, h, m, s);
}

void WeekCountdownLabel::OnEnable() {
    sinceRefresh_ = 0;
    // Coming back to a screen while offline: the service may be back already.
    if (MasterInfo* info = MasterInfo::Instance();
        info && info->LastRequestFailed() && !info->IsWaitingResponse())
        info->StartGetData(true, MasterInfo::AnswerCallback{});
    Show();
}

void WeekCountdownLabel::Update() {
    MasterInfo* info = MasterInfo::Instance();
    // While an answer is pending the refresh clock stands still and no second request is started.
    if (info && !info->IsWaitingResponse()) {
        sinceRefresh_ += engine::Time::unscaledDeltaTime();
        const bool weekOver = info->Response() && info->GetTournamentTimeleft() <= seconds{0};
        // Once time is left again the flag drops, so the next week end gets its own immediate
        // request.
        if (!weekOver) askedAtWeekEnd_ = false;
        // The end of the week asks once without waiting for the interval. If the answer still
        // leaves no time, further requests come only every kRefreshSeconds.
        if (sinceRefresh_ >= kRefreshSeconds || (weekOver && !askedAtWeekEnd_)) {
            askedAtWeekEnd_ = askedAtWeekEnd_ || weekOver;
            sinceRefresh_ = 0;
            info->StartGetData(true, MasterInfo::AnswerCallback{});
        }
    }
    Show();
}

void WeekCountdownLabel::Show() {
    if (auto* text = gameObject().GetComponent<engine::ui::Text>()) {
        std::string now = DescribeNow();
        // Update comes here each frame, but the wording changes only with the seconds or the
        // state, so equal text is not set again.
        if (now != text->GetText()) text->SetText(std::move(now));
    }
}

}  // namespace online
