#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/http_client.h"
#include "online/leaderboard/highscores.h"

namespace online {

// The leaderboard panel: the board's rows with each player's display name, picture and score,
// refreshed every 30 s while shown, and the player's own position. Names are fetched from the
// services' public profiles strictly one row after another and shown as plain text.
class DisplayHighscores : public engine::Component {
  public:
    static constexpr int kRows = 10;
    static constexpr float kRefreshSeconds = 30;
    static constexpr float kPlayerScoreDelay = 3;
    static constexpr const char* kFetching = "Fetching...";

    static DisplayHighscores* instance() { return instance_.Get(); }
    // The panel and its board client on one object in `parent`.
    static DisplayHighscores& Create(engine::Scene& scene, engine::Transform& parent,
                                     std::string webURL,
                                     std::string publicCode = Highscores::kDefaultBoardCode);

    // Whose position the panel shows (the signed-in player's id) and its trophy count.
    void SetPlayer(std::string id, int32_t trophies);

    void UpdateHighscores();
    void OnHighscoresDownloaded(const std::vector<Highscore>& list);
    void GetPlayerScore();
    void RefreshHighscores();
    // The player's own entry as read, or none (no entry: no position).
    void ShowPlayerEntry(const std::optional<online_common::PipeEntry>& entry);

    std::string RowName(int row) const;
    std::string RowNumber(int row) const;
    std::string RowTrophy(int row) const;
    std::string RowPicture(int row) const;
    std::string CurrentRank() const;
    std::string StatusText() const;
    engine::ui::Button* RetryButton() const { return retry_.Get(); }
    Highscores& Manager() const { return *highscoresManager_.Get(); }

    std::string playerName;
    int32_t slotNumber = -1;  // 0-based position; -1 without an entry
    int64_t score = 0;
    int profileRow = 0;  // the row whose profile is being fetched

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Row {
        engine::Ref<engine::ui::Text> name, number, trophy;
        engine::Ref<engine::ui::Image> picture;
    };
    void FetchNextProfile();
    void ShowProfile(const HttpResponse& response);

    static inline engine::Ref<DisplayHighscores> instance_;
    std::string webURL_;
    std::vector<Row> highscoreFields_;
    std::vector<Highscore> shown_;
    engine::Ref<Highscores> highscoresManager_;
    engine::Ref<engine::ui::Text> currentRank_, currentTrophy_, currentTrophy2_, status_;
    engine::Ref<engine::ui::Button> retry_;
    int32_t trophies_ = 0;
    float sinceRefresh_ = 0, untilPlayerScore_ = -1;
    bool refreshing_ = false;
    HttpClient http_;
    HttpCall profile_;
};

}  // namespace online
