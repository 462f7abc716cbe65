// The tower map: where the twelve towers stand and where the road between them bends. The asset
// generator draws the map pictures from this table and the map scene walks the hero along it, so
// the hero always walks the road that is drawn. No includes: the generator reads it too.
//
// Points are in map units on the 2304 x 1024 map (the two map pictures side by side), x from the
// map's left edge, y up from its bottom edge. The first tower stands at the right end; the road
// runs leftwards from tower to tower.
#pragma once

struct MapSpot {
    int x, y;
};

inline constexpr int MAP_WIDTH = 2304;
inline constexpr int MAP_HEIGHT = 1024;
// The left picture ("bg_select_02.png") covers map x 0 to this; the right one the rest.
inline constexpr int MAP_LEFT_PICTURE_WIDTH = 768;

inline constexpr int MAP_TOWER_COUNT = 12;
inline constexpr MapSpot MAP_TOWER_SPOTS[MAP_TOWER_COUNT] = {
    {2150, 420}, {1980, 640}, {1800, 380}, {1620, 600}, {1440, 360}, {1260, 620},
    {1080, 400}, {900, 640},  {640, 420},  {470, 650},  {300, 400},  {130, 640}};

// Where a new player stands, before the first tower.
inline constexpr MapSpot MAP_START_SPOT = {2250, 260};

// The road into tower t bends once, at MAP_ROAD_BENDS[t]: it runs from the spot before (the
// start for t = 0, tower t - 1 otherwise) straight to the bend, then straight to tower t.
inline constexpr MapSpot MAP_ROAD_BENDS[MAP_TOWER_COUNT] = {
    {2250, 420}, {2065, 420}, {1890, 640}, {1710, 380}, {1530, 600}, {1350, 360},
    {1170, 620}, {990, 400},  {770, 640},  {555, 420},  {385, 650},  {215, 400}};

// The spot a hero at `lastTower` stands on: the start before any tower (-1), else that tower.
// Values outside the table are brought to its nearest end.
constexpr MapSpot mapSpotOfTower(int lastTower) {
    if (lastTower < 0) return MAP_START_SPOT;
    if (lastTower >= MAP_TOWER_COUNT) return MAP_TOWER_SPOTS[MAP_TOWER_COUNT - 1];
    return MAP_TOWER_SPOTS[lastTower];
}
