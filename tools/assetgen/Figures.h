// Characters built procedurally: each figure has a seeded model (colours, head and hair
// shapes grown from mirrored random masks, headwear, outfit, weapon) and is drawn on a
// 28 x 28 grid in a pose. The battle shows the grid scaled by kUnitScale.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"
#include "Palette.h"

namespace assetgen {

constexpr int kFigureGrid = 28;
constexpr int kUnitScale = 4;  // 28 x 28 grid -> 112 x 112 frames

enum class Weapon {
    Sword, Staff, Bow, Axe, Spear, Hammer, Book, Wand, Dagger, Fist, Shield, Scythe, Orb,
    Gun, Lute, Flag, Fan, Bell, Count
};

enum class Headwear {
    None, Wizard, Helmet, Hood, Crown, Cap, Bandana, Ears, Horns, Halo, Bow, Antenna, Flower,
    Tiara, Count
};

enum class Outfit { Tunic, Robe, Dress, Armour, Coat, Stout, Count };

struct FigureModel {
    std::string key;
    Ramp skin, hair, cloth, trim, accent, legs;
    Weapon weapon = Weapon::Sword;
    Headwear headwear = Headwear::None;
    Outfit outfit = Outfit::Tunic;
    bool cape = false, wings = false, tail = false, scarf = false;
    int hairStyle = 0;          // 0 short, 1 long, 2 ponytail, 3 twin tails, 4 spiky, 5 bob, 6 afro
    uint8_t hairMask[8] = {};   // half profile of the hair above the head, one height per column
    float headRx = 5.5f, headRy = 5.0f;
    int torsoW = 7, torsoH = 6, legLen = 4;
    int lift = 0;               // extra height: the whole figure stands taller by this much
    Color eye = pal::kInk;
};

// Builds the model from a key ("unit-07", "hero", ...) and a kind index that steers the weapon.
FigureModel makeFigure(const std::string& key, int range);

enum class View { Front, Right, Back };

struct Pose {
    View view = View::Right;
    int step = 0;          // -1, 0, 1: which leg is forward
    float attack = -1.0f;  // < 0 idle, otherwise 0..1 through the attack
    bool armsUp = false;   // cheering
    bool surprised = false;
    int bob = 0;           // vertical shift of the upper body
};

// The figure on the 28 x 28 grid, outlined, unscaled.
Image drawFigure(const FigureModel& m, const Pose& pose);
// The lying, greyed figure of a unit that fell.
Image drawFallen(const FigureModel& m);
// Square portrait (tile and figure) of the given pixel size; dark: a locked silhouette.
Image drawPortrait(const FigureModel& m, int size, bool dark, Color tile);

// The models of the cast, built once.
const FigureModel& heroModel();
const FigureModel& heroineModel();
const FigureModel& partyModel(int n);   // n = 1..40
const FigureModel& specialModel(int n); // n = 1, 2
const FigureModel& keeperModel();
const FigureModel& endingBossModel();

// Attack reach of a party kind (points), used to pick weapons and size the effects.
int partyRange(int n);

}  // namespace assetgen
