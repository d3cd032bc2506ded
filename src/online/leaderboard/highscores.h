#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "online/http_client.h"
#include "online_common/pipe_board.h"

namespace online {

class DisplayHighscores;

// One entry of a pipe-text board: the player's id and score.
struct Highscore {
    std::string username;
    int64_t score = 0;
    bool operator==(const Highscore&) const = default;
};

// The client of a pipe-text leaderboard on our services: the whole board, one player's entry,
// and the player's own writes (authorised by the signed-in session: no write code travels in an
// address). Answers are read strictly; a broken one is no answer, and the last good board stays.
class Highscores : public engine::Component {
  public:
    // The services' own board, unless the deployment names another.
    static constexpr const char* kDefaultBoardCode = "6272696e646c65626f617264";

    static Highscores* instance() { return instance_.Get(); }

    // `webURL`: the services' base address; `publicCode`: the board's read code.
    void Configure(std::string webURL, std::string publicCode);

    void AddNewHighscore(const std::string& username, int64_t score);
    void DeleteUsername(const std::string& username);
    void DownloadHighscores();
    // Reads one entry; `onUserHighscore` receives it, or none when the player has no entry or
    // the answer could not be had.
    void GetUserHighscore(const std::string& username);

    // The board in the service's order, or none when the text is not a board.
    static std::optional<std::vector<Highscore>> FormatHighscores(std::string_view text);
    // The entry of `username` in the text (the last one wins), or none.
    static std::optional<online_common::PipeEntry> FormatUserHighscore(std::string_view text,
                                                                       const std::string& username);

    const std::vector<Highscore>& HighscoresList() const { return highscoresList_; }
    bool Loaded() const { return loaded_; }
    bool IsBusy() const;

    DisplayHighscores* highscoreDisplay = nullptr;
    std::function<void(std::optional<online_common::PipeEntry>)> onUserHighscore;

    void Awake() override;
    void OnDestroy() override;

  private:
    void Write(const std::string& path, std::function<void(bool)> done);
    std::string Board(std::initializer_list<std::string_view> rest) const;

    static inline engine::Ref<Highscores> instance_;
    std::string webURL_, publicCode_;
    std::vector<Highscore> highscoresList_;
    bool loaded_ = false;
    HttpClient http_;
    HttpCall download_, entry_;
    std::vector<HttpCall> writes_;
};

}  // namespace online
