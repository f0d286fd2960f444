// A program file that reaches past the platform seam for SDL. It is built
// with the program library's own include path and must not compile.
#include <SDL2/SDL.h>

int probe() { return SDL_GetTicks() > 0 ? 1 : 0; }
