// Small sound files for tests, made on the fly: silent MPEG audio layer III (every frame's side
// information zero, which decoders play as silence) and silent RIFF WAVE.
#pragma once

#include <string>

namespace testsupport {

struct Mp3Layout {
    int sampleRate = 44100;  // 32000/44100/48000 make MPEG-1, the halves MPEG-2, the quarters MPEG-2.5
    int bitrateKbps = 128;
    bool mono = true;
    int frames = 38;
    bool id3v2 = false;     // a tag in front
    bool id3v1 = false;     // a tag at the end
    bool infoFrame = false; // an encoder's Info frame holding the frame count
    std::string junkAfterFirstFrame;
};

std::string silentMp3(const Mp3Layout& layout);
// The playing length of such a file.
double mp3Seconds(const Mp3Layout& layout);
// The number of frames that lasts closest to `seconds` at the description's sample rate.
int mp3FramesFor(double seconds, int sampleRate = 44100);

std::string silentWav(int sampleFrames, int sampleRate = 22050, int channels = 1, int bits = 16);

}  // namespace testsupport
