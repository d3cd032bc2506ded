/*
 * Builds the leaderboard panel and keeps it filled. Enabling it resets the rows and starts a board
 * download; the Highscores component on the same object hands the list back through
 * OnHighscoresDownloaded, which starts a chain of profile requests, each begun when the one before
 * is answered. Update runs two timers, one for the next refresh and one for the player's own
 * entry, and watches for a failed download. The profile chain depends on profileRow and on there
 * being a single request in flight.
 */
#include "online/leaderboard/display_highscores.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"
#include "online/avatar_pictures.h"
#include "online_common/strict_json.h"
#include "online_common/url.h"

namespace online {

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

constexpr float kRowHeight = 52, kWidth = 620;
constexpr const char* kNoPicture = "Art/Ui/ring";

}  // namespace

// Highscores is added first and given a plain pointer to the display, while the display holds a
// Ref back. The texts and the button are stored in the display as they are made, and later methods
// use them without a null check.
DisplayHighscores& DisplayHighscores::Create(Scene& scene, Transform& parent, std::string webURL,
                                             std::string publicCode) {
    auto& panel = ub::Picture(scene, parent, "Highscores", "Art/Ui/panel", {0.5f, 0},
                              {kWidth, 150 + kRows * kRowHeight}, {0, 90});
    panel.SetPreserveAspect(false);
    // OnEnable() reaches the rows, status_ and retry_, which are filled further down, so the panel
    // must stay inactive until Create has finished.
    panel.gameObject().SetActive(false);  // enabled by whoever shows it
    Transform& p = panel.transform();
    auto& manager = panel.gameObject().AddComponent<Highscores>();
    // Copies the address; it is moved into the display only afterwards.
    manager.Configure(webURL, std::move(publicCode));
    auto& display = panel.gameObject().AddComponent<DisplayHighscores>();
    display.webURL_ = std::move(webURL);
    display.highscoresManager_ = Ref<Highscores>(manager);
    manager.highscoreDisplay = &display;
    using A = ui::TextAnchor;
    ub::Label(scene, p, "Title", "WEEKLY LEADERBOARD", 30, {0.5f, 0}, {kWidth, 40}, {0, 10});
    for (int i = 0; i < kRows; ++i) {
        ui::RectTransform& row = ui::CreateUiObject(scene, "Row " + std::to_string(i), p);
        // Rows are 48 high at a step of 52, which leaves a gap of 4: row 0 is placed at 56 and row
        // 9 at 56 + 9 * 52 = 524.
        row.Place({0.5f, 0}, {kWidth - 40, kRowHeight - 4}, {0, 56 + i * kRowHeight});
        Transform& r = row.transform();
        row.gameObject().AddComponent<ui::Image>("Art/Ui/row");
        Row fields;
        fields.number =
            Ref<ui::Text>(ub::Label(scene, r, "NumberText", "", 24, {0, 0.5f}, {50, 40}, {6, 0}));
        fields.picture = Ref<ui::Image>(
            ub::Picture(scene, r, "Picture", kNoPicture, {0, 0.5f}, {40, 40}, {60, 0}));
        auto& name =
            ub::Label(scene, r, "NameText", "", 24, {0, 0.5f}, {320, 40}, {112, 0}, A::MiddleLeft);
        name.SetRichText(false);  // other players' names are text, never markup
        fields.name = Ref<ui::Text>(name);
        ui::RectTransform& mask = ui::CreateUiObject(scene, "Mask", r);
        mask.Place({1, 0.5f}, {140, 40}, {-10, 0});
        ui::RectTransform& trophy = ui::CreateUiObject(scene, "Trophy", mask.transform());
        trophy.Stretch();
        ui::RectTransform& inner = ui::CreateUiObject(scene, "Trophy", trophy.transform());
        inner.Stretch();
        fields.trophy = Ref<ui::Text>(ub::Label(scene, inner.transform(), "Text", "", 24,
                                                {0.5f, 0.5f}, {140, 40}, {}, A::MiddleRight));
        display.highscoreFields_.push_back(fields);
    }
    // With ten rows this is 60 + 520 = 580, in a panel 670 high, which leaves 90 for the player's
    // line and the status line below it.
    const float bottom = 60 + kRows * kRowHeight;
    display.currentRank_ = Ref<ui::Text>(ub::Label(scene, p, "Current Rank", "", 24, {0, 0},
                                                   {200, 36}, {30, bottom}, A::MiddleLeft));
    display.currentTrophy_ = Ref<ui::Text>(ub::Label(scene, p, "Current Trophy", "", 24, {0, 0},
                                                     {200, 36}, {230, bottom}, A::MiddleLeft));
    display.currentTrophy2_ = Ref<ui::Text>(ub::Label(scene, p, "Current Trophy 2", "", 24, {1, 0},
                                                      {160, 36}, {-30, bottom}, A::MiddleRight));
    display.status_ = Ref<ui::Text>(
        ub::Label(scene, p, "Status", "", 20, {0, 0}, {420, 36}, {30, bottom + 40}, A::MiddleLeft));
    Ref<DisplayHighscores> self(display);
    auto& retry = ub::TextButton(
        scene, p, "Retry", "RETRY", {1, 0}, {150, 44}, {-30, bottom + 36},
        [self] {
            if (self) self->UpdateHighscores();
        },
        Color::FromRgba8(255, 196, 64));
    retry.gameObject().SetActive(false);
    display.retry_ = Ref<ui::Button>(retry);
    return display;
}

void DisplayHighscores::Awake() {
    instance_ = Ref<DisplayHighscores>(this);
}

void DisplayHighscores::OnDestroy() {
    // Clears only its own registration, so destroying an older panel does not unregister a newer
    // one.
    if (instance_.Get() == this) instance_ = {};
}

void DisplayHighscores::OnEnable() {
    UpdateHighscores();
}

// Only stores the values: the texts change when GetPlayerScore() next runs.
void DisplayHighscores::SetPlayer(std::string id, int32_t trophies) {
    playerName = std::move(id);
    trophies_ = trophies;
}

// The full reset, used on enable, by Retry and after a deletion. The timed refresh calls
// RefreshHighscores() alone, so names already shown stay in place until their new profiles arrive.
void DisplayHighscores::UpdateHighscores() {
    for (size_t i = 0; i < highscoreFields_.size(); ++i) {
        Row& row = highscoreFields_[i];
        row.name->SetText(kFetching);
        row.trophy->SetText("");
        // The first three rows carry medals instead of a number.
        row.number->SetText(i >= 3 ? std::to_string(i + 1) : std::string());
    }
    RefreshHighscores();
    // Starts the countdown to GetPlayerScore() afresh, even if one is already running.
    untilPlayerScore_ = kPlayerScoreDelay;
}

void DisplayHighscores::RefreshHighscores() {
    refreshing_ = true;
    // Restarted here too, so a manual retry puts the next timed refresh a full interval away.
    sinceRefresh_ = 0;
    status_->SetText("");
    retry_->gameObject().SetActive(false);
    if (Highscores* manager = highscoresManager_.Get()) manager->DownloadHighscores();
}

void DisplayHighscores::Update() {
    // Unscaled time keeps the timers independent of the game's time scale.
    const float dt = Time::unscaledDeltaTime();
    // A negative value means idle. The call is made in the one frame that crosses zero: 0.01 s
    // left minus a 0.016 s frame gives -0.006, and the next frame skips it.
    if (untilPlayerScore_ >= 0 && (untilPlayerScore_ -= dt) < 0) GetPlayerScore();
    // A failed download is not reported by a call, so it is noticed here. IsBusy() also counts the
    // entry request and the writes, so the message can come later than the failure itself.
    if (Highscores* manager = highscoresManager_.Get(); refreshing_ && !manager->IsBusy()) {
        refreshing_ = false;
        if (!manager->Loaded()) {
            status_->SetText("OFFLINE: THE LEADERBOARD CANNOT BE REACHED");
            retry_->gameObject().SetActive(true);
        }
    }
    if ((sinceRefresh_ += dt) >= kRefreshSeconds) RefreshHighscores();
}

void DisplayHighscores::OnHighscoresDownloaded(const std::vector<Highscore>& list) {
    shown_ = list;
    profileRow = 0;
    // ShowProfile() takes its row from profileRow, so an old answer arriving after the reset to 0
    // would be written into the first row.
    profile_.Cancel();
    if (!shown_.empty()) FetchNextProfile();
}

void DisplayHighscores::FetchNextProfile() {
    // Ends at the shorter of the two: a board of 25 entries stops after the 10 rows, a board of 3
    // after its third.
    if (profileRow >= static_cast<int>(shown_.size()) ||
        profileRow >= static_cast<int>(highscoreFields_.size()))
        return;
    HttpRequest request;
    request.url = online_common::UrlBuilder(webURL_)
                      .Segment("v1")
                      .Segment("users")
                      .Segment(shown_[profileRow].username)
                      .str();
    Ref<DisplayHighscores> self(this);
    profile_ = http_.Get(std::move(request), [self](const HttpResponse& response) {
        if (self) self->ShowProfile(response);
    });
}

void DisplayHighscores::ShowProfile(const HttpResponse& response) {
    // The answer belongs to this row because only one request is out at a time and profileRow
    // moves on only below. FetchNextProfile() has already checked the index against the rows.
    const int index = profileRow;
    if (index >= static_cast<int>(shown_.size())) return;
    Row& row = highscoreFields_[index];
    const auto json =
        response.Succeeded() ? online_common::StrictJson::ParseObject(response.body) : std::nullopt;
    // A failed request, unreadable JSON and a missing field all end as an empty optional, so name
    // and picture fall back separately.
    const auto name = json ? json->String("name") : std::nullopt;
    const auto avatar = json ? json->Integer("avatar") : std::nullopt;
    // A player whose profile cannot be read keeps the row, under its id, with the empty frame.
    row.name->SetText(name ? *name : shown_[index].username);
    row.trophy->SetText(Format("{0:n0}", shown_[index].score));
    // An id that is not built in shows picture 0; only a missing one shows the empty frame.
    row.picture->SetDrawable(avatar ? AvatarPicture(static_cast<int>(*avatar)) : kNoPicture);
    // Moves on after a failed profile too, so one bad answer does not stop the rows below it. The
    // next request replaces profile_ from inside its own callback.
    ++profileRow;
    FetchNextProfile();
}

void DisplayHighscores::GetPlayerScore() {
    if (playerName.empty()) return;
    // The trophy count is the one given to SetPlayer(), shown without waiting for the server; only
    // the rank needs the answer.
    currentTrophy_->SetText(Format("{0:n0}", trophies_));
    currentTrophy2_->SetText(Format("{0:n0}", trophies_));
    if (Highscores* manager = highscoresManager_.Get()) manager->GetUserHighscore(playerName);
}

void DisplayHighscores::ShowPlayerEntry(const std::optional<online_common::PipeEntry>& entry) {
    // Without an entry there is no position: not the first place.
    slotNumber = entry ? static_cast<int32_t>(entry->position) : -1;
    score = entry ? entry->score : 0;
    // Positions are 0-based: position 0 reads "RANK #1".
    currentRank_->SetText(entry ? Format("RANK #{0:n0}", entry->position + 1) : "RANK -");
}

std::string DisplayHighscores::RowName(int row) const {
    // at() throws for a row outside the panel instead of reading past the end.
    return highscoreFields_.at(row).name->GetText();
}
std::string DisplayHighscores::RowNumber(int row) const {
    return highscoreFields_.at(row).number->GetText();
}
std::string DisplayHighscores::RowTrophy(int row) const {
    return highscoreFields_.at(row).trophy->GetText();
}
std::string DisplayHighscores::RowPicture(int row) const {
    return highscoreFields_.at(row).picture->Drawable();
}
std::string DisplayHighscores::CurrentRank() const {
    return currentRank_->GetText();
}
std::string DisplayHighscores::StatusText() const {
    return status_->GetText();
}

}  // namespace online
