/* SDL's configuration for emscripten from its own tree, less the parts the web
   edition goes without: game controllers, power status, shared objects and
   OpenGL ES (the program draws on the canvas itself; SDL's renderer, if ever
   used, draws in software). Each would add code to every download. */
#ifndef SDL_config_h_
#define SDL_config_h_

#include "SDL_config_emscripten.h"

#undef SDL_JOYSTICK_EMSCRIPTEN
#define SDL_JOYSTICK_DISABLED 1
#undef SDL_POWER_EMSCRIPTEN
#define SDL_POWER_DISABLED 1
#undef SDL_LOADSO_DLOPEN
#define SDL_LOADSO_DISABLED 1
#undef SDL_VIDEO_RENDER_OGL_ES2
#undef SDL_VIDEO_OPENGL_ES2
#undef SDL_VIDEO_OPENGL_EGL

#endif /* SDL_config_h_ */
