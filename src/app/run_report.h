#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "data/reward_data.h"
#include "engine/core/component.h"

namespace app {

// The summary of one stage or survival run played from the command line (--report). Every value
// comes from what the game itself counted; the same seed and inputs give the same text, byte for
// byte. Campaign reports carry the stage's keys, survival reports the wave's and the score's.
struct RunReport {
    // The parts of a survival score; they add up to it.
    struct ScoreParts {
        int kills = 0, timeBonus = 0, comboBonus = 0;
    };

    std::string mode = "campaign";  // "campaign" or "survival"
    std::string stage;
    std::string difficulty;  // "normal", "hard", "crazy"
    uint64_t seed = 0;
    std::string result = "timeout";  // "win", "lose", "timeout"
    double gameSeconds = 0;          // scaled game time since the stage opened
    int64_t frames = 0;              // frames since the stage opened
    std::map<int, int> kills;        // enemy kind id -> enemies of that kind killed
    int coinsCollected = 0;          // coins picked up (completion coins not included)
    int stars = 0;                   // stars lit on the win panel; 0 unless won
    RewardList rewards;              // as granted
    int revives = 0;
    int wave = 0;   // survival: the wave reached
    int score = 0;  // survival: the run's score
    ScoreParts scoreParts;
    int coin = 0, gem = 0, medal = 0;  // the player's resources afterwards (survival: paid out)

    // Pretty-printed JSON with the keys in a fixed order and seconds to the millisecond.
    std::string ToJson() const;
    bool Write(const std::filesystem::path& file) const;
};

// Counts, on the "GamePlay" scene's event bus, what the report says about a stage. A second of
// game time after the stage has been decided (so the result panel is seen in the last frames) the
// report is final, and the engine is asked to stop when told to; a window left open afterwards
// changes nothing in it, so a windowed run reports what the same run headless does.
class RunReportRecorder : public engine::Component {
  public:
    static constexpr float kQuitDelaySeconds = 1;

    bool quitWhenDecided = false;

    void Awake() override;
    void Update() override;

    // The report as it stands: counts so far, the mode's outcome and rewards, the records.
    RunReport Snapshot(uint64_t seed, const std::string& difficulty) const;

  private:
    RunReport Current() const;
    void Finish();

    std::map<int, int> kills_;
    int coinsCollected_ = 0;
    int revives_ = 0;
    uint64_t firstFrame_ = 0;
    double firstTime_ = 0;
    bool finishScheduled_ = false;
    std::optional<RunReport> final_;
};

}  // namespace app
