// Builds the autoplayer into a program with the engine and nothing of the game: every part of
// it is reached from here, so a call into the game anywhere in it fails to link.
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/Touches.h"

int main() {
    auto autoplayer = autoplay::makeAutoplayer();
    autoplayer->frame(0);
    autoplay::tapNode("none");
    return autoplayer->actions() == 0 ? 0 : 1;
}
