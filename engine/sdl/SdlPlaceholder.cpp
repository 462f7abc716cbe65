// The SDL backend of the engine; its window, renderer and audio device arrive here.
namespace engine::sdl_placeholder {}
