#pragma once
// The game's window and the choice of its renderer. A real GPU gets SDL's
// accelerated renderer; a machine drawing OpenGL in software (a virtual
// display, a VM) gets SDL's plain software renderer, which there starts
// faster and needs a fraction of the memory. KALOVA_RENDERER=software or
// =accelerated overrides the choice.
#include <SDL.h>
#include <string>

namespace engine {

// A portrait, resizable window fitting the display. Starts SDL's video first;
// nullptr with a one-line reason when there is no display.
SDL_Window* OpenGameWindow(const std::string& title, std::string& error);

// nullptr with a reason when no renderer at all works for the window. With
// `onWindowSurface`, the software renderer draws straight on the window's
// surface, of which the caller shows only the parts it changed
// (SDL_UpdateWindowSurfaceRects); it is made anew when the window's size changes.
SDL_Renderer* CreateGameRenderer(SDL_Window* window, std::string& error, bool onWindowSurface = false);

// A software renderer on the window's surface, or nullptr (SDL_GetError says why).
SDL_Renderer* CreateWindowSurfaceRenderer(SDL_Window* window);

} // namespace engine
