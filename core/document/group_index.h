// The symmetry groups by index. An index is the position of the group's button on the
// groups toolbar, the index into SymmetryGroupTable and the value drawing files store.
// Names follow the crystallographic notation of the tooltips; rosettes are C1..C6 and
// D1..D6.
#pragma once

#include <cstdint>

enum GroupIndex : int32_t {
    MoreChoicesPosition = 0,     // the more-choices button, not a group
    GroupSeparatorPosition = 1,  // the separator after it
    // Wallpaper groups.
    WallpaperP2 = 2,
    WallpaperP3 = 3,
    WallpaperP4 = 4,
    WallpaperP6 = 5,
    WallpaperPmm = 6,
    WallpaperP3m1 = 7,
    WallpaperP4m = 8,
    WallpaperP6m = 9,
    WallpaperP4g = 10,
    WallpaperP31m = 11,
    WallpaperCmm = 12,
    WallpaperPmg = 13,
    WallpaperPm = 14,
    WallpaperCm = 15,
    WallpaperPg = 16,
    WallpaperPgg = 17,
    WallpaperP1 = 18,
    // Frieze groups.
    FriezeP1 = 19,
    FriezeP11m = 20,
    FriezeP1m1 = 21,
    FriezeP2 = 22,
    FriezeP2mm = 23,
    FriezeP2mg = 24,
    FriezeP11g = 25,
    // Rosette groups: n-fold turns, then n-fold turns with mirrors.
    RosetteC1 = 26,
    RosetteC2 = 27,
    RosetteC3 = 28,
    RosetteC4 = 29,
    RosetteC5 = 30,
    RosetteC6 = 31,
    RosetteD1 = 32,
    RosetteD2 = 33,
    RosetteD3 = 34,
    RosetteD4 = 35,
    RosetteD5 = 36,
    RosetteD6 = 37,
};

constexpr int32_t FirstWallpaperGroup = WallpaperP2;
constexpr int32_t FirstFriezeGroup = FriezeP1;
constexpr int32_t FirstRosetteGroup = RosetteC1;
constexpr int32_t LastGroup = RosetteD6;
// The group of a new drawing, checked on a new window's toolbar from the start.
constexpr int32_t InitialGroup = WallpaperP6m;

// Which family of group buttons a window shows (a document's familyShown); "more
// choices" steps through them in this order.
enum ButtonFamily : int32_t {
    WallpaperButtons = 0,
    FriezeButtons = 1,
    RosetteButtons = 2,
};
constexpr int32_t ButtonFamilyCount = 3;

// The family of buttons the group at `index` belongs to.
constexpr ButtonFamily ButtonFamilyOf(int32_t index) {
    if (index >= FirstRosetteGroup) return RosetteButtons;
    if (index >= FirstFriezeGroup) return FriezeButtons;
    return WallpaperButtons;
}
