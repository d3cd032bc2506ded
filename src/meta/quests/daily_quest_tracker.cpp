/*
 * Keeps the day's quest components in step with the saved records across scene loads. The first
 * load that finds the records builds the quests, and every load from then on runs Init, which
 * subscribes the open quests and reloads their counts. Play raises the live counts, and the end of
 * a run calls Save to write them back. A NewDay event throws quests and records away and starts
 * the set again.
 */
#include "meta/quests/daily_quest_tracker.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/game_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/util/enum_names.h"
#include "meta/quests/run_end.h"

using framework::EventID;

DailyQuestTracker& DailyQuestTracker::Create(engine::Scene& scene) {
    return scene.CreateObject("DailyQuestTracker").AddComponent<DailyQuestTracker>();
}

void DailyQuestTracker::OnFirstAwake() {
    loadedListener_ = engine::Engine::Current().Scenes().AddLoadedListener(
        [this](engine::Scene&) { OnSceneLoaded(); });
}

void DailyQuestTracker::OnDestroy() {
    subscriptions_.Clear();
    // The engine may already be gone at shutdown. An id of 0 means nothing is registered.
    if (loadedListener_ && engine::Engine::Exists())
        engine::Engine::Current().Scenes().RemoveLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void DailyQuestTracker::OnSceneLoaded() {
    // The records arrive with the login scene; until then there is nothing to count into.
    if (!started_ && GameData::playerDailyQuests) {
        // Set before the call because RefreshDailyQuest reads it to decide whether new quests
        // start listening straight away. Init below repeats that without double counting, as each
        // quest clears its subscriptions first.
        started_ = true;
        MaintainDailyQuest();
    }
    if (started_) Init();
}

const DailyQuestTemplate* DailyQuestTracker::GetTemplate(DailyQuestType type) {
    const auto& pool = DailyQuestPool();
    const auto it = std::find_if(pool.begin(), pool.end(),
                                 [&](const DailyQuestTemplate& t) { return t.type == type; });
    return it == pool.end() ? nullptr : &*it;
}

BaseDailyQuest* DailyQuestTracker::CreateQuest(const DailyQuestTemplate& from) {
    // Parented to the tracker's transform, which keeps the quest objects with the tracker.
    engine::GameObject& object = scene().CreateObject(
        std::string(engine::EnumName(from.type).value_or("Quest")), &transform());
    BaseDailyQuest& quest = from.create(object);
    quests_.emplace_back(quest);
    return &quest;
}

void DailyQuestTracker::DestroyQuests() {
    for (const auto& quest : quests_) {
        if (!quest) continue;
        // Stops the counting now, whenever the object's own OnDestroy runs.
        quest->Unsubscribe();
        scene().Destroy(quest->gameObject());
    }
    quests_.clear();
}

void DailyQuestTracker::MaintainDailyQuest() {
    if (!GameData::playerDailyQuests) return;
    if (GameData::playerDailyQuests->items.empty()) {
        RefreshDailyQuest();
        return;
    }
    DestroyQuests();
    for (const PlayerDailyQuestData& record : GameData::playerDailyQuests->items) {
        const DailyQuestTemplate* from = GetTemplate(record.type);
        if (!from) {
            spdlog::warn("Daily quests: no quest of type {}; its record is skipped",
                         static_cast<int>(record.type));
            continue;
        }
        CreateQuest(*from)->progress = record.progress;
    }
}

void DailyQuestTracker::RefreshDailyQuest() {
    if (!GameData::playerDailyQuests) return;
    DestroyQuests();
    auto& records = GameData::playerDailyQuests->items;
    records.clear();
    for (DailyQuestType type : kDaySet) {
        const DailyQuestTemplate* from = GetTemplate(type);
        if (!from) continue;
        BaseDailyQuest* quest = CreateQuest(*from);
        // The record must exist before SetProgressToDefault looks it up by type.
        records.push_back({type, 0, false});
        // A day that begins in the menu is counted from now on.
        if (started_) {
            quest->Init();
            quest->SetProgressToDefault();
        }
    }
    GameData::playerDailyQuests->Save();
}

void DailyQuestTracker::Init() {
    for (const auto& quest : quests_) {
        if (!quest) continue;
        if (quest->IsAlreadyClaimed()) {
            quest->Unsubscribe();
            continue;
        }
        quest->Init();
        // Overwrites the live count: with 4 in the record and 7 counted but unsaved, the quest
        // goes back to 4.
        quest->SetProgressToDefault();
    }
    // Init runs on every load; without clearing, handlers would pile up and one NewDay would
    // refresh repeatedly.
    subscriptions_.Clear();
    subscriptions_.Listen<EventID::NewDay>(*this, [this] { RefreshDailyQuest(); });
    ListenForRunEnd(subscriptions_, *this, [this] { Save(); });
}

void DailyQuestTracker::SetProgressToDefault() {
    for (const auto& quest : quests_)
        if (quest) quest->SetProgressToDefault();
}

void DailyQuestTracker::Save() {
    if (!GameData::playerDailyQuests) return;
    // Claimed quests are passed over, so their records keep the progress they had.
    for (const auto& quest : quests_)
        if (quest && quest->IsCounting()) quest->Save();
    GameData::playerDailyQuests->Save();
}

BaseDailyQuest* DailyQuestTracker::Find(DailyQuestType type) const {
    for (const auto& quest : quests_)
        if (quest && quest->type == type) return quest.Get();
    return nullptr;
}
