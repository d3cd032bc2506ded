/*
 * Reads and changes one leaderboard over HTTP and passes the results to the display. Configure
 * must come first, as each address is built from its two values. Reads store their call in a
 * member and parse the answer in the callback, while adding and deleting go through Write, which
 * needs a signed-in session. After a successful write the display's data is loaded again.
 * Callbacks hold a Ref to this component and do nothing once it is gone.
 */
#include "online/leaderboard/highscores.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "online/leaderboard/display_highscores.h"
#include "online/player_session.h"
#include "online_common/url.h"

namespace online {

namespace {
constexpr std::chrono::milliseconds kTimeLimit{10000};
}

void Highscores::Awake() {
    instance_ = engine::Ref<Highscores>(this);
}

void Highscores::OnDestroy() {
    if (instance_.Get() == this) instance_ = {};
}

void Highscores::Configure(std::string webURL, std::string publicCode) {
    webURL_ = std::move(webURL);
    publicCode_ = std::move(publicCode);
}

// Covers the board, the player's entry and every write still waiting. A call no longer counts once
// its callback has begun.
bool Highscores::IsBusy() const {
    return download_.IsPending() || entry_.IsPending() ||
           std::any_of(writes_.begin(), writes_.end(),
                       [](const HttpCall& c) { return c.IsPending(); });
}

// The base address, "lb" and the board code come first, then the given parts in order: {"delete",
// "p7"} makes the segments lb, code, delete, p7.
std::string Highscores::Board(std::initializer_list<std::string_view> rest) const {
    online_common::UrlBuilder url(webURL_);
    url.Segment("lb").Segment(publicCode_);
    for (std::string_view segment : rest) url.Segment(segment);
    return url.str();
}

// No value means the text could not be parsed; an empty list is a readable board without entries.
// Callers treat only the first as a failure.
std::optional<std::vector<Highscore>> Highscores::FormatHighscores(std::string_view text) {
    const auto entries = online_common::ParsePipeBoard(text);
    if (!entries) return std::nullopt;
    std::vector<Highscore> list;
    for (const auto& entry : *entries) list.push_back({entry.name, entry.score});
    return list;
}

// Needs an exact match of the name, and the last match wins if there are several. Unreadable text,
// an empty username and an absent name all give no entry.
std::optional<online_common::PipeEntry> Highscores::FormatUserHighscore(
    std::string_view text, const std::string& username) {
    const auto entries = online_common::ParsePipeBoard(text);
    std::optional<online_common::PipeEntry> found;
    if (!entries || username.empty()) return found;
    for (const auto& entry : *entries)
        if (entry.name == username) found = entry;
    return found;
}

void Highscores::DownloadHighscores() {
    HttpRequest request;
    request.url = Board({"pipe", ""});
    request.timeout = kTimeLimit;
    engine::Ref<Highscores> self(this);
    // Replacing download_ cancels an earlier download still on its way, so its older list cannot
    // arrive after this one.
    download_ = http_.Get(std::move(request), [self](const HttpResponse& response) {
        Highscores* board = self.Get();
        if (!board) return;
        const auto list = response.Succeeded() ? FormatHighscores(response.body) : std::nullopt;
        if (!list) {
            spdlog::warn("Error Downloading: {}",
                         response.transportOk ? "the board could not be read" : response.error);
            board->loaded_ = false;  // the last good board stays
            return;
        }
        // Stored before the display is told, so the manager's own state is already current during
        // that call.
        board->highscoresList_ = *list;
        board->loaded_ = true;
        if (board->highscoreDisplay) board->highscoreDisplay->OnHighscoresDownloaded(*list);
    });
}

void Highscores::GetUserHighscore(const std::string& username) {
    HttpRequest request;
    request.url = Board({"pipe-get", username});
    request.timeout = kTimeLimit;
    engine::Ref<Highscores> self(this);
    // The name is captured by value because the answer comes long after the caller's string may be
    // gone.
    entry_ = http_.Get(std::move(request), [self, username](const HttpResponse& response) {
        Highscores* board = self.Get();
        if (!board) return;
        std::optional<online_common::PipeEntry> entry;
        if (response.Succeeded())
            entry = FormatUserHighscore(response.body, username);
        else
            spdlog::warn("Error Downloading: {}",
                         response.error.empty() ? "refused" : response.error);
        // Called on failure too, with no entry, so the display shows "RANK -" instead of keeping
        // an old position.
        if (board->highscoreDisplay) board->highscoreDisplay->ShowPlayerEntry(entry);
        if (board->onUserHighscore) board->onUserHighscore(entry);
    });
}

void Highscores::Write(const std::string& url, std::function<void(bool)> done) {
    PlayerSession* session = PlayerSession::Current();
    if (!session || session->AccessToken().empty()) {
        spdlog::warn("Error uploading: not signed in");
        // Runs before Write() returns, unlike the answer to a request that was sent, so callers
        // must be ready for both.
        if (done) done(false);
        return;
    }
    HttpRequest request;
    request.url = url;
    // Setting it, even with no content, is what makes Get() send a POST; the data itself is in the
    // address.
    request.postBody = std::string();
    request.timeout = kTimeLimit;
    request.headers = {"Authorization: Bearer " + session->AccessToken()};
    // Finished calls are dropped here so the list does not grow. Writes are kept side by side,
    // since replacing a pending one would cancel it.
    std::erase_if(writes_, [](const HttpCall& c) { return !c.IsPending(); });
    writes_.push_back(http_.Get(std::move(request), [done](const HttpResponse& response) {
        if (!response.Succeeded())
            spdlog::warn("Error uploading: {}", response.transportOk
                                                    ? "status " + std::to_string(response.status)
                                                    : response.error);
        if (done) done(response.Succeeded());
    }));
}

void Highscores::AddNewHighscore(const std::string& username, int64_t score) {
    engine::Ref<Highscores> self(this);
    Write(Board({"add", username, std::to_string(score)}), [self](bool ok) {
        if (!ok || !self) return;
        spdlog::info("Upload Successful");
        if (self->highscoreDisplay) self->DownloadHighscores();
    });
}

void Highscores::DeleteUsername(const std::string& username) {
    spdlog::info("Deleting {}", username);
    engine::Ref<Highscores> self(this);
    Write(Board({"delete", username}), [self, username](bool ok) {
        if (!ok || !self) return;
        spdlog::info("Highscore Reward {} , Deleting User Highscore", username);
        // Resets the rows and, after the delay, reads the player's entry again; adding a score
        // reloads only the board.
        if (self->highscoreDisplay) self->highscoreDisplay->UpdateHighscores();
    });
}

}  // namespace online
