/*
 * Builds the quest screen and carries claims from a row to the records, the payment and the
 * badges. The lists pull rows through CreateCellView and BindCellView, and a press on a row
 * reaches the cell's ClaimReward, which checks and saves the record and posts an event that the
 * list component hears. A daily claim is paid by the list on that event, an achievement claim by
 * the cell before it. Both lists then call onChanged, which leads to RefreshBadges and so to
 * onNotificationChanged.
 */
#include "meta/quests/quests_controller.h"

#include <algorithm>

#include "data/game_data.h"
#include "data/player/reward_utils.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;
using framework::EventID;

namespace {

constexpr const char* kClaimedToast = "Claim reward successfully";
constexpr const char* kRewardSound = "sfx_get_reward";
constexpr float kRowWidth = 1120, kRewardSpacing = 116;
const Color kTabOn = Color::FromRgba8(255, 196, 64), kTabOff = Color::FromRgba8(120, 132, 150);

// Each half is skipped when its singleton is absent, so a claim still goes through without a popup
// or a sound manager.
void ToastAndSound() {
    if (Popup* popup = Popup::Instance()) popup->ShowToastMessage(kClaimedToast);
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(kRewardSound);
}

// The QuestTab sits on the button's own object and keeps references to the button, its background
// image and the badge. It starts in the off colour, in step with its selected_ of false, and the
// count label stays blank until RefreshBadges sets a number.
QuestTab& MakeTab(Scene& scene, Transform& parent, std::string name, std::string caption,
                  Vec2 position, std::function<void()> onClick) {
    ui::Button& button = ub::TextButton(scene, parent, name, std::move(caption), {0, 0}, {300, 64},
                                        position, std::move(onClick), kTabOff);
    QuestTab& tab = button.gameObject().AddComponent<QuestTab>();
    tab.button_ = Ref<ui::Button>(button);
    tab.background_ = Ref<ui::Image>(button.GetComponent<ui::Image>());
    auto& dot =
        ub::Picture(scene, button.transform(), "Badge", "Art/Ui/badge", {1, 0}, {40, 40}, {8, -10});
    ui::Badge& badge = dot.gameObject().AddComponent<ui::Badge>();
    badge.SetText(&ub::Label(scene, dot.transform(), "Count", "", 20, {0.5f, 0.5f}, {40, 40}));
    tab.badge_ = Ref<ui::Badge>(badge);
    return tab;
}

// A page holding one list under the tabs.
ui::RecyclingList& MakeList(Scene& scene, Transform& card, std::string name, Component& source) {
    ui::RectTransform& page = ui::CreateUiObject(scene, std::move(name), card);
    page.Place({0.5f, 0}, {kRowWidth, 470}, {0, 168});
    ui::RecyclingList& list = page.gameObject().AddComponent<ui::RecyclingList>();
    list.SetSpacing(8);
    // The source is handed over as a plain Component; the two components passed in by Build also
    // implement ListDataSource.
    list.SetDataSource(source);
    return list;
}

}  // namespace

// Creates the widgets once, with blank texts, and returns references to them; Show fills them each
// time the cell is given a row. The same onClaim serves the whole row and the claim button.
QuestRowView QuestRowView::Build(Scene& scene, Component& owner, std::function<void()> onClaim) {
    QuestRowView view;
    Transform& cell = owner.transform();
    cell.gameObject().AddComponent<ui::Image>("Art/Ui/row");
    // The keyboard and gamepad move row by row and claim with the row itself; the pointer may
    // use the claim button as well.
    ui::Button& row = cell.gameObject().AddComponent<ui::Button>();
    row.SetDrawables({"Art/Ui/row_highlighted", "Art/Ui/row_highlighted", {}});
    row.SetTransition(ui::Selectable::Transition::DrawableSwap);
    // Passes onClaim as a copy. The claim button further down takes it by move, so this line has
    // to come first, or the row would get an emptied function.
    row.onClick.AddListener(owner, onClaim);
    view.title = Ref<ui::Text>(ub::Label(scene, cell, "Title", "", 28, {0, 0}, {560, 36}, {24, 14},
                                         ui::TextAnchor::MiddleLeft));
    view.description = Ref<ui::Text>(ub::Label(scene, cell, "Description", "", 22, {0, 0},
                                               {560, 30}, {24, 54}, ui::TextAnchor::MiddleLeft));
    auto& track = ub::Picture(scene, cell, "Bar", "Art/Ui/bar_track", {0, 0}, {380, 28}, {24, 100});
    // Lets the picture fill the 380 by 28 box instead of keeping its own proportions.
    track.SetPreserveAspect(false);
    ui::RectTransform& fillNode = ui::CreateUiObject(scene, "Fill", track.transform());
    fillNode.Stretch(3, 3, 3, 3);
    auto& fill = fillNode.gameObject().AddComponent<ui::Image>("Art/Ui/bar_fill");
    auto& bar = fillNode.gameObject().AddComponent<ui::ProgressBar>();
    bar.SetFillImage(&fill);
    view.bar = Ref<ui::ProgressBar>(bar);
    // This is the track, not the fill: the fill and the progress numbers are its children, so
    // switching it off hides all three together.
    view.barRoot = Ref<GameObject>(track.gameObject());
    view.progressText = Ref<ui::Text>(
        ub::Label(scene, track.transform(), "Progress", "", 20, {0.5f, 0.5f}, {380, 28}));
    ui::RectTransform& rewards = ui::CreateUiObject(scene, "Rewards", cell);
    rewards.Place({0, 0.5f}, {360, kHeight}, {620, 0});
    for (int i = 0; i < kRewardCells; ++i)
        view.rewards.push_back(
            RewardCell::Create(scene, rewards.transform(), "Reward " + std::to_string(i), {0, 5}));
    auto& claim = ub::TextButton(scene, cell, "Claim", "CLAIM", {1, 0.5f}, {150, 64}, {-20, 0},
                                 std::move(onClaim), Color::FromRgba8(90, 200, 90));
    claim.SetNavigable(false);
    view.claim = Ref<ui::Button>(claim);
    auto& done = ub::Label(scene, cell, "Done", "COMPLETED", 24, {1, 0.5f}, {220, 64}, {-4, 0});
    done.SetColor(Color::FromRgba8(255, 214, 92));
    view.doneLabel = Ref<ui::Text>(done);
    return view;
}

// Shows exactly one of three states: the done label, the claim button or the bar. Every widget is
// set on each call, because a cell may have shown another row before.
void QuestRowView::Show(const std::string& titleText, const std::string& descriptionText,
                        int32_t progress, int32_t target, const RewardList& shownRewards,
                        bool done) const {
    if (title) title->SetText(titleText);
    if (description) description->SetText(descriptionText);
    RewardCell::ShowRow(rewards, shownRewards, kRewardSpacing, 5);
    // With a target of 5, progress 3 shows the bar at 0.6 and progress 5 shows the claim button
    // instead. When done is true, both give way to the label, whatever the progress.
    const bool reached = !done && progress >= target;
    if (doneLabel) doneLabel->gameObject().SetActive(done);
    if (claim) claim->gameObject().SetActive(reached);
    if (barRoot) barRoot->SetActive(!done && !reached);
    // The cast comes before the division, as 3 / 5 in integers would be 0. A target of 0 skips the
    // division and gives a full bar.
    if (bar) bar->SetValue(target > 0 ? static_cast<float>(progress) / target : 1.0f);
    if (progressText) progressText->SetText(engine::Format("{0:n0} / {1:n0}", progress, target));
}

void CellViewDailyQuest::Load(const CellViewDailyQuestData& data) {
    data_ = data;
    view.Show(data.title, data.description, data.progress, data.target, data.rewards,
              data.isClaimed);
}

// The whole row is a button and calls this on any press, even when the claim button is hidden, so
// the row's state has to be tested here first.
void CellViewDailyQuest::ClaimReward() {
    if (!GameData::playerDailyQuests || data_.isClaimed || data_.progress < data_.target) return;
    auto& records = GameData::playerDailyQuests->items;
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&](const auto& q) { return q.type == data_.type; });
    // data_ is a copy made when the row was loaded, so the live record is tested again: it may
    // have been replaced or claimed since then.
    if (record == records.end() || record->isClaimed || record->progress < data_.target) return;
    data_.isClaimed = true;
    // The record is marked and saved before the event that leads to payment, so a second press on
    // the same row stops at the checks above and is not paid twice.
    record->isClaimed = true;
    GameData::playerDailyQuests->Save();
    // Redraws the row from its own data_, now marked claimed, so the claim button gives way to the
    // done label.
    Load(data_);
    // Nothing has been paid yet: HudDailyQuest::OnClaimReward takes the rewards from this row.
    framework::PostEvent<EventID::ClaimDailyQuestReward>(data_);
}

void CellViewAchievement::Load(const CellViewAchievementData& data) {
    data_ = data;
    view.Show(data.title, data.description, data.progress, data.target, data.rewards,
              data.isCompleted);
}

// Decides from the live record and the static milestone, not from data_, of which only the type is
// used. The claim is refused if there is no record, no milestone at claimTimes, or too little
// progress.
void CellViewAchievement::ClaimReward() {
    if (!GameData::playerAchievements || !GameData::staticAchievementData) return;
    PlayerAchievementData* record = GameData::playerAchievements->Find(data_.type);
    if (!record) return;
    const auto milestone =
        GameData::staticAchievementData->GetMilestone(data_.type, record->claimTimes);
    if (!milestone || record->progress < milestone->requirement) return;
    // Taken from the milestone found before the count goes up; the Load below moves data_ on to
    // the next one.
    RewardList rewards = milestone->rewards;
    // This moves the open milestone on: claimTimes 0 becomes 1, and the reloaded row then shows
    // milestones[1]. After the last milestone the row stays on it and is marked completed.
    record->claimTimes += 1;
    GameData::playerAchievements->Save();
    RewardUtils::Receive(rewards);
    ToastAndSound();
    Load(quest_rows::AchievementRow(data_.type));
    // The event carries the row as it stands after the claim, not the one just paid. The daily
    // event differs: it carries the claimed row with its rewards.
    framework::PostEvent<EventID::ClaimAchievementReward>(data_);
}

// rows_ has to be replaced before Reload, since the list takes its cell count and each cell's data
// from it.
void HudDailyQuest::Rebuild() {
    rows_ = quest_rows::DailyRows();
    if (list_) list_->Reload();
}

// The callbacks hold a Ref and test it before use, so a call that comes after this component is
// gone does nothing.
void HudDailyQuest::Start() {
    Ref<HudDailyQuest> self(this);
    framework::RegisterListener<EventID::ClaimDailyQuestReward>(
        *this, [self](const CellViewDailyQuestData& row) {
            if (self) self->OnClaimReward(row);
        });
    // The tracker makes the new day's quests on the same event: read them a frame later.
    framework::RegisterListener<EventID::NewDay>(*this, [self] {
        if (self) self->rebuildPending_ = true;
    });
}

// Carries out the rebuild that NewDay asked for. The flag is cleared first, and several requests
// before one Update lead to a single rebuild.
void HudDailyQuest::Update() {
    if (!rebuildPending_) return;
    rebuildPending_ = false;
    Rebuild();
    if (onChanged) onChanged();
}

// Runs after the cell has saved the claim, so the claimed quest is already in the count below. The
// complete-all row skips that count: with all the others claimed, its own claim would otherwise
// post CompleteAllDailyQuests again.
void HudDailyQuest::OnClaimReward(const CellViewDailyQuestData& row) {
    if (row.type != DailyQuestType::COMPLETE_ALL_QUEST && GameData::playerDailyQuests) {
        const auto& records = GameData::playerDailyQuests->items;
        const auto claimed = std::count_if(records.begin(), records.end(), [](const auto& q) {
            return q.isClaimed && q.type != DailyQuestType::COMPLETE_ALL_QUEST;
        });
        // The one record left over is the complete-all quest: with 5 records, the claim of the
        // fourth ordinary quest matches. The size is cast to signed before the subtraction, so an
        // empty list gives -1, which no count can equal.
        if (claimed == static_cast<std::ptrdiff_t>(records.size()) - 1) {
            // The complete-all quest counts it and writes it at once.
            framework::PostEvent<EventID::CompleteAllDailyQuests>();
            framework::AnalyticsHook::LogEvent("N_CompleteAllDailyQuests");
        }
    }
    // Comes after the event above, so the new rows already include what it changed in the
    // complete-all record.
    Rebuild();
    RewardList rewards = row.rewards;
    RewardUtils::Receive(rewards);
    ToastAndSound();
    if (onChanged) onChanged();
}

// Counts from the live records and not from rows_, so the number is right even if this list has
// not been rebuilt yet.
int HudDailyQuest::CalculateNotification() const {
    return GameData::playerDailyQuests ? GameData::playerDailyQuests->GetNumberReadyQuest() : 0;
}

// The component is added before the row is built, because Build attaches the press listener to it
// as owner. The cell has no data until BindCellView loads a row.
GameObject& HudDailyQuest::CreateCellView(Transform& parent) {
    ui::RectTransform& cell = ui::CreateUiObject(scene(), "CellViewDailyQuest", parent);
    auto& view = cell.gameObject().AddComponent<CellViewDailyQuest>();
    Ref<CellViewDailyQuest> self(view);
    view.view = QuestRowView::Build(scene(), view, [self] {
        if (self) self->ClaimReward();
    });
    return cell.gameObject();
}

// Cells are reused for other rows, so Load overwrites everything the cell showed before. The at()
// call throws on an index outside rows_.
void HudDailyQuest::BindCellView(GameObject& cell, int index) {
    if (auto* view = cell.GetComponent<CellViewDailyQuest>())
        view->Load(rows_.at(static_cast<size_t>(index)));
}

// Fetches the rows in sorted order again, so this is the point where a claimed achievement can
// change its place.
void HudAchievement::Rebuild() {
    rows_ = quest_rows::AchievementRows();
    if (list_) list_->Reload();
}

void HudAchievement::Start() {
    Ref<HudAchievement> self(this);
    framework::RegisterListener<EventID::ClaimAchievementReward>(
        *this, [self](const CellViewAchievementData& row) {
            if (self) self->OnClaimReward(row);
        });
}

// Pays nothing, as the cell has already done so. Only the matching row is replaced and the order
// is kept, so the list does not jump under the player after a claim.
void HudAchievement::OnClaimReward(const CellViewAchievementData& row) {
    for (CellViewAchievementData& shown : rows_)
        if (shown.type == row.type) shown = quest_rows::AchievementRow(row.type);
    if (list_) list_->RefreshVisible();
    if (onChanged) onChanged();
}

int HudAchievement::CalculateNotification() const {
    return GameData::playerAchievements ? GameData::playerAchievements->GetNumberReadyAchievement()
                                        : 0;
}

GameObject& HudAchievement::CreateCellView(Transform& parent) {
    ui::RectTransform& cell = ui::CreateUiObject(scene(), "CellViewAchievement", parent);
    auto& view = cell.gameObject().AddComponent<CellViewAchievement>();
    Ref<CellViewAchievement> self(view);
    view.view = QuestRowView::Build(scene(), view, [self] {
        if (self) self->ClaimReward();
    });
    return cell.gameObject();
}

void HudAchievement::BindCellView(GameObject& cell, int index) {
    if (auto* view = cell.GetComponent<CellViewAchievement>())
        view->Load(rows_.at(static_cast<size_t>(index)));
}

// Changes only the flag and the colour; the controller switches the pages.
// QuestsController::IsDailyTab reads this flag.
void QuestTab::SetSelected(bool selected) {
    selected_ = selected;
    if (background_) background_->SetColor(selected ? kTabOn : kTabOff);
}

void QuestTab::SetCount(int count) {
    if (badge_) badge_->SetCount(count);
}

// Assembles the screen under a root object and leaves it hidden until Show. The order matters: the
// list components come before the lists that use them as source, and the lists before the
// references stored in the controller.
QuestsController& QuestsController::Build(Scene& scene, Transform& parent) {
    ui::RectTransform& root = ui::CreateUiObject(scene, "Quest Screen", parent);
    root.Stretch();
    auto& controller = root.gameObject().AddComponent<QuestsController>();
    Ref<QuestsController> self(controller);
    auto& shade = ub::Panel(scene, root.transform(), "Panel", Color{0.04f, 0.06f, 0.1f, 0.92f});
    shade.SetBlocksInput(true);
    auto& card =
        ub::Picture(scene, shade.transform(), "Card", "Art/Menu/panel", {0.5f, 0.5f}, {1200, 660});
    card.SetPreserveAspect(false);
    card.SetRaycastTarget(true);
    Transform& c = card.transform();
    ub::Label(scene, c, "Title", "QUESTS", 40, {0.5f, 0}, {400, 56}, {0, 18});
    QuestTab& dailyTab = MakeTab(scene, c, "Tab Daily Quests", "DAILY QUESTS", {40, 84}, [self] {
        if (self) self->SwitchDailyQuest();
    });
    QuestTab& achievementTab =
        MakeTab(scene, c, "Tab Achievements", "ACHIEVEMENTS", {360, 84}, [self] {
            if (self) self->SwitchAchievement();
        });
    ub::TextButton(
        scene, c, "Back", "BACK", {1, 0}, {180, 64}, {-40, 84},
        [self] {
            if (self) self->Hide();
        },
        Color{0.45f, 0.5f, 0.58f, 1});

    // Both components sit on the root and not under the panel that Show and Hide switch, so hiding
    // the screen does not deactivate them and a NewDay rebuild can still run.
    auto& daily = root.gameObject().AddComponent<HudDailyQuest>();
    auto& achievements = root.gameObject().AddComponent<HudAchievement>();
    ui::RecyclingList& dailyList = MakeList(scene, c, "Daily Quest List", daily);
    ui::RecyclingList& achievementList = MakeList(scene, c, "Achievement List", achievements);
    daily.list_ = Ref<ui::RecyclingList>(dailyList);
    achievements.list_ = Ref<ui::RecyclingList>(achievementList);
    daily.onChanged = [self] {
        if (self) self->RefreshBadges();
    };
    // Copies the callback, so daily.onChanged has to be set before this line.
    achievements.onChanged = daily.onChanged;

    controller.panel_ = Ref<GameObject>(shade.gameObject());
    controller.dailyPage_ = Ref<GameObject>(dailyList.gameObject());
    controller.achievementPage_ = Ref<GameObject>(achievementList.gameObject());
    controller.daily_ = Ref<HudDailyQuest>(daily);
    controller.achievements_ = Ref<HudAchievement>(achievements);
    controller.dailyTab_ = Ref<QuestTab>(dailyTab);
    controller.achievementTab_ = Ref<QuestTab>(achievementTab);
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    // Focus starts on the daily tab, the one Show selects. The back action calls the same Hide as
    // the back button.
    scope.SetDefault(dailyTab.button_.Get());
    scope.SetBackAction([self] {
        if (self) self->Hide();
    });
    shade.gameObject().SetActive(false);
    return controller;
}

// Static and read straight from the records, so a caller needs no screen: 2 ready quests and 1
// ready achievement give 3. A record set that is not loaded counts as 0.
int QuestsController::CheckNotification() {
    const int daily =
        GameData::playerDailyQuests ? GameData::playerDailyQuests->GetNumberReadyQuest() : 0;
    const int achievements = GameData::playerAchievements
                                 ? GameData::playerAchievements->GetNumberReadyAchievement()
                                 : 0;
    return daily + achievements;
}

// Opens on the daily tab whichever tab was last in use. The switch also rebuilds the rows and
// refreshes the badges.
void QuestsController::Show() {
    if (panel_) panel_->SetActive(true);
    SwitchDailyQuest();
}

void QuestsController::Hide() {
    // Read before the panel is switched off, so that a Hide on a closed screen calls neither
    // callback.
    const bool wasShown = IsShown();
    if (panel_) panel_->SetActive(false);
    if (!wasShown) return;
    if (onNotificationChanged) onNotificationChanged();
    if (onClose) onClose();
}

bool QuestsController::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

// Rebuilds on every switch, so the page shows the records as they are now and not as they were
// when last open.
void QuestsController::SwitchDailyQuest() {
    if (dailyPage_) dailyPage_->SetActive(true);
    if (achievementPage_) achievementPage_->SetActive(false);
    if (daily_) daily_->Rebuild();
    if (dailyTab_) dailyTab_->SetSelected(true);
    if (achievementTab_) achievementTab_->SetSelected(false);
    RefreshBadges();
}

void QuestsController::SwitchAchievement() {
    // The tab's button plays the click.
    if (GameData::isShowingTutorial) framework::PostEvent<EventID::SubStepClickAchievement>();
    if (dailyPage_) dailyPage_->SetActive(false);
    if (achievementPage_) achievementPage_->SetActive(true);
    if (achievements_) achievements_->Rebuild();
    if (dailyTab_) dailyTab_->SetSelected(false);
    if (achievementTab_) achievementTab_->SetSelected(true);
    RefreshBadges();
}

// Also runs on each tab switch and after a new day's rebuild, so onNotificationChanged may be
// called when the numbers are unchanged.
void QuestsController::RefreshBadges() {
    if (dailyTab_ && daily_) dailyTab_->SetCount(daily_->CalculateNotification());
    if (achievementTab_ && achievements_)
        achievementTab_->SetCount(achievements_->CalculateNotification());
    if (onNotificationChanged) onNotificationChanged();
}
