// Owning pointers for SDL's handles: each frees its handle the one way SDL
// wants it freed, so that no path (an error half-way through making a
// window, say) can leak one or free it twice.
#pragma once

#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_video.h>

#include <memory>

namespace somnara {

template <class T, void (*Free)(T*)>
struct SdlDeleter {
  void operator()(T* handle) const { Free(handle); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_Surface, SDL_FreeSurface>>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter<Mix_Chunk, Mix_FreeChunk>>;

}  // namespace somnara
