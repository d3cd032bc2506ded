#include "meta/popup.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/instant_loading.h"
#include "framework/keep_across_scenes.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/rate.h"
#include "online/ads/ad_controller.h"
#include "online/service_clock.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

constexpr float kButtonOffset = 130;  // a question's two buttons, either side of the centre
constexpr float kCellSpacing = 122, kCellsY = 162;
const Color kGrey{0.45f, 0.5f, 0.58f, 1};

// At most `cells` entries: when there are more, the same kinds are summed (a rank-up across many
// levels), and what still does not fit is left out of the picture, not out of the grant.
RewardList Fit(const RewardList& rewards, size_t cells) {
    if (rewards.size() <= cells) return rewards;
    RewardList summed;
    for (const RewardData& reward : rewards) {
        auto same = std::find_if(summed.begin(), summed.end(),
                                 [&](const RewardData& r) { return r.type == reward.type; });
        if (same == summed.end())
            summed.push_back(reward);
        else
            same->value += reward.value;
    }
    if (summed.size() > cells) summed.resize(cells);
    return summed;
}

// A dimmed, input-blocking layer with a card in the middle, hidden; back runs `back` (none: back
// is ignored, the panel must be answered).
ui::Image& Layer(Scene& scene, Transform& parent, std::string name, Vec2 cardSize,
                 std::function<void()> back) {
    auto& shade = ub::Panel(scene, parent, std::move(name), Color{0, 0, 0, 0.6f});
    shade.SetBlocksInput(true);
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    if (back) scope.SetBackAction(std::move(back));
    auto& card =
        ub::Picture(scene, shade.transform(), "Card", "Art/Menu/panel", {0.5f, 0.5f}, cardSize);
    card.SetPreserveAspect(false);
    card.SetRaycastTarget(true);
    shade.gameObject().SetActive(false);
    return card;
}

ui::Text& CaptionOf(ui::Button& button) {
    return *button.transform().Find("Caption")->gameObject().GetComponent<ui::Text>();
}

void FocusOn(GameObject* layer, ui::Selectable* widget) {
    if (!layer) return;
    if (auto* scope = layer->GetComponent<ui::FocusScope>()) scope->SetDefault(widget);
}

void PlaySound(const char* name) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(name);
}

}  // namespace

Popup& Popup::Create(Scene& scene) {
    ui::Canvas& canvas = ui::CreateCanvas(scene, "Popups");
    canvas.SetSortOrder(kSortOrder);
    auto& popup = canvas.gameObject().AddComponent<Popup>();
    Ref<Popup> self(popup);
    auto yes = [self] {
        if (self) self->Yes();
    };
    auto no = [self] {
        if (self) self->No();
    };
    Transform& root = canvas.transform();

    // Notices and questions.
    ui::Image& notice = Layer(scene, root, "Notice", {720, 360}, no);
    Transform& n = notice.transform();
    popup.title_ =
        Ref<ui::Text>(ub::Label(scene, n, "Title", "", 38, {0.5f, 0}, {640, 56}, {0, 50}));
    auto& content = ub::Label(scene, n, "Text", "", 26, {0.5f, 0.45f}, {640, 150});
    content.SetWrap(true);
    popup.content_ = Ref<ui::Text>(content);
    auto& yesButton =
        ub::TextButton(scene, n, "Yes", "YES", {0.5f, 1}, {220, 70}, {-kButtonOffset, -60}, yes);
    auto& noButton =
        ub::TextButton(scene, n, "No", "NO", {0.5f, 1}, {220, 70}, {kButtonOffset, -60}, no, kGrey);
    popup.yes_ = Ref<ui::Button>(yesButton);
    popup.no_ = Ref<ui::Button>(noButton);
    popup.yesCaption_ = Ref<ui::Text>(CaptionOf(yesButton));
    popup.notice_ = Ref<GameObject>(notice.transform().Parent()->gameObject());

    // Rewards.
    ui::Image& reward = Layer(scene, root, "Reward", {820, 470}, no);
    Transform& r = reward.transform();
    popup.rewardTitle_ =
        Ref<ui::Text>(ub::Label(scene, r, "Title", "", 38, {0.5f, 0}, {780, 56}, {0, 34}));
    auto& rewardText = ub::Label(scene, r, "Text", "", 26, {0.5f, 0}, {780, 70}, {0, 90});
    rewardText.SetWrap(true);
    popup.rewardText_ = Ref<ui::Text>(rewardText);
    for (int i = 0; i < kRewardCells; ++i)
        popup.cells_.push_back(RewardCell::Create(scene, r, "Reward " + std::to_string(i),
                                                  {(i - 2.5f) * kCellSpacing, kCellsY}));
    auto& ok = ub::TextButton(scene, r, "Ok", "OK", {0.5f, 1}, {220, 72}, {0, -56}, yes);
    popup.rewardOk_ = Ref<ui::Button>(ok);
    popup.reward_ = Ref<GameObject>(reward.transform().Parent()->gameObject());
    FocusOn(popup.reward_.Get(), &ok);

    // The rating prompt.
    ui::Image& rate = Layer(scene, root, "Rate", {720, 380}, no);
    popup.rate_ = Ref<GameObject>(rate.transform().Parent()->gameObject());
    FocusOn(popup.rate_.Get(), Rate::Build(scene, rate.transform(), *popup.rate_));

    // The privacy question: over everything, on the game's background, answered or nothing.
    ui::Image& privacy = Layer(scene, root, "Privacy", {980, 480}, {});
    Transform& p = privacy.transform();
    ub::Label(scene, p, "Title", "YOUR PRIVACY", 46, {0.5f, 0}, {900, 70}, {0, 50});
    auto& question = ub::Label(scene, p, "Text",
                               "We would like to show you advertising that matches your "
                               "interests.\nYou can agree to personalised advertising, or see "
                               "advertising that is not based on your data.",
                               26, {0.5f, 0.45f}, {900, 200});
    question.SetWrap(true);
    auto& agree =
        ub::TextButton(scene, p, "Agree", "AGREE", {0.5f, 1}, {300, 80}, {-180, -70}, yes);
    ub::TextButton(scene, p, "Disagree", "NO, THANKS", {0.5f, 1}, {300, 80}, {180, -70}, no, kGrey);
    popup.privacy_ = Ref<GameObject>(privacy.transform().Parent()->gameObject());
    if (auto* back = popup.privacy_->GetComponent<ui::Image>()) back->SetColor({0, 0, 0, 0.85f});
    FocusOn(popup.privacy_.Get(), &agree);

    // Toasts: a strip near the bottom that never takes the pointer.
    auto& strip =
        ub::Picture(scene, root, "Toast", "Art/Menu/panel", {0.5f, 1}, {900, 70}, {0, -120});
    strip.SetPreserveAspect(false);
    strip.SetColor({0.1f, 0.1f, 0.12f, 0.9f});
    auto& toast = ub::Label(scene, strip.transform(), "Text", "", 26, {0.5f, 0.5f}, {860, 60});
    toast.SetRaycastTarget(false);
    popup.toastText_ = Ref<ui::Text>(toast);
    popup.toast_ = Ref<GameObject>(strip.gameObject());
    strip.gameObject().SetActive(false);

    // Last: it takes the finished tree to the persistent scene.
    canvas.gameObject().AddComponent<framework::KeepAcrossScenes>();
    return popup;
}

void Popup::Awake() {
    if (instance_) return;
    instance_ = Ref<Popup>(this);
    framework::MessageBox::Provide(*this);
}

void Popup::OnDestroy() {
    framework::MessageBox::Withdraw(*this);
}

bool Popup::IsShowing() const {
    return open_ != Panel::None;
}

bool Popup::IsToastShowing() const {
    return toast_ && toast_->ActiveSelf();
}

const std::string& Popup::TitleText() const {
    static const std::string kEmpty;
    if (open_ == Panel::Notice && title_) return title_->GetText();
    if (open_ == Panel::Reward && rewardTitle_) return rewardTitle_->GetText();
    return kEmpty;
}

const std::string& Popup::ContentText() const {
    static const std::string kEmpty;
    if (open_ == Panel::Notice && content_) return content_->GetText();
    if (open_ == Panel::Reward && rewardText_) return rewardText_->GetText();
    return kEmpty;
}

const std::string& Popup::ToastText() const {
    static const std::string kEmpty;
    return IsToastShowing() && toastText_ ? toastText_->GetText() : kEmpty;
}

Rate* Popup::RatePanel() const {
    return rate_ ? rate_->GetComponent<Rate>() : nullptr;
}

void Popup::Enqueue(std::function<void()> open) {
    if (IsShowing())
        waiting_.push_back(std::move(open));
    else
        open();
}

void Popup::Open(Panel panel) {
    open_ = panel;
    GameObject* layer = panel == Panel::Notice   ? notice_.Get()
                        : panel == Panel::Reward ? reward_.Get()
                        : panel == Panel::Rate   ? rate_.Get()
                                                 : privacy_.Get();
    if (!layer) return;
    // Panels that follow each other give the focus back, in the end, to where it was before the
    // first: not to a button of the popup itself.
    ui::UiModule* module = ui::UiModule::Find();
    if (ui::Selectable* selected = module ? module->Selected() : nullptr;
        selected && !selected->transform().IsChildOf(transform()))
        returnFocus_ = Ref<ui::Selectable>(selected);
    layer->SetActive(true);
    if (auto* scope = layer->GetComponent<ui::FocusScope>()) {
        scope->SetReturnFocus(returnFocus_.Get());
        if (module && scope->Default()) module->Select(scope->Default());
    }
}

void Popup::Show(std::string content, std::string title, framework::PopupType type,
                 std::function<void()> yes, std::function<void()> no) {
    const bool question = type == framework::PopupType::YesNo;
    if (!question) no = yes;
    Enqueue([this, content = ToUpperInvariant(content), title = ToUpperInvariant(title), question,
             yes = std::move(yes), no = std::move(no)]() mutable {
        onYes_ = std::move(yes);
        onNo_ = std::move(no);
        if (title_) title_->SetText(title);
        if (content_) content_->SetText(content);
        if (yesCaption_) yesCaption_->SetText(question ? "YES" : "OK");
        if (ui::Button* noButton = no_.Get()) noButton->gameObject().SetActive(question);
        if (ui::Button* yesButton = yes_.Get())
            if (auto* rt = yesButton->GetComponent<ui::RectTransform>())
                rt->SetAnchoredPosition({question ? -kButtonOffset : 0, rt->AnchoredPosition().y});
        // A question opens on its safe answer: a slip of Enter never erases or quits.
        FocusOn(notice_.Get(), question ? no_.Get() : yes_.Get());
        Open(Panel::Notice);
        PlaySound(kDialogSound);
    });
}

void Popup::ShowReward(const RewardList& rewards, std::string content,
                       std::function<void()> closed) {
    if (content.empty()) content = "YOU'VE GOT REWARDS!";
    Enqueue([this, shown = Fit(rewards, cells_.size()), content = std::move(content),
             closed = std::move(closed)]() mutable {
        shownRewards_ = std::move(shown);
        onYes_ = std::move(closed);
        onNo_ = onYes_;
        if (rewardTitle_) rewardTitle_->SetText("CONGRATULATIONS");
        if (rewardText_) rewardText_->SetText(content);
        RewardCell::ShowRow(cells_, shownRewards_, kCellSpacing, kCellsY);
        Open(Panel::Reward);
        PlaySound(kRewardSound);
    });
}

void Popup::ShowNoConnectionPopup() {
    Show("Please turn on internet to continue playing", "No internet connection",
         framework::PopupType::Ok);
}

void Popup::ShowRateUs() {
    Enqueue([this] {
        Open(Panel::Rate);
        PlaySound(kDialogSound);
    });
}

bool Popup::IsConsentNeeded(const PrefsStore& store, bool euBuild) {
    return euBuild && !store.HasKey(kConsentKey);
}

void Popup::ShowPrivacy(PrefsStore& store, std::function<void()> answered) {
    Enqueue([this, &store, answered = std::move(answered)]() mutable {
        privacyStore_ = &store;
        onYes_ = std::move(answered);
        onNo_ = onYes_;
        Open(Panel::Privacy);
    });
}

void Popup::AnswerPrivacy(const char* value) {
    if (open_ != Panel::Privacy || !privacyStore_) return;
    privacyStore_->SetString(kConsentKey, value);
    if (!privacyStore_->Save()) spdlog::warn("The consent answer could not be written to disk");
    if (auto* ads = online::AdController::Instance())
        ads->SetUserConsent(std::string_view(value) == kPersonalized);
    privacyStore_ = nullptr;
    CloseAndContinue(std::exchange(onYes_, {}));
}

void Popup::Yes() {
    switch (open_) {
        case Panel::Notice:
        case Panel::Reward:
            CloseAndContinue(std::exchange(onYes_, {}));
            break;
        case Panel::Rate:
            if (Rate* rate = RatePanel()) rate->GoToRate();
            break;
        case Panel::Privacy:
            PrivacyAgree();
            break;
        case Panel::None:
            break;
    }
}

void Popup::No() {
    switch (open_) {
        case Panel::Notice:
        case Panel::Reward:
            CloseAndContinue(std::exchange(onNo_, {}));
            break;
        case Panel::Rate:
            if (Rate* rate = RatePanel()) rate->Hide();
            break;
        case Panel::Privacy:
            PrivacyDisagree();
            break;
        case Panel::None:
            break;
    }
}

void Popup::Hide() {
    if (open_ == Panel::Privacy) return;  // it must be answered
    CloseAndContinue({});
}

void Popup::CloseAndContinue(std::function<void()> then) {
    if (open_ == Panel::None) return;
    for (GameObject* layer : {notice_.Get(), reward_.Get(), rate_.Get(), privacy_.Get()})
        if (layer) layer->SetActive(false);
    open_ = Panel::None;
    onYes_ = onNo_ = {};
    // Closed before the answer runs, so the answer may ask again.
    if (then) then();
    if (!IsShowing() && !waiting_.empty()) {
        std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
}

void Popup::ShowToastMessage(std::string content, framework::ToastLength length) {
    if (!toast_ || !toastText_) return;
    toastRoutine_.Stop();
    toastText_->SetText(ToUpperInvariant(content));
    toast_->SetActive(true);
    toastRoutine_ = StartRoutine(
        Toast(length == framework::ToastLength::Long ? kLongToastSeconds : kToastSeconds));
}

// On real time: a toast also goes away while the game stands still.
Routine Popup::Toast(float seconds) {
    co_await WaitRealtime(seconds);
    if (toast_) toast_->SetActive(false);
}

void Popup::ShowInstantLoading(int timeout) {
    if (auto* overlay = framework::InstantLoading::Instance()) overlay->Show(timeout);
}

void Popup::HideInstantLoading() {
    if (auto* overlay = framework::InstantLoading::Instance()) overlay->Hide();
}

bool Popup::IsInstantLoading() const {
    auto* overlay = framework::InstantLoading::Instance();
    return overlay && overlay->IsShown();
}

bool Popup::isNetworkAvailable() {
    const online::ServiceClock* clock = online::ServiceClock::Current();
    return clock && clock->IsDataFetched();
}
