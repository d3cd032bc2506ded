/*
 * Gathers the facts of one run from game events and the mode controllers and turns them into JSON
 * text. Awake notes the starting frame and time and registers the listeners that feed the
 * counters; Update then polls the mode controllers until the run is decided and schedules Finish,
 * which freezes the report. Snapshot hands out the frozen report if there is one, else one put
 * together on the spot by Current, and adds the seed and difficulty, which the recorder does not
 * hold. ToJson and Write work on the report's own fields and read no game state.
 */
#include "app/run_report.h"

#include <cmath>
#include <fstream>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/json/json.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "modes/campaign_mode_controller.h"
#include "modes/campaign_rules.h"
#include "modes/game_controller.h"
#include "modes/survival/survival_mode_controller.h"
#include "units/attack_data.h"
#include "units/base_unit.h"
#include "weapons/item_drop_data.h"

namespace app {

namespace {

// Null when there is no game controller, or when its campaign slot is empty or holds another type.
// Callers use that null to tell which mode is running.
CampaignModeController* Campaign() {
    const GameController* game = GameController::TryInstance();
    return game ? dynamic_cast<CampaignModeController*>(game->campaignModeController()) : nullptr;
}

SurvivalModeController* Survival() {
    const GameController* game = GameController::TryInstance();
    return game ? dynamic_cast<SurvivalModeController*>(game->survivalModeController()) : nullptr;
}

// The run has been decided: a stage won or lost, a survival run over.
bool IsDecided() {
    // A campaign controller settles the answer alone; survival is looked at when there is none.
    if (const CampaignModeController* campaign = Campaign())
        return campaign->Outcome() != StageOutcome::Playing;
    const SurvivalModeController* survival = Survival();
    return survival && survival->IsEnded();
}

}  // namespace

std::string RunReport::ToJson() const {
    // Created as an explicit object, and the rewards as an explicit array, so that a run without
    // kills or rewards prints {} and [] instead of null.
    engine::Json killsJson = engine::Json::object();
    for (const auto& [kind, count] : kills) killsJson[std::to_string(kind)] = count;
    engine::Json rewardsJson = engine::Json::array();
    for (const RewardData& r : rewards)
        rewardsJson.push_back({{"type", static_cast<int>(r.type)}, {"value", r.value}});
    const bool survival = mode == "survival";
    engine::Json json;
    json["mode"] = mode;
    if (!survival) {
        json["stage"] = stage;
        json["difficulty"] = difficulty;
    }
    json["seed"] = seed;
    json["result"] = result;
    // Milliseconds as an integer count, so the text never depends on float printing.
    json["gameSeconds"] = std::llround(gameSeconds * 1000) / 1000.0;
    json["frames"] = frames;
    json["kills"] = killsJson;
    json["coinsCollected"] = coinsCollected;
    if (survival) {
        json["wave"] = wave;
        json["score"] = score;
        json["scoreParts"] = {{"kills", scoreParts.kills},
                              {"timeBonus", scoreParts.timeBonus},
                              {"comboBonus", scoreParts.comboBonus}};
    } else {
        json["stars"] = stars;
        json["rewards"] = rewardsJson;
        json["revives"] = revives;
    }
    json["resources"] = {{"coin", coin}, {"gem", gem}, {"medal", medal}};
    return json.dump(2) + "\n";
}

bool RunReport::Write(const std::filesystem::path& file) const {
    // Binary mode keeps the newline as one byte on Windows too, which the byte-for-byte promise of
    // the report needs.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToJson();
    // Flushing before the check brings out errors that would otherwise show up unseen when the
    // stream closes. A file that could not be opened also ends here as false.
    return static_cast<bool>(out.flush());
}

void RunReportRecorder::Awake() {
    firstFrame_ = engine::Time::frameCount();
    firstTime_ = engine::Time::timeAsDouble();
    using framework::EventID;
    framework::RegisterListener<EventID::UnitDie>(*this, [this](const UnitDieData& d) {
        // The unit may already be gone when the event arrives; such a death is not counted.
        const BaseUnit* unit = d.unit.Get();
        if (unit && unit->IsEnemy()) ++kills_[unit->id];
    });
    framework::RegisterListener<EventID::GetItemDrop>(*this, [this](const ItemDropData& d) {
        if (d.type == ItemDropType::Coin) coinsCollected_ += static_cast<int>(d.value);
    });
    framework::RegisterListener<EventID::ReviveByGem>(*this, [this] { ++revives_; });
    framework::RegisterListener<EventID::ReviveByAds>(*this, [this] { ++revives_; });
}

void RunReportRecorder::Update() {
    if (finishScheduled_) return;
    if (!IsDecided()) return;
    // Set before scheduling, because the run stays decided and every later frame would otherwise
    // schedule another Finish.
    finishScheduled_ = true;
    // The listeners keep counting during the delay, so a coin picked up in that second is still in
    // the final report.
    Invoke("Finish", kQuitDelaySeconds, [this] { Finish(); });
}

void RunReportRecorder::Finish() {
    final_ = Current();
    if (quitWhenDecided) engine::Engine::Current().Quit();
}

RunReport RunReportRecorder::Snapshot(uint64_t seed, const std::string& difficulty) const {
    // Works on a copy, so the seed and difficulty do not end up in the frozen report.
    RunReport report = final_ ? *final_ : Current();
    report.difficulty = difficulty;
    report.seed = seed;
    return report;
}

RunReport RunReportRecorder::Current() const {
    RunReport report;
    report.stage = GameData::currentStage.id;
    report.gameSeconds = engine::Time::timeAsDouble() - firstTime_;
    report.frames = static_cast<int64_t>(engine::Time::frameCount() - firstFrame_);
    report.kills = kills_;
    report.coinsCollected = coinsCollected_;
    report.revives = revives_;
    if (const CampaignModeController* campaign = Campaign()) {
        // While the outcome is still Playing, neither branch runs and the result keeps its
        // default, "timeout".
        if (campaign->Outcome() == StageOutcome::Won) {
            report.result = "win";
            report.stars = CampaignRules::StarsForDifficulty(GameData::currentStage.difficulty);
            report.rewards = campaign->GrantedRewards();
        } else if (campaign->Outcome() == StageOutcome::Lost) {
            report.result = "lose";
        }
    }
    if (const SurvivalModeController* survival = Survival()) {
        report.mode = "survival";
        // Survival has no win: an ended run is a "lose", one cut short stays "timeout". Wave and
        // score are filled in either way.
        if (survival->IsEnded()) report.result = "lose";
        report.wave = survival->numberWave;
        report.score = survival->totalScore;
        report.scoreParts = {survival->KillScore(), survival->timeScore, survival->comboScore};
    }
    if (GameData::playerResources) {
        report.coin = GameData::playerResources->coin;
        report.gem = GameData::playerResources->gem;
        report.medal = GameData::playerResources->medal;
    }
    return report;
}

}  // namespace app
