/*
 * Gives names to the integer ids by which guns are told apart, as plain int32_t constants that
 * pass as raw ids without a cast.
 */
#pragma once

#include <cstdint>

// Gun ids of the gun table: 0-8 normal guns, 100-108 special guns.
namespace GunId {
inline constexpr int32_t Uzi = 0;
inline constexpr int32_t M4 = 1;
inline constexpr int32_t ScarH = 2;
inline constexpr int32_t AWP = 3;
inline constexpr int32_t Shotgun = 4;
inline constexpr int32_t P100 = 5;
inline constexpr int32_t Bullpup = 6;
inline constexpr int32_t SniperRifle = 7;
inline constexpr int32_t TeslaMini = 8;
// The ids are not contiguous: 9 to 99 have no name here.
inline constexpr int32_t Spread = 100;
inline constexpr int32_t RocketChaser = 101;
inline constexpr int32_t Famas = 102;
inline constexpr int32_t Laser = 103;
inline constexpr int32_t Split = 104;
inline constexpr int32_t FireBall = 105;
inline constexpr int32_t Tesla = 106;
inline constexpr int32_t KamePower = 107;
inline constexpr int32_t Flame = 108;
}  // namespace GunId
