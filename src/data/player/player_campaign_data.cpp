/*
 * Stores progress as flag lists, indexed by difficulty for stages and by star box for maps. FlagAt
 * and SetFlag do the range handling, so lists shorter than kProgressFlagCount can be read and
 * updated. Methods that change a record save it at the end, while calls with nothing to add return
 * earlier. The old-format conversion builds a separate record and leaves saving to its caller.
 */
#include "data/player/player_campaign_data.h"

#include <spdlog/spdlog.h>

// An index past the end reads as false, so a short list needs no padding first.
bool FlagAt(const ProgressFlags& flags, size_t i) {
    return i < flags.size() && flags[i];
}

void SetFlag(ProgressFlags& flags, size_t i) {
    if (i >= kProgressFlagCount) return;
    // Growing comes before the write, which would otherwise land outside a short list.
    if (flags.size() < kProgressFlagCount) flags.resize(kProgressFlagCount, false);
    flags[i] = true;
}

// Gives a copy, and an unknown stage reads as all false without being added.
ProgressFlags _PlayerCampaignStageProgressData::GetProgress(std::string_view stageId) const {
    if (const ProgressFlags* flags = Find(stageId)) return *flags;
    return ProgressFlags(kProgressFlagCount, false);
}

_PlayerCampaignStageProgressData _PlayerCampaignStageProgressData::FromOldFormat(
    const _PlayerCampaignProgressData& old) {
    _PlayerCampaignStageProgressData converted;
    // Turns difficulty-to-stages into stage-to-flags: "1.1" listed under difficulties 0 and 1
    // becomes one entry with both flags set. Being listed is what counts; the stored value is not
    // used. Entries keep the order in which stages are first met.
    for (const auto& [difficulty, progress] : old.items) {
        const auto d = static_cast<size_t>(difficulty);
        for (const auto& [stageId, unused] : progress.stageProgress) {
            ProgressFlags* flags = converted.items.Find(stageId);
            if (!flags)
                flags = &converted.items.InsertOrAssign(stageId,
                                                        ProgressFlags(kProgressFlagCount, false));
            SetFlag(*flags, d);
        }
    }
    return converted;
}

bool _PlayerCampaignPerfectProgressData::IsPerfect(std::string_view stageId,
                                                   Difficulty difficulty) const {
    const ProgressFlags* flags = Find(stageId);
    return flags && FlagAt(*flags, static_cast<size_t>(difficulty));
}

void _PlayerCampaignPerfectProgressData::MarkPerfect(std::string_view stageId,
                                                     Difficulty difficulty) {
    const auto d = static_cast<size_t>(difficulty);
    if (d >= kProgressFlagCount || IsPerfect(stageId, difficulty)) return;
    ProgressFlags* flags = Find(stageId);
    if (!flags)
        flags =
            &items.InsertOrAssign(std::string(stageId), ProgressFlags(kProgressFlagCount, false));
    SetFlag(*flags, d);
    Save();
}

void _PlayerCampaignRewardProgressData::AddNewProgress(MapType map) {
    // An existing entry is left alone, so repeated calls keep its claimed boxes.
    if (Find(map)) return;
    items.emplace(map, ProgressFlags(kProgressFlagCount, false));
    Save();
}

void _PlayerCampaignRewardProgressData::ClaimReward(MapType map, int32_t boxIndex) {
    ProgressFlags* flags = Find(map);
    // A map needs an entry, as AddNewProgress makes, before a box can be claimed.
    if (!flags) return;
    // SetFlag would ignore a too large index silently; checking here logs it and skips the save.
    if (boxIndex < 0 || static_cast<size_t>(boxIndex) >= kProgressFlagCount) {
        spdlog::warn("Player records: star box {} of map {} does not exist", boxIndex,
                     static_cast<int>(map));
        return;
    }
    SetFlag(*flags, static_cast<size_t>(boxIndex));
    Save();
}
