// The game's one palette: colour ramps of five shades from dark to light, plus the outline
// and a few neutrals. Every drawing picks its colours from here so that characters, monsters,
// backgrounds and the interface read as one set.
#pragma once

#include <array>

#include "Image.h"

namespace assetgen {

using Ramp = std::array<Color, 5>;

namespace pal {

constexpr Color kOutline = rgb(0x1b1421);
constexpr Color kInk = rgb(0x2a2036);
constexpr Color kWhite = rgb(0xf6f3ea);
constexpr Color kPaper = rgb(0xe8dcc0);
constexpr Color kShadow = rgb(0x1b1421, 110);

constexpr Ramp kRed = {rgb(0x4a1526), rgb(0x8c1f32), rgb(0xc8383a), rgb(0xec6a4f), rgb(0xf8a88a)};
constexpr Ramp kOrange = {rgb(0x5a2a1a), rgb(0x9c4a1e), rgb(0xd9762a), rgb(0xf4a341), rgb(0xfbd283)};
constexpr Ramp kYellow = {rgb(0x5e4a16), rgb(0xa07e1c), rgb(0xdcb52c), rgb(0xf6dc52), rgb(0xfdf3a6)};
constexpr Ramp kLime = {rgb(0x2c4a18), rgb(0x4e7c1f), rgb(0x86b22e), rgb(0xb6dc4a), rgb(0xe0f49a)};
constexpr Ramp kGreen = {rgb(0x173a2a), rgb(0x1f6240), rgb(0x30925a), rgb(0x58c27a), rgb(0xa6e8b0)};
constexpr Ramp kTeal = {rgb(0x143838), rgb(0x1c5e5e), rgb(0x2a8e86), rgb(0x4cc0b0), rgb(0x9ce8d8)};
constexpr Ramp kCyan = {rgb(0x163450), rgb(0x1d5f86), rgb(0x2b95c4), rgb(0x55c6ea), rgb(0xa8ecfa)};
constexpr Ramp kBlue = {rgb(0x1a2350), rgb(0x243a8a), rgb(0x3560c4), rgb(0x5f8ee8), rgb(0xa6c4f8)};
constexpr Ramp kIndigo = {rgb(0x231a48), rgb(0x3b2a7c), rgb(0x5a44b0), rgb(0x8672d8), rgb(0xbcb0f2)};
constexpr Ramp kViolet = {rgb(0x34173e), rgb(0x5c2470), rgb(0x8a38a0), rgb(0xb862c8), rgb(0xe0a6ea)};
constexpr Ramp kMagenta = {rgb(0x441634), rgb(0x7c2058), rgb(0xb43282), rgb(0xe05aa8), rgb(0xf6a4d2)};
constexpr Ramp kPink = {rgb(0x5a2436), rgb(0x9c3a5a), rgb(0xd86284), rgb(0xf292a8), rgb(0xfcc8d2)};
constexpr Ramp kBrown = {rgb(0x2e1c16), rgb(0x54321f), rgb(0x7e4e2e), rgb(0xa87448), rgb(0xd0a474)};
constexpr Ramp kTan = {rgb(0x4a3a2a), rgb(0x7a6244), rgb(0xa88c62), rgb(0xceb686), rgb(0xeedcb4)};
constexpr Ramp kSkin = {rgb(0x5c3626), rgb(0x9c5e40), rgb(0xd48e66), rgb(0xf2b88e), rgb(0xfcdcc0)};
constexpr Ramp kSkinDark = {rgb(0x3a2018), rgb(0x5e3624), rgb(0x8a5636), rgb(0xb27a52), rgb(0xd6a67c)};
constexpr Ramp kGrey = {rgb(0x26222c), rgb(0x46424e), rgb(0x6e6a76), rgb(0x9e9aa4), rgb(0xd2cfd4)};
constexpr Ramp kSlate = {rgb(0x1e2632), rgb(0x334154), rgb(0x4e6078), rgb(0x7488a2), rgb(0xaabace)};
constexpr Ramp kCream = {rgb(0x6c5a44), rgb(0xa89070), rgb(0xd4c098), rgb(0xece0c0), rgb(0xfaf4e2)};

// Ramps that suit clothing, monsters and effects, in a fixed order for seeded choices.
constexpr std::array<Ramp, 17> kVivid = {kRed,    kOrange, kYellow, kLime, kGreen,   kTeal,
                                         kCyan,   kBlue,   kIndigo, kViolet, kMagenta, kPink,
                                         kBrown,  kTan,    kGrey,  kSlate, kCream};
// Hair colours.
constexpr std::array<Ramp, 10> kHair = {kBrown, kYellow, kRed,    kGrey,   kBlue,
                                        kPink,  kGreen,  kViolet, kOrange, kSlate};

}  // namespace pal

}  // namespace assetgen
