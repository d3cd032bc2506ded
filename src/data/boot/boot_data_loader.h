#pragma once

// The data step of the "Login" scene: everything the game reads at start-up, synchronously, in a
// fixed order. Both operations throw GameDataError (naming the resource) when a table or a
// new-player template is missing or does not read; the game cannot start without them.
class BootDataLoader {
  public:
    // Every static table not loaded yet, in order: gun (put in menu order), grenade, melee
    // weapon, campaign stage, campaign box reward, recommended gun, character, character skill,
    // booster, daily quest, achievement, rank and free-gift tables; the tournament ranks and
    // top-rank rewards; the rank names; the weapon gem values; the stage enemy levels. A table
    // already in GameData is not read again.
    static void LoadStaticData();

    // Every player record, read again from the profile each time (after a reset the records are
    // rebuilt): profile, resources, characters, skills, guns, grenades, melee weapons, campaign
    // stage progress (migrating the old format), star boxes, boosters, selected boosters, daily
    // quests, achievements, tutorials; then one flush of the store. A record whose key is empty
    // starts from its new-player template; one that does not parse is rebuilt from it, its text
    // kept under the key's name + "_unreadable". Needs the profile (ProfileManager) and the
    // static tables.
    static void LoadPlayerData();

    // LoadStaticData, then LoadPlayerData.
    static void Load();
};
