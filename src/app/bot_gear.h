#pragma once

#include <string>

namespace app {

// The gear a player has earned by the time he reaches a campaign stage, for the bot's runs
// (--bot-gear): the starting Uzi and the hero raised four levels over every seven stages before
// it, as the coins of those stages buy them (docs/autoplay.md). Raises the profile's levels,
// never lowers them; a stage the table lacks changes nothing.
class BotGear {
  public:
    // The Uzi's and the hero's level for a stage with `stagesBefore` campaign stages before it.
    static int LevelFor(int stagesBefore);
    // Raises the loaded profile's Uzi and current hero to the stage's level (saved at once).
    static void Apply(const std::string& stageId);
};

}  // namespace app
