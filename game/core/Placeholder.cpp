// The game library starts empty; its subsystems arrive folder by folder.
namespace quenmoor_game_placeholder {}
