/*
 * Gives the catalogue builders empty bodies and the sound functions empty results, so calling them
 * adds no frames, files or samples.
 */
#include "Catalogue.h"
#include "Sound.h"
namespace assetgen {
void addInterfaceFrames(Catalogue&) {}
void addIconFrames(Catalogue&, const std::vector<std::string>&) {}
void addWordFrames(Catalogue&) {}
void addPictureFiles(Catalogue&) {}
const std::vector<SoundSpec>& soundCatalogue() { static std::vector<SoundSpec> v; return v; }
Pcm synthesize(const SoundSpec&) { return {}; }
std::vector<uint8_t> encodeMp3(const Pcm&) { return {}; }
}
