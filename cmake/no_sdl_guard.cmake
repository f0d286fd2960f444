# somnara_no_sdl: an interface target for the code above the platform seam.
# It puts a folder of stand-in headers ahead of the system ones, one for each
# SDL header (as <SDL2/SDL.h> and as <SDL.h>), that stops the compiler with
# an error, so that an SDL include above the seam fails the build instead of
# slipping through the system include path.
set(SOMNARA_NO_SDL_DIR ${CMAKE_BINARY_DIR}/no_sdl)
# The SDL headers and those of its libraries share one folder; the other
# folders pkg-config names (FreeType, GLib, ...) are left alone.
set(sdl_header_dirs ${SDL2_INCLUDE_DIRS} ${SDL2_TTF_INCLUDE_DIRS} ${SDL2_MIXER_INCLUDE_DIRS}
    ${SDL2_IMAGE_INCLUDE_DIRS})
list(REMOVE_DUPLICATES sdl_header_dirs)
set(sdl_headers)
foreach(dir ${sdl_header_dirs})
  if(EXISTS ${dir}/SDL.h OR EXISTS ${dir}/SDL_ttf.h OR EXISTS ${dir}/SDL_image.h OR EXISTS ${dir}/SDL_mixer.h)
    file(GLOB found RELATIVE ${dir} ${dir}/*.h)
    list(APPEND sdl_headers ${found})
  endif()
endforeach()
list(REMOVE_DUPLICATES sdl_headers)
set(needed_headers SDL.h SDL_image.h SDL_mixer.h)
if(NOT EMSCRIPTEN)
  list(APPEND needed_headers SDL_ttf.h)  # the web edition has no SDL_ttf
endif()
foreach(needed ${needed_headers})
  if(NOT needed IN_LIST sdl_headers)
    message(FATAL_ERROR "${needed} not found in '${sdl_header_dirs}'")
  endif()
endforeach()

set(stand_in "#error \"SDL belongs below the platform seam (backends/sdl/)\"\n")
foreach(header ${sdl_headers})
  file(CONFIGURE OUTPUT ${SOMNARA_NO_SDL_DIR}/SDL2/${header} CONTENT "${stand_in}")
  file(CONFIGURE OUTPUT ${SOMNARA_NO_SDL_DIR}/${header} CONTENT "${stand_in}")
endforeach()

add_library(somnara_no_sdl INTERFACE)
target_include_directories(somnara_no_sdl BEFORE INTERFACE ${SOMNARA_NO_SDL_DIR})
