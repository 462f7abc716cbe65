// Drawings shared between the content modules: monsters, chests, coins and tower colours, and
// the emblems that icons, buttons and badges are made of.
#pragma once

#include "Image.h"
#include "Palette.h"

namespace assetgen {

// A monster of the floors (kind 1..40, variant 0..1), 128 x 128.
Image monsterImage(int kind, int variant);
// A chest (frame 0 closed .. 6 open), 80 x 64.
Image chestImage(int frame, bool blue);
// The wall and accent ramps of a tower (0..11).
const Ramp& towerWall(int tower);
const Ramp& towerAccent(int tower);
// A battle page of a tower (boss 0: an ordinary floor), width x 300.
Image towerPage(int tower, int width, int boss);

// Emblems: small symbols on a 20 x 20 grid, outlined, unscaled.
enum class Emblem {
    Sword, Shield, Heart, Boot, Coin, Coins, Gem, Gems, Potion, Book, Star, Hourglass, Bolt, Flame,
    ArrowUp, Fist, Crown, Key, Scroll, Chest, RedChest, Ticket, Bag, Ring, Tower, Clover, Skull,
    Wing, Bell, Eye, Whistle, Cup, Pig, Megaphone, Headband, Purse, Flag, Bubble, Pennant, Stairs,
    People, Tag, Shirt, Chalk, Clipboard, Gear, Play, Share, Trophy, Album, Lock, Check, Cross,
    Gift, Mail, Cloud, Speaker, Question, Photo, Gacha, Cards, Moon, Sparkle, Menu, Count
};
Image emblem(Emblem e);
// The emblem scaled to fill about `size` pixels, nearest-neighbour.
Image emblemAt(Emblem e, int size);

}  // namespace assetgen
