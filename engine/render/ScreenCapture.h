// Pictures of the running scene, drawn offscreen by a software renderer: no window or display
// is needed, so tests and the headless runner take screenshots anywhere.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class DrawList;
class Image;

// Draws a draw list into an image of `pixelSize`, mapping design units to pixels as the
// director maps them to the window (scaled when the size differs from the window's). Null when
// the offscreen renderer cannot be made.
Image* renderToImage(const DrawList& list, Size pixelSize);

// Writes a picture as a PNG at `path` (relative: in the writable folder), replacing the file
// whole. Returns false on failure.
bool writeImageReplacing(const Image& image, const std::string& path);

// Captures the running scene into a PNG at `path` (relative: in the writable folder); a zero
// size means the window's frame size. The file is replaced whole. Returns false on failure.
bool captureToFile(const std::string& path, Size pixelSize = Size());

// Captures the running scene into `filename` in the writable folder and reports the outcome
// with the full path on the main thread, at the start of the next frame.
void captureScreen(std::function<void(bool succeeded, const std::string& path)> afterCaptured,
                   const std::string& filename);

}  // namespace engine
