#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "data/reward_cell.h"
#include "data/reward_data.h"
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/message_box.h"

class Rate;

// The one facility for telling the player something, for the whole run: notices (OK) and
// questions (YES / NO), short and long toasts, the reward popup, the rating prompt, the privacy
// question, the no-connection notice and the blocking loading indicator. Its canvas lies above
// every screen. One panel shows at a time; a panel asked for while another shows waits in a
// queue and opens when that one closes. Keyboard and gamepad: Enter or A presses the focused
// button, which is OK (or the panel's main button) when a panel opens, and NO for a question,
// its safe answer; Escape or B answers NO or closes (the privacy question must be answered).
class Popup : public engine::Component, public framework::MessageBox {
  public:
    static constexpr int kSortOrder = 90;
    static constexpr int kRewardCells = 6;
    static constexpr float kToastSeconds = 2, kLongToastSeconds = 3.5f;
    static constexpr const char* kDialogSound = "sfx_show_dialog";
    static constexpr const char* kRewardSound = "sfx_get_reward";
    static constexpr const char* kConsentKey = "user_consent";
    static constexpr const char* kPersonalized = "PERSONALIZED";
    static constexpr const char* kNonPersonalized = "NON_PERSONALIZED";

    static Popup* Instance() { return instance_.Get(); }
    // Builds the hidden popup on a canvas of its own that survives scene changes.
    static Popup& Create(engine::Scene& scene);

    // Content and title are shown in upper case. `yes` runs on YES or OK, `no` on NO or back
    // (a notice runs `yes` either way).
    void Show(std::string content, std::string title, framework::PopupType type,
              std::function<void()> yes = {}, std::function<void()> no = {}) override;
    void ShowToastMessage(std::string content,
                          framework::ToastLength length = framework::ToastLength::Normal) override;
    // Title "CONGRATULATIONS", the text (default "YOU'VE GOT REWARDS!"), one cell per reward
    // (more than fit are summed by kind); `closed` runs when it is closed.
    void ShowReward(const RewardList& rewards, std::string content = {},
                    std::function<void()> closed = {});
    void ShowNoConnectionPopup();
    void ShowRateUs();
    // Asks whether advertising may be personalised; the answer is stored under "user_consent"
    // and flushed before `answered` runs.
    void ShowPrivacy(engine::PrefsStore& store, std::function<void()> answered);
    static bool IsConsentNeeded(const engine::PrefsStore& store, bool euBuild);
    void ShowInstantLoading(int timeout = 15);
    void HideInstantLoading();
    bool IsInstantLoading() const;
    // The service has answered in this run.
    static bool isNetworkAvailable();

    // Answers the open panel: YES / OK / agree, NO / close / disagree. Nothing when none is open.
    void Yes();
    void No();
    void PrivacyAgree() { AnswerPrivacy(kPersonalized); }
    void PrivacyDisagree() { AnswerPrivacy(kNonPersonalized); }
    // Closes whatever panel is open without an answer; waiting panels then open.
    void Hide();

    bool IsShowing() const;
    bool IsToastShowing() const;
    const std::string& TitleText() const;
    const std::string& ContentText() const;
    const std::string& ToastText() const;
    const RewardList& ShownRewards() const { return shownRewards_; }
    size_t Waiting() const { return waiting_.size(); }
    Rate* RatePanel() const;
    engine::ui::Button* YesButton() const { return yes_.Get(); }
    engine::ui::Button* NoButton() const { return no_.Get(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    enum class Panel { None, Notice, Reward, Rate, Privacy };

    // Opens now when nothing shows, else after the panels before it.
    void Enqueue(std::function<void()> open);
    void Open(Panel panel);
    void CloseAndContinue(std::function<void()> then);
    void AnswerPrivacy(const char* value);
    engine::Routine Toast(float seconds);

    static inline engine::Ref<Popup> instance_;
    engine::Ref<engine::GameObject> notice_, reward_, rate_, privacy_, toast_;
    engine::Ref<engine::ui::Text> title_, content_, yesCaption_, rewardTitle_, rewardText_,
        toastText_;
    engine::Ref<engine::ui::Button> yes_, no_, rewardOk_;
    std::vector<RewardCell> cells_;
    RewardList shownRewards_;
    Panel open_ = Panel::None;
    std::function<void()> onYes_, onNo_;
    engine::PrefsStore* privacyStore_ = nullptr;
    std::deque<std::function<void()>> waiting_;
    engine::RoutineHandle toastRoutine_;
    engine::Ref<engine::ui::Selectable> returnFocus_;
};
