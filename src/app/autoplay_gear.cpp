/*
 * Picks the gear entry that applies to a stage and raises the loaded profile to it. Stage ids
 * become pairs of numbers, so entries compare by map and then by place; the latest entry not
 * beyond the stage is used. Equip changes nothing when the player records are not loaded or no
 * entry applies.
 */
#include "app/autoplay_gear.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/resources/resources.h"

namespace app {

namespace {

// "2.3" -> {2, 3}: stages compare map first, then place on the map.
std::optional<std::pair<int, int>> StageOrder(std::string_view id) {
    const size_t dot = id.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::pair<int, int> order;
    const auto map = std::from_chars(id.data(), id.data() + dot, order.first);
    const auto place = std::from_chars(id.data() + dot + 1, id.data() + id.size(), order.second);
    // Both numbers must use up their whole part, since from_chars stops quietly at the first
    // character it cannot read. "1.5" gives {1, 5}, while "1.5x", "1." and "1.5.2" give nothing.
    if (map.ec != std::errc{} || map.ptr != id.data() + dot || place.ec != std::errc{} ||
        place.ptr != id.data() + id.size())
        return std::nullopt;
    return order;
}

}  // namespace

std::optional<AutoplayGear> AutoplayGear::ForStage(std::string_view stageId) {
    const auto stage = StageOrder(stageId);
    const auto file = engine::resources().LoadJson(kPath);
    if (!stage || !file) return std::nullopt;
    // A missing field, a wrong type or a bad "from" throws, and the handler then drops an entry
    // already found as well: a malformed file gives no gear rather than part of it.
    try {
        std::optional<AutoplayGear> found;
        std::pair<int, int> foundFrom{0, 0};
        for (const auto& entry : file->at("gear")) {
            const auto from = StageOrder(entry.at("from").get<std::string>());
            if (!from) throw std::invalid_argument("a \"from\" that is not a stage id");
            // The file need not be sorted. For stage 2.3 with entries from 2.1, 1.5 and 3.1, the
            // first is taken, 1.5 is skipped as earlier than it, and 3.1 as beyond the stage. Of
            // two entries with the same "from", the later one wins.
            if (*from > *stage || (found && *from < foundFrom)) continue;
            AutoplayGear gear;
            gear.ramboLevel = entry.at("ramboLevel").get<int>();
            gear.gunNormalId = entry.at("gunNormalId").get<int>();
            for (const auto& gun : entry.at("guns"))
                gear.guns.push_back({gun.at("id").get<int>(), gun.at("level").get<int>()});
            found = gear;
            foundFrom = *from;
        }
        return found;
    } catch (const std::exception& e) {
        spdlog::error("{}: {}; the bot plays with the profile's own gear", kPath, e.what());
        return std::nullopt;
    }
}

void AutoplayGear::Equip(std::string_view stageId) {
    if (!GameData::playerGuns || !GameData::playerRambos) return;
    const auto gear = ForStage(stageId);
    if (!gear) return;
    for (const Gun& gun : gear->guns) {
        if (!GameData::playerGuns->IsOwned(gun.id)) GameData::playerGuns->ReceiveNewGun(gun.id);
        while (GameData::playerGuns->IsOwned(gun.id) &&
               GameData::playerGuns->GetGunLevel(gun.id) < gun.level)
            GameData::playerGuns->IncreaseGunLevel(gun.id);
    }
    UserProfile* profile = ProfileManager::UserProfile();
    if (profile && GameData::playerGuns->IsOwned(gear->gunNormalId))
        profile->gunNormalId.Set(gear->gunNormalId);
    const int rambo = profile ? profile->ramboId.data() : 0;
    // From level 2 with gear for level 5 this makes three raises; a character already at 5 or
    // above gets none.
    for (int level = GameData::playerRambos->GetRamboLevel(rambo); level < gear->ramboLevel;
         ++level)
        GameData::playerRambos->IncreaseRamboLevel(rambo);
    spdlog::info("bot gear for stage {}: character level {}, normal gun {}", stageId,
                 GameData::playerRambos->GetRamboLevel(rambo), gear->gunNormalId);
}

}  // namespace app
