#pragma once

// What the menu opens on when the game-play scene hands control back. Both values outlive the
// scene change; the menu and the campaign map each read theirs once and reset it to None.
enum class MainMenuNavigation {
    None = 0,
    OpenWorldMap = 1,
    ShowUpgradeWeapon = 2,
    ShowUpgradeSoldier = 3,
    ShowUpgradeSkill = 4
};
enum class WorldMapNavigation { None = 0, NextStageFromGame = 1 };

// Held in the data layer so that the result panels below the menus can write them.
struct MenuNavigation {
    inline static MainMenuNavigation mainMenu = MainMenuNavigation::None;
    inline static WorldMapNavigation worldMap = WorldMapNavigation::None;
};
