/*
 * Shows the weekly tournament: the player's rank, the price of the next entry, the board, the rank
 * rewards and the time left. Build lays out the screen once and Show refreshes it from local data
 * before asking the service for the board, whose reply fills the rows and the standing. Rewards
 * and the week's rollover wait for the service's answer; the claim flags in the profile are a
 * local copy of it. A claim posts an event, through which the screen updates its badge and cells.
 * Every service callback holds a Ref and tests it, since the screen may be gone by then.
 */
#include "meta/tournament/hud_tournament_ranking.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>

#include "data/game_data.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/instant_loading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"
#include "online/master_info.h"
#include "online/player_session.h"
#include "online/tournament/tournament_service.h"
#include "online_common/week.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

const Color kTabOn = Color::FromRgba8(255, 196, 64), kTabOff = Color::FromRgba8(120, 132, 150);
const Color kGold = Color::FromRgba8(255, 214, 92);
constexpr const char* kRankIconFolder = "Sprites/Tournament Rank Icon/";
constexpr const char* kOfflineClaim = "Offline: the reward waits until the server can be reached";
constexpr const char* kAlreadyClaimed = "This reward was already claimed this week";

void PlayClick() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
}

// Maps a rank to its claim flag in the profile. The result is null without a profile and for
// Ducky, which has no reward to claim, so callers test it unless they have ruled out both cases.
Brindle::Sdk::PrefsHelper::BoolProfileData* ClaimFlag(TournamentRank rank) {
    UserProfile* p = ProfileManager::UserProfile();
    if (!p) return nullptr;
    switch (rank) {
        case TournamentRank::Bronze:
            return &p->isClaimedRank1;
        case TournamentRank::Silver:
            return &p->isClaimedRank2;
        case TournamentRank::Gold:
            return &p->isClaimedRank3;
        case TournamentRank::Platinum:
            return &p->isClaimedRank4;
        case TournamentRank::Diamond:
            return &p->isClaimedRank5;
        case TournamentRank::Legend:
            return &p->isClaimedRank6;
        case TournamentRank::Ducky:
            break;
    }
    return nullptr;
}

// Callers must cope with an empty result: there may be no table, and FillInformation also asks for
// the rank after the current one.
std::optional<StaticTournamentRankData> RankRow(int32_t rank) {
    if (!GameData::staticTournamentRankData) return std::nullopt;
    return GameData::staticTournamentRankData->GetData(rank);
}

int32_t EntriesToday() {
    const UserProfile* p = ProfileManager::UserProfile();
    return p ? p->countPlayTournament.data() : 0;
}

// Prefers the service's clock, so that a wrong clock on the device does not shift the week.
// Without it the local clock is used, cut to whole seconds.
std::chrono::sys_seconds ServiceNow() {
    if (auto* info = online::MasterInfo::Instance()) return info->GetCurrentDateTime();
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

ui::Text& PlainLabel(Scene& scene, Transform& parent, std::string name, float size, Vec2 anchor,
                     Vec2 box, Vec2 position, ui::TextAnchor align) {
    ui::Text& text =
        ub::Label(scene, parent, std::move(name), "", size, anchor, box, position, align);
    // With rich text off, markup typed into a name appears as plain characters.
    text.SetRichText(false);
    return text;
}

}  // namespace

// ---- CellViewTournamentRank ----

CellViewTournamentRank& CellViewTournamentRank::Create(Scene& scene, Transform& cell) {
    auto& view = cell.gameObject().AddComponent<CellViewTournamentRank>();
    cell.gameObject().AddComponent<ui::Image>("Art/Ui/row");
    using A = ui::TextAnchor;
    view.position_ = Ref<ui::Text>(
        ub::Label(scene, cell, "Position", "", 30, {0, 0.5f}, {70, 50}, {8, 0}, A::MiddleCenter));
    view.rankIcon_ =
        Ref<ui::Image>(ub::Picture(scene, cell, "Rank Icon", "", {0, 0.5f}, {52, 52}, {84, 0}));
    view.label_ = Ref<ui::Text>(
        ub::Label(scene, cell, "Label", "", 18, {0, 0}, {300, 24}, {150, 6}, A::MiddleLeft));
    view.label_->SetColor(kGold);
    // Other players' names are shown as they are, never read as colour tags.
    view.name_ = Ref<ui::Text>(
        PlainLabel(scene, cell, "Name", 26, {0, 0.5f}, {300, 32}, {150, 0}, A::MiddleLeft));
    view.rankName_ = Ref<ui::Text>(
        ub::Label(scene, cell, "Rank Name", "", 18, {0, 1}, {200, 24}, {150, -4}, A::MiddleLeft));
    view.gun_ = Ref<ui::Image>(ub::Picture(scene, cell, "Gun", "", {0, 0.5f}, {110, 46}, {470, 0}));
    view.score_ = Ref<ui::Text>(
        ub::Label(scene, cell, "Score", "", 28, {1, 0.5f}, {200, 40}, {-16, 0}, A::MiddleRight));
    return view;
}

// Cells are recycled between rows, so every field is set on each call, and the optional labels are
// switched off as well as on. Otherwise a row would keep leftovers of the one shown before.
void CellViewTournamentRank::Load(const CellViewTournamentRankData& data) {
    data_ = data;
    const bool top = data.indexRank < kTopRows;
    // indexRank counts from zero: the leader has 0 and is shown as 1.
    position_->SetText(std::to_string(data.indexRank + 1));
    position_->SetFontSize(top ? 34 : 26);
    label_->SetText(data.positionLabel);
    label_->gameObject().SetActive(!data.positionLabel.empty());
    name_->SetText(data.playerName);
    rankName_->SetText(ToUpperInvariant(data.rankName));
    rankName_->gameObject().SetActive(top);
    rankIcon_->SetDrawable(data.rankIcon);
    gun_->SetDrawable(data.gunIcon);
    score_->SetText(Format("{0:n0}", data.score));
}

// ---- CellViewRankReward ----

CellViewRankReward& CellViewRankReward::Create(Scene& scene, Transform& parent, TournamentRank rank,
                                               Vec2 position) {
    auto& card = ub::Picture(scene, parent, "Rank " + std::to_string(static_cast<int>(rank)),
                             "Art/Ui/panel", {0, 0}, {kWidth, kHeight}, position);
    card.SetPreserveAspect(false);
    Transform& t = card.transform();
    auto& cell = card.gameObject().AddComponent<CellViewRankReward>();
    // Everything the cell does later, from its flag to its claim request, depends on this value,
    // so it is set before any Load or Claim.
    cell.rankType = rank;
    cell.icon_ = Ref<ui::Image>(ub::Picture(scene, t, "Icon", "", {0.5f, 0}, {96, 96}, {0, 10}));
    cell.name_ = Ref<ui::Text>(ub::Label(scene, t, "Name", "", 24, {0.5f, 0}, {150, 30}, {0, 110}));
    cell.threshold_ = Ref<ui::Text>(
        ub::Label(scene, t, "Threshold", "", 16, {0.5f, 0}, {kWidth - 6, 24}, {0, 140}));
    ui::RectTransform& rewards = ui::CreateUiObject(scene, "Rewards", t);
    rewards.Place({0.5f, 0}, {kWidth, 160}, {0, 166});
    // The tiles are made once and Load shows as many as the rank needs. Rewards beyond
    // kRewardSlots are not drawn, but Pay still grants them, as it works from the service's list.
    for (int i = 0; i < kRewardSlots; ++i) {
        RewardCell reward =
            RewardCell::Create(scene, rewards.transform(), "Reward " + std::to_string(i), {0, 0});
        reward.root->transform().SetLocalScale({0.5f, 0.5f});
        cell.rewards_.push_back(reward);
    }
    Ref<CellViewRankReward> self(cell);
    auto& claim = ub::TextButton(
        scene, t, "Claim", "CLAIM", {0.5f, 1}, {130, 50}, {0, -12},
        [self] {
            if (self) self->Claim();
        },
        Color::FromRgba8(90, 200, 90));
    cell.claim_ = Ref<ui::Button>(claim);
    auto& achieved = ub::Label(scene, t, "Achieved", "CLAIMED", 22, {0.5f, 1}, {150, 50}, {0, -12});
    achieved.SetColor(kGold);
    // Kept as a GameObject because Load only switches it on and off; it shares its place with the
    // claim button.
    cell.labelAchieved_ = Ref<GameObject>(achieved.gameObject());
    return cell;
}

bool CellViewRankReward::IsClaimed() const {
    const auto* flag = ClaimFlag(rankType);
    return flag && flag->data();
}

// Ranks are cumulative: a score that reaches Gold also makes Silver and Bronze claimable, each
// until its own flag is set. The comparison relies on the enum values rising with the rank.
bool CellViewRankReward::IsAvailableClaim() const {
    const auto* flag = ClaimFlag(rankType);
    if (!flag || flag->data()) return false;
    return tournament_rows::CurrentRank(GameData::playerTournamentData.score) >= rankType;
}

bool CellViewRankReward::IsAchievedShown() const {
    return labelAchieved_ && labelAchieved_->ActiveSelf();
}

// Redraws the whole card from the rank table, the score and the claim flag, so it can be called
// whenever one of them changes. A missing table row leaves the name, threshold and rewards blank.
void CellViewRankReward::Load() {
    const int32_t rank = static_cast<int32_t>(rankType);
    const auto row = RankRow(rank);
    icon_->SetDrawable(kRankIconFolder + std::to_string(rank));
    name_->SetText(row ? ToUpperInvariant(row->rankName) : std::string());
    // A rank that starts below one point shows no threshold.
    threshold_->SetText(row && row->score >= 1 ? Format("Score: {0:n0}", row->score) : "");
    const RewardList shown = row ? row->rewards : RewardList{};
    // Two columns of half-size tiles.
    for (size_t i = 0; i < rewards_.size(); ++i) {
        const bool used = i < shown.size();
        rewards_[i].root->SetActive(used);
        if (!used) continue;
        rewards_[i].SetInformation(shown[i]);
        // Even slots go left and odd slots right, with a new line after every two: slot 0 lies at
        // (-36, 0) and slot 3 at (36, 76).
        if (auto* rect = rewards_[i].root->GetComponent<ui::RectTransform>())
            rect->SetAnchoredPosition(
                {(i % 2 == 0 ? -36.f : 36.f), 76.f * static_cast<float>(i / 2)});
    }
    const bool reached =
        tournament_rows::CurrentRank(GameData::playerTournamentData.score) >= rankType;
    const bool claimed = IsClaimed();
    // The button and the label never show together, as one needs the flag unset and the other
    // needs it set. A rank not yet reached and unclaimed shows neither, and Ducky never does.
    claim_->gameObject().SetActive(rankType != TournamentRank::Ducky && reached && !claimed);
    labelAchieved_->SetActive(rankType != TournamentRank::Ducky && claimed);
}

// Asks the service to pay this rank. Nothing is granted or marked before the reply, so a failed
// call leaves the reward claimable.
void CellViewRankReward::Claim() {
    // claiming_ blocks a second request while one is under way, for instance on a double click.
    if (claiming_ || !IsAvailableClaim()) return;
    auto* service = online::TournamentService::Instance();
    Popup* popup = Popup::Instance();
    if (!service || !online::PlayerSession::Current()) {
        if (popup) popup->ShowToastMessage(kOfflineClaim, framework::ToastLength::Long);
        return;
    }
    // The services pay each rank once a week; the flag only mirrors their word.
    claiming_ = true;
    if (auto* loading = framework::InstantLoading::Instance()) loading->Show();
    Ref<CellViewRankReward> self(this);
    service->Client().ClaimRank(
        static_cast<int32_t>(rankType), [self](const online::CallReply<online::RankClaim>& reply) {
            // Hidden before the cell is tested, or the loading overlay would stay up if the cell
            // was destroyed during the call.
            if (auto* loading = framework::InstantLoading::Instance()) loading->Hide();
            CellViewRankReward* cell = self.Get();
            if (!cell) return;
            cell->claiming_ = false;
            Popup* popup = Popup::Instance();
            // The service has paid this rank before although the local flag was unset. Only the
            // flag is brought into line; nothing is granted again.
            if (reply.status.error == "already_claimed") {
                cell->MarkClaimed();
                if (popup) popup->ShowToastMessage(kAlreadyClaimed);
                return;
            }
            if (!reply.status.Ok()) {
                // A refusal carries the service's own explanation; any other failure is presented
                // as being offline.
                if (popup)
                    popup->ShowToastMessage(reply.status.outcome == online::CallOutcome::Refused
                                                ? reply.status.message
                                                : std::string(kOfflineClaim),
                                            framework::ToastLength::Long);
                return;
            }
            // The value is read only past the Ok test, as a failed reply need not hold one.
            cell->Pay(reply.value->rewards);
        });
}

// Records the claim, redraws this card and then tells the rest of the program. Used both after a
// payment and when the service reports an earlier one.
void CellViewRankReward::MarkClaimed() {
    if (auto* flag = ClaimFlag(rankType)) {
        flag->Set(true);
        // A failed save is only logged: the flag stays set in memory, and should it be lost, the
        // service answers the next claim with already_claimed.
        if (!ProfileManager::SaveAll()) spdlog::warn("Tournament: the claim could not be flushed");
    }
    Load();
    // Posted after the flag is set, because the ranking screen recounts the unclaimed rewards when
    // it hears this.
    framework::PostEvent<EventID::ClaimTournamentRankReward>(rankType);
}

// Grants what the service says it paid, not what the local rank table promises, so the two may
// differ without harm to the balance.
void CellViewRankReward::Pay(const std::vector<online::TournamentReward>& paid) {
    RewardList rewards;
    for (const auto& reward : paid)
        rewards.push_back({static_cast<RewardType>(reward.type), reward.value});
    MarkClaimed();
    // Receive gets its own copy, so the popup shows the list as the service sent it whatever
    // Receive does to its argument.
    RewardList granted = rewards;
    RewardUtils::Receive(granted);
    if (Popup* popup = Popup::Instance()) popup->ShowReward(rewards);
    const auto row = RankRow(static_cast<int32_t>(rankType));
    framework::AnalyticsHook::LogEvent("N_ClaimRankReward", {row ? row->rankName : ""});
}

// ---- HudTournamentRanking ----

HudTournamentRanking& HudTournamentRanking::Build(Scene& scene, Transform& parent) {
    // Builds every part hidden or empty; the texts come from Show and the methods it calls. Most
    // later methods use these references without a null test, so they need a screen made here.
    ui::RectTransform& root = ui::CreateUiObject(scene, "Tournament Screen", parent);
    root.Stretch();
    auto& hud = root.gameObject().AddComponent<HudTournamentRanking>();
    Ref<HudTournamentRanking> self(hud);
    // Turns a member function into a button callback that first checks that the screen still
    // exists.
    auto call = [self](void (HudTournamentRanking::*what)()) {
        return [self, what] {
            if (self) (self.Get()->*what)();
        };
    };
    Transform& r = root.transform();
    using A = ui::TextAnchor;

    ub::TextButton(
        scene, r, "Back", "BACK", {0, 0}, {130, 56}, {24, 12},
        [self] {
            if (self) self->Close();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    auto& rankTab = ub::TextButton(scene, r, "Rank Tab", "RANKING", {0, 0}, {210, 56}, {170, 12},
                                   call(&HudTournamentRanking::SwitchTabRank), kTabOn);
    auto& rewardTab =
        ub::TextButton(scene, r, "Reward Tab", "REWARDS", {0, 0}, {210, 56}, {392, 12},
                       call(&HudTournamentRanking::SwitchTabReward), kTabOff);
    hud.rankTab_ = Ref<ui::Button>(rankTab);
    hud.rewardTab_ = Ref<ui::Button>(rewardTab);
    auto& badge = ub::Picture(scene, rewardTab.transform(), "Badge", "Art/Ui/badge", {1, 0},
                              {38, 38}, {8, -10});
    ub::Label(scene, badge.transform(), "Count", "!", 20, {0.5f, 0.5f}, {38, 38});
    hud.badge_ = Ref<GameObject>(badge.gameObject());
    hud.time_ = Ref<ui::Text>(
        ub::Label(scene, r, "Time", "", 24, {1, 0}, {440, 30}, {-24, 8}, A::MiddleRight));
    hud.week_ = Ref<ui::Text>(
        ub::Label(scene, r, "Week", "", 20, {1, 0}, {440, 28}, {-24, 40}, A::MiddleRight));

    // The rank tab.
    ui::RectTransform& rankPage = ui::CreateUiObject(scene, "Rank Page", r);
    rankPage.Stretch(0, 80, 0, 0);
    hud.rankPage_ = Ref<GameObject>(rankPage.gameObject());
    Transform& rp = rankPage.transform();
    auto& card = ub::Picture(scene, rp, "Me", "Art/Ui/panel", {0, 0}, {380, 540}, {24, 0});
    card.SetPreserveAspect(false);
    Transform& c = card.transform();
    hud.rankIcon_ =
        Ref<ui::Image>(ub::Picture(scene, c, "Rank Icon", "", {0.5f, 0}, {130, 130}, {0, 14}));
    hud.rankName_ =
        Ref<ui::Text>(ub::Label(scene, c, "Rank Name", "", 32, {0.5f, 0}, {340, 40}, {0, 146}));
    auto& track = ub::Picture(scene, c, "Bar", "Art/Ui/bar_track", {0.5f, 0}, {320, 28}, {0, 194});
    track.SetPreserveAspect(false);
    ui::RectTransform& fillNode = ui::CreateUiObject(scene, "Fill", track.transform());
    fillNode.Stretch(3, 3, 3, 3);
    auto& fill = fillNode.gameObject().AddComponent<ui::Image>("Art/Ui/bar_fill");
    auto& bar = fillNode.gameObject().AddComponent<ui::ProgressBar>();
    bar.SetFillImage(&fill);
    hud.bar_ = Ref<ui::ProgressBar>(bar);
    hud.progress_ = Ref<ui::Text>(
        ub::Label(scene, track.transform(), "Progress", "", 20, {0.5f, 0.5f}, {320, 28}));
    hud.position_ =
        Ref<ui::Text>(ub::Label(scene, c, "Position", "", 22, {0.5f, 0}, {340, 30}, {0, 232}));
    // The ticket and gem lines occupy the same spot; FillInformation shows at most one of them.
    auto& tickets = ub::Label(scene, c, "Ticket Group", "", 24, {0.5f, 0}, {340, 36}, {0, 300});
    hud.ticketText_ = Ref<ui::Text>(tickets);
    hud.ticketGroup_ = Ref<GameObject>(tickets.gameObject());
    auto& gems = ub::Label(scene, c, "Gem Group", "", 24, {0.5f, 0}, {340, 36}, {0, 300});
    hud.gemText_ = Ref<ui::Text>(gems);
    hud.gemGroup_ = Ref<GameObject>(gems.gameObject());
    hud.play_ = Ref<ui::Button>(ub::TextButton(scene, c, "Play", "PLAY", {0.5f, 0}, {240, 70},
                                               {0, 350}, call(&HudTournamentRanking::Challenge),
                                               Color::FromRgba8(200, 70, 60)));
    hud.entries_ =
        Ref<ui::Text>(ub::Label(scene, c, "Entries Today", "", 20, {0.5f, 0}, {360, 28}, {0, 432}));

    ui::RectTransform& listNode = ui::CreateUiObject(scene, "Board", rp);
    listNode.Place({0, 0}, {820, 470}, {430, 0});
    auto& list = listNode.gameObject().AddComponent<ui::RecyclingList>();
    list.SetSpacing(4);
    // The list asks this screen for row heights, new cells and their contents through
    // GetCellViewSize, CreateCellView and BindCellView.
    list.SetDataSource(hud);
    hud.list_ = Ref<ui::RecyclingList>(list);
    hud.status_ = Ref<ui::Text>(
        ub::Label(scene, rp, "Status", "", 22, {0, 0}, {600, 44}, {430, 480}, A::MiddleLeft));
    auto& retry = ub::TextButton(scene, rp, "Retry", "RETRY", {0, 0}, {170, 50}, {1080, 478},
                                 call(&HudTournamentRanking::RefreshBoard), kTabOn);
    hud.retry_ = Ref<ui::Button>(retry);
    // ShowStatus brings the button up when a board request has failed.
    retry.gameObject().SetActive(false);

    // The reward tab: one cell per rank.
    ui::RectTransform& rewardPage = ui::CreateUiObject(scene, "Reward Page", r);
    rewardPage.Stretch(0, 80, 0, 0);
    hud.rewardPage_ = Ref<GameObject>(rewardPage.gameObject());
    // Starts at zero, unlike the loops over claim flags, so the lowest rank gets a card too. Each
    // card is placed one card width plus 12 to the right of the one before.
    for (int rank = 0; rank <= static_cast<int>(TournamentRank::Legend); ++rank)
        hud.cells_.emplace_back(CellViewRankReward::Create(
            scene, rewardPage.transform(), static_cast<TournamentRank>(rank),
            {24 + static_cast<float>(rank) * (CellViewRankReward::kWidth + 12), 20}));
    rewardPage.gameObject().SetActive(false);
    return hud;
}

void HudTournamentRanking::Awake() {
    instance_ = Ref<HudTournamentRanking>(this);
    Ref<HudTournamentRanking> self(this);
    // Posted by MarkClaimed. The badge is updated here, and the owner's callback lets a badge
    // outside this screen follow.
    framework::RegisterListener<EventID::ClaimTournamentRankReward>(*this, [self](TournamentRank) {
        if (!self) return;
        self->CheckNotification();
        if (self->onNotificationChanged) self->onNotificationChanged();
    });
    // A name or picture that arrives late needs only the rows on screen redrawn; the others are
    // bound when they scroll into view.
    framework::RegisterListener<EventID::GetFacebookNameDone>(*this, [self] {
        if (self && self->list_) self->list_->RefreshVisible();
    });
    framework::RegisterListener<EventID::GetFacebookAvatarDone>(*this, [self] {
        if (self && self->list_) self->list_->RefreshVisible();
    });
}

void HudTournamentRanking::OnDestroy() {
    // Clears the pointer only if it still refers to this screen, so that a newer screen which has
    // registered itself is kept.
    if (instance_.Get() == this) instance_ = {};
}

// Fills everything that local data can answer first, so the screen is complete while the board
// loads. A result not yet sent is retried before the board is requested, to give it a chance to be
// counted.
void HudTournamentRanking::Show() {
    SwitchTabRank();
    CheckTimeRemaining();
    CheckNotification();
    FillInformation();
    if (auto* service = online::TournamentService::Instance()) service->RetryUnsentResult();
    RefreshBoard();
}

// Stops the countdown but hides nothing itself; taking the screen away is left to onClose.
void HudTournamentRanking::Close() {
    counting_ = false;
    if (onClose) onClose();
}

bool HudTournamentRanking::IsRankTab() const {
    return rankPage_ && rankPage_->ActiveSelf();
}

void HudTournamentRanking::SwitchTabRank() {
    rankPage_->SetActive(true);
    rewardPage_->SetActive(false);
    rankTab_->GetComponent<ui::Image>()->SetColor(kTabOn);
    rewardTab_->GetComponent<ui::Image>()->SetColor(kTabOff);
}

void HudTournamentRanking::SwitchTabReward() {
    rankPage_->SetActive(false);
    rewardPage_->SetActive(true);
    rankTab_->GetComponent<ui::Image>()->SetColor(kTabOff);
    rewardTab_->GetComponent<ui::Image>()->SetColor(kTabOn);
    // The score may have changed since the cards were last drawn, so they are reloaded each time
    // the tab opens.
    for (const auto& cell : cells_)
        if (cell) cell->Load();
}

// Applies the same rule as IsAvailableClaim but straight from the profile and the score, without
// needing any cards. With no profile there are no flags and the count is zero.
int HudTournamentRanking::GetUnclaimRankRewards() {
    int count = 0;
    for (int rank = 1; rank <= static_cast<int>(TournamentRank::Legend); ++rank) {
        const auto* flag = ClaimFlag(static_cast<TournamentRank>(rank));
        if (flag && !flag->data() &&
            tournament_rows::CurrentRank(GameData::playerTournamentData.score) >=
                static_cast<TournamentRank>(rank))
            ++count;
    }
    return count;
}

bool HudTournamentRanking::IsBadgeShown() const {
    return badge_ && badge_->ActiveSelf();
}

// Updates the cards together with the badge, so that a visible reward tab agrees with it.
void HudTournamentRanking::CheckNotification() {
    if (badge_) badge_->SetActive(GetUnclaimRankRewards() > 0);
    for (const auto& cell : cells_)
        if (cell) cell->Load();
}

// Works out what the next entry costs and draws the player's card. It also sets priceChallenge,
// which Challenge relies on, so it has to run again whenever entries, tickets or gems change.
void HudTournamentRanking::FillInformation() {
    const int32_t n = EntriesToday();
    auto& purse = GameData::playerResources;
    const int32_t gems = purse ? purse->gem : 0;
    // With no ticket left and fewer entries than the free allowance, tickets are granted here.
    // This has to precede the reading of the ticket count below, or the new tickets would show
    // only at the next refresh.
    if (n < kDailyLimit && purse && purse->tournamentTicket <= 0 && n < kFreeEntriesPerDay)
        purse->ReceiveTournamentTicket(kFreeEntriesPerDay);
    const int32_t tickets = purse ? purse->tournamentTicket : 0;
    // Both lines go off first, so at the daily limit neither shows and PriceText is empty.
    ticketGroup_->SetActive(false);
    gemGroup_->SetActive(false);
    if (n >= kDailyLimit) {
        play_->SetInteractable(false);
    } else {
        play_->SetInteractable(true);
        if (tickets > 0) {
            // A zero price lets the gem test in Challenge pass whatever the balance.
            priceChallenge = 0;
            ticketGroup_->SetActive(true);
            ticketText_->SetText(Format("FREE ENTRY  x{0}", tickets));
        } else {
            // n counts the entries already played: the third of the day (n is 2) costs 75 gems,
            // the fourth 150, and any other count 300.
            priceChallenge = n == 2 ? 75 : n == 3 ? 150 : 300;
            gemGroup_->SetActive(true);
            gemText_->SetText(Format("ENTRY: {0:n0} GEMS", priceChallenge));
            gemText_->SetColor(gems < priceChallenge ? sv::colorNotEnoughMoney : Color::White());
        }
    }

    const int32_t score = GameData::playerTournamentData.score;
    const int32_t rank = static_cast<int32_t>(tournament_rows::CurrentRank(score));
    const auto current = RankRow(rank);
    const auto next = RankRow(rank + 1);
    rankIcon_->SetDrawable(kRankIconFolder + std::to_string(rank));
    rankName_->SetText(current ? ToUpperInvariant(current->rankName) : std::string());
    // The bar covers only the stretch between two ranks, while the text gives the whole score.
    // With thresholds of 1000 and 3000, a score of 1500 fills a quarter and reads "1500/3000".
    if (next && current) {
        const float span = static_cast<float>(next->score - current->score);
        // Two ranks with equal thresholds would divide by zero, so the bar is simply full; the
        // clamp keeps any other score inside the bar.
        bar_->SetValue(span > 0
                           ? std::clamp(static_cast<float>(score - current->score) / span, 0.f, 1.f)
                           : 1.f);
        progress_->SetText(Format("{0}/{1}", score, next->score));
    } else {
        // With no next rank to work towards, the bar is full and the score stands alone.
        bar_->SetValue(1);
        progress_->SetText(std::to_string(score));
    }
    const auto* service = online::TournamentService::Instance();
    const auto position = service ? service->Position() : std::nullopt;
    // The position counts from zero, hence the + 1. It is empty until a board or standing reply
    // has supplied one.
    position_->SetText(position ? Format("WEEK POSITION: #{0:n0}", *position + 1)
                                : std::string("NOT ON THE BOARD YET"));
    // Capped so that a count above the limit does not read as more entries than allowed.
    entries_->SetText(Format("ENTRIES TODAY: {0}/{1}", std::min(n, kDailyLimit), kDailyLimit));
}

// Checks limit and price again at the moment of the click, using the price last worked out by
// FillInformation.
void HudTournamentRanking::Challenge() {
    PlayClick();
    const int32_t n = EntriesToday();
    Popup* popup = Popup::Instance();
    if (n >= kDailyLimit) {
        if (popup) popup->Show(kLimitText, "NOTICE", framework::PopupType::Ok);
        return;
    }
    const int32_t gems = GameData::playerResources ? GameData::playerResources->gem : 0;
    if (gems < priceChallenge) {
        if (popup) popup->ShowToastMessage("not enough gems");
        return;
    }
    // Takes neither gems nor a ticket here; the price travels with the event to whoever starts the
    // match.
    framework::PostEvent<EventID::ClickStartTournament>(priceChallenge);
}

void HudTournamentRanking::ShowStatus(const std::string& text, bool retry) {
    status_->SetText(text);
    retry_->gameObject().SetActive(retry);
}

// Requests the board and moves state_ from Loading to Shown or Offline. Both failure paths leave
// the Retry button visible, which leads back here.
void HudTournamentRanking::RefreshBoard() {
    auto* service = online::TournamentService::Instance();
    if (!service || !online::PlayerSession::Current()) {
        state_ = BoardState::Offline;
        ShowStatus("OFFLINE: THE WEEK'S BOARD CANNOT BE REACHED", true);
        return;
    }
    // A second call while one is under way is dropped, which also keeps the loading overlay's Show
    // and Hide in pairs.
    if (state_ == BoardState::Loading) return;
    state_ = BoardState::Loading;
    ShowStatus("LOADING THE WEEK'S BOARD…", false);
    if (auto* loading = framework::InstantLoading::Instance()) loading->Show();
    Ref<HudTournamentRanking> self(this);
    service->Client().FetchBoard(
        kBoardRows, [self](const online::CallReply<online::TournamentBoard>& reply) {
            // Comes before the test of the screen, so the overlay goes away even if the screen has
            // been destroyed.
            if (auto* loading = framework::InstantLoading::Instance()) loading->Hide();
            HudTournamentRanking* hud = self.Get();
            if (!hud) return;
            if (!reply.status.Ok()) {
                hud->state_ = BoardState::Offline;
                // Tells a missing connection from an answer that could not be used; both count as
                // Offline for state_.
                hud->ShowStatus(reply.status.outcome == online::CallOutcome::Offline
                                    ? "OFFLINE: THE WEEK'S BOARD CANNOT BE REACHED"
                                    : "THE WEEK'S BOARD COULD NOT BE READ",
                                true);
                if (Popup* popup = Popup::Instance())
                    popup->ShowToastMessage(kFetchFailed, framework::ToastLength::Long);
                return;
            }
            const online::TournamentBoard& board = *reply.value;
            // The board arrives highest first; Open takes the ascending list.
            std::vector<TournamentData> entries;
            // Walks the rows backwards: scores 900, 500, 100 arrive and 100, 500, 900 are handed
            // on. Scores are 64-bit on the wire, so one above INT32_MAX is capped instead of
            // wrapping to a negative number.
            for (auto it = board.rows.rbegin(); it != board.rows.rend(); ++it)
                entries.push_back({it->id, it->name,
                                   static_cast<int32_t>(std::min<int64_t>(it->score, INT32_MAX)),
                                   it->primaryGun, false});
            // The standing is stored before FillInformation runs below, since that reads the
            // position back from the service. A board without a score of the player's own leaves
            // the old standing alone.
            if (auto* service = online::TournamentService::Instance(); service && board.myScore)
                service->SetStanding(*board.myScore, board.myPosition);
            hud->state_ = BoardState::Shown;
            hud->Open(entries);
            hud->ShowStatus(entries.empty() ? "NO SCORES YET THIS WEEK: PLAY TO BE THE FIRST" : "",
                            false);
            // Repeated after Show because the reply may have brought a new score and position, and
            // with them a new rank to claim.
            hud->FillInformation();
            hud->CheckNotification();
        });
}

void HudTournamentRanking::Open(const std::vector<TournamentData>& entries) {
    // Expects ascending entries. The rows must be replaced before Reload, which makes the list ask
    // for them again.
    rows_ = tournament_rows::Build(entries);
    if (list_) list_->Reload();
}

// Uses the same kTopRows limit as CellViewTournamentRank::Load, so the rows with the larger type
// are also the ones with the extra height.
float HudTournamentRanking::GetCellViewSize(int index) {
    return index < CellViewTournamentRank::kTopRows ? CellViewTournamentRank::kTopHeight
                                                    : CellViewTournamentRank::kRowHeight;
}

GameObject& HudTournamentRanking::CreateCellView(Transform& parent) {
    // Makes an empty cell without knowing its row; BindCellView fills it, and fills it again each
    // time it is reused.
    ui::RectTransform& cell = ui::CreateUiObject(scene(), "Row", parent);
    CellViewTournamentRank::Create(scene(), cell.transform());
    return cell.gameObject();
}

void HudTournamentRanking::BindCellView(GameObject& cell, int index) {
    // An index outside the current rows is ignored, leaving the cell as it was.
    if (auto* view = cell.GetComponent<CellViewTournamentRank>())
        if (index >= 0 && index < static_cast<int>(rows_.size())) view->Load(rows_[index]);
}

// Compares the week stored in the profile with the service's. A different week resets the weekly
// state, and if an earlier week was on record its prize is then claimed. Without a session nothing
// is touched.
void HudTournamentRanking::CheckWeek() {
    auto* service = online::TournamentService::Instance();
    if (!service || !online::PlayerSession::Current()) {
        spdlog::info("Tournament: not signed in; the week is checked later");
        return;
    }
    // Without this guard, two overlapping replies could both see the old week and claim it twice.
    if (checkingWeek_) return;
    checkingWeek_ = true;
    Ref<HudTournamentRanking> self(this);
    service->Client().FetchStanding(
        [self](const online::CallReply<online::TournamentStanding>& reply) {
            HudTournamentRanking* hud = self.Get();
            if (!hud) return;
            // Released before any of the early returns, so that a failed check can be repeated
            // later.
            hud->checkingWeek_ = false;
            // Without the services' answer nothing moves: the week and the claims stay as they are.
            if (!reply.status.Ok()) return;
            const online::TournamentStanding& standing = *reply.value;
            UserProfile* profile = ProfileManager::UserProfile();
            if (!profile) return;
            if (auto* service = online::TournamentService::Instance())
                service->SetStanding(standing.weeklyScore, standing.position);
            // The service's count replaces the local one, so entries made elsewhere count towards
            // the daily limit and the price.
            profile->countPlayTournament.Set(standing.entriesToday);
            // A copy, because the stored week is overwritten below while the old one is still
            // needed for the claim.
            const std::string finished = profile->weekLastLogin.data();
            // Any difference counts as a new week. On a first run the stored week is empty, so the
            // reset happens as well, but there is no finished week to claim.
            if (finished != standing.week) {
                profile->weekLastLogin.Set(standing.week);
                // The flags belong to a single week, so each rank can be earned again.
                // Dereferencing is valid because the profile was tested above and the loop leaves
                // out the lowest rank, which has no flag.
                for (int rank = 1; rank <= static_cast<int>(TournamentRank::Legend); ++rank)
                    ClaimFlag(static_cast<TournamentRank>(rank))->Set(false);
                profile->tournamentGunProfile.Set("");
            }
            ProfileManager::SaveAll();
            // Runs after the standing, entry count and flags are all in place, since the price,
            // rank and badge are derived from them.
            hud->FillInformation();
            hud->CheckNotification();
            if (hud->onNotificationChanged) hud->onNotificationChanged();
            if (finished.empty() || finished == standing.week) return;
            // The week last seen is over: its top positions are paid once, by the services.
            if (auto* service = online::TournamentService::Instance())
                service->Client().ClaimWeek(
                    finished, [](const online::CallReply<online::WeekClaim>& claim) {
                        if (!claim.status.Ok()) {
                            // A refusal is an expected answer, for example when there is nothing
                            // to pay, so it is logged as information; other failures pass
                            // silently.
                            if (claim.status.outcome == online::CallOutcome::Refused)
                                spdlog::info(
                                    "Tournament: nothing to claim for the finished week ({})",
                                    claim.status.error);
                            return;
                        }
                        RewardList rewards;
                        for (const auto& reward : claim.value->rewards)
                            rewards.push_back({static_cast<RewardType>(reward.type), reward.value});
                        // An empty payment shows no popup.
                        if (rewards.empty()) return;
                        // As in Pay, Receive works on a copy and the popup shows the untouched
                        // list.
                        RewardList paid = rewards;
                        RewardUtils::Receive(paid);
                        if (Popup* popup = Popup::Instance())
                            popup->ShowReward(rewards, Format("LAST WEEK YOU FINISHED #{0}!",
                                                              claim.value->position + 1));
                    });
        });
}

// Reads the remaining time once; Update then counts it down locally, so no clock is consulted each
// frame. Calling it again corrects any drift.
void HudTournamentRanking::CheckTimeRemaining() {
    counting_ = true;
    // Drops a part of a second left over from an earlier opening, so the first tick comes a full
    // second from now.
    tick_ = 0;
    const auto* info = online::MasterInfo::Instance();
    secondsLeft_ =
        info ? info->GetTournamentTimeleftInSecond()
             : static_cast<double>(online_common::WeekOf(ServiceNow()).SecondsLeft(ServiceNow()));
    // The labels name the week the countdown runs in, Monday to Sunday (counting Sunday as the
    // first day would show the coming week on a Sunday, beside this week's countdown).
    using namespace std::chrono;
    const online_common::TournamentWeek week = online_common::WeekOf(ServiceNow());
    // The week's bounds are points in time; rounding down to whole days allows them to be split
    // into day and month.
    const year_month_day start(floor<days>(week.start)), end(floor<days>(week.end));
    week_->SetText(Format("START: {0:00}/{1:00}   END: {2:00}/{3:00}",
                          static_cast<unsigned>(start.day()), static_cast<unsigned>(start.month()),
                          static_cast<unsigned>(end.day()), static_cast<unsigned>(end.month())));
    ShowTime();
}

void HudTournamentRanking::ShowTime() {
    // At the end of the week both labels go blank and the countdown stops, which also ends the
    // loop in Update.
    if (secondsLeft_ <= 0) {
        time_->SetText("");
        week_->SetText("");
        counting_ = false;
        return;
    }
    int d = 0, h = 0, m = 0, s = 0;
    // The cast drops any fraction, so 59.9 seconds are shown as 59. d, h, m and s are filled in by
    // the call.
    online::MasterInfo::CountDownTimer(std::chrono::seconds(static_cast<int64_t>(secondsLeft_)), d,
                                       h, m, s);
    time_->SetText(Format("{0}D {1}H {2}M {3}S", d, h, m, s));
}

void HudTournamentRanking::Update() {
    if (!counting_) return;
    // Unscaled time keeps the countdown true while the game is paused or slowed.
    tick_ += Time::unscaledDeltaTime();
    // Catches up after a long frame: with 2.5 seconds gathered it ticks twice and keeps 0.5 for
    // later. counting_ is tested each round because ShowTime may clear it at zero.
    while (tick_ >= 1 && counting_) {
        tick_ -= 1;
        secondsLeft_ -= 1;
        ShowTime();
    }
}

std::string HudTournamentRanking::StatusText() const {
    return status_->GetText();
}
std::string HudTournamentRanking::TimeText() const {
    return time_->GetText();
}
std::string HudTournamentRanking::WeekText() const {
    return week_->GetText();
}
std::string HudTournamentRanking::RankText() const {
    return rankName_->GetText();
}
std::string HudTournamentRanking::ProgressText() const {
    return progress_->GetText();
}
// Reads whichever line FillInformation left visible; an empty result means that the daily limit is
// reached or that nothing has been filled in yet.
std::string HudTournamentRanking::PriceText() const {
    if (ticketGroup_->ActiveSelf()) return ticketText_->GetText();
    if (gemGroup_->ActiveSelf()) return gemText_->GetText();
    return "";
}
