/*
 * Runs the new-day check as a chain of steps: Start waits a frame, Check asks the service clock
 * for the time, and OnAnswer compares that time with the login date stored in the profile. The
 * static alreadyCheck links menu visits. It is set once an answer arrives while a profile is
 * loaded, and from then on Check just posts CheckTimeNewDayDone.
 */
#include "meta/daily_checker.h"

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"

using framework::EventID;

DailyChecker& DailyChecker::Mount(engine::GameObject& menuRoot) {
    return menuRoot.AddComponent<DailyChecker>();
}

void DailyChecker::Start() {
    StartRoutine(CheckNextFrame());
}

// A frame late, so the menu's listeners have all started, in whatever order they were built.
engine::Routine DailyChecker::CheckNextFrame() {
    co_await engine::NextFrame();
    Check();
}

void DailyChecker::Check() {
    if (alreadyCheck) {
        framework::PostEvent<EventID::CheckTimeNewDayDone>();
        return;
    }
    online::ServiceClock* clock = online::ServiceClock::Current();
    if (!clock) return;
    engine::Ref<DailyChecker> self(this);
    // The answer may arrive after the menu and this component are gone, so the callback holds a
    // Ref and tests it.
    clock->StartGetData(false, [self](const online::MasterInfoResponse& answer) {
        if (self) self->OnAnswer(answer);
    });
}

void DailyChecker::OnAnswer(const online::MasterInfoResponse& answer) {
    // Two requests can be pending when the menu is entered again before the first answer; the
    // later answer stops here.
    if (alreadyCheck) return;
    UserProfile* profile = ProfileManager::UserProfile();
    if (!profile) return;
    alreadyCheck = true;
    // Stored without a zone, as the service's UTC time, to the second.
    const Brindle::Sdk::PrefsHelper::DateTime now{
        std::chrono::floor<std::chrono::seconds>(answer.dateTime).time_since_epoch()};
    // This measures elapsed time, not calendar days: with a stored time of Monday 20:00, Tuesday
    // 19:00 is too early and Tuesday 20:00 counts. The stored time moves only when the test
    // passes.
    if (now - profile->dateLastLogin.data() >= kDayLength) {
        {
            ProfileBatch batch;
            profile->countViewAdsFreeCoin.Set(0);
            profile->countShareFacebook.Set(0);
            profile->countPlayTournament.Set(0);
            profile->countRewardInterstitialAds.Set(0);
            profile->dateLastLogin.Set(now);
            if (GameData::playerResources) GameData::playerResources->ResetTicketNewday();
            // Collecting the seventh gift stores day 8, which wraps to 1 here. The received flag
            // must still hold yesterday's value, so it is cleared after this test.
            if (profile->getDailyGiftDay.data() > 7 && profile->isReceivedDailyGiftToday.data()) {
                profile->getDailyGiftDay.Set(1);
                profile->isPassFirstWeek.Set(true);
            }
            profile->isReceivedDailyGiftToday.Set(false);
            ProfileManager::SaveAll();
        }
        framework::PostEvent<EventID::NewDay>();
    }
    framework::PostEvent<EventID::CheckTimeNewDayDone>();
    if (answer.code != 0) framework::PostEvent<EventID::NewVersionAvailable>();
}
