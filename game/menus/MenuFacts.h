// The facts the skill bar and the upgrade menus publish on the facts board
// (engine/platform/Facts.h), for the autoplayer's buying policy and the tests. Each is written
// when what the screen shows changes, all of them again when the main scene enters, and they
// are withdrawn when it leaves.
//
// Prices are decimal texts (engine::compareDecimal orders them). A "Lit" fact is a flag: the
// row's buy button is drawn bright, which for the menus means the coins exceed the price (an
// equal amount buys too, but the button stays dark) and the row can be bought now. Levels are
// numbers.
//
//   heroLevel, heroPrice, heroLit                      the hero panel (lit: coins >= price)
//   skillState<k>                                      skill k = 0..7 on the bar: "locked",
//                                                      "ready", "active" or "cooling"
//   skillVideo                                         the cooldown video button shows
//   partyPrice<i>, partyLit<i>, partyLevel<i>,         party character i = 0..39
//   partyUnlocked<i>
//   partySpPrice<j>, partySpLit<j>, partySpLevel<j>,   special character j = 0, 1
//   partySpUnlocked<j>
//   trainPrice<t>, trainLit<t>, trainLevel<t>,         training t = 0..13
//   trainAvailable<t>
//   trainReleaseLit                                    training 0's release button is bright
//   supportPrice<k>, supportLit<k>, supportLevel<k>,   support skill k = 0..7 ("0" for the free
//   supportAvailable<k>                                first level)
#pragma once

#include <string>

// "<base><index>", the name of a row's fact or node ("partyPrice12", "btnSkill3").
inline std::string numberedName(const char* base, int index) { return base + std::to_string(index); }
