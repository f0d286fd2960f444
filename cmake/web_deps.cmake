# The libraries of the web edition, built as static WebAssembly libraries by
# tools/web/build_deps.sh into SOMNARA_WEB_DEPS, under the names the desktop
# build gives their pkg-config counterparts, so that the layers link them the
# same way. And the native side: the build-time tools and the data files come
# from a desktop build folder (SOMNARA_NATIVE_BUILD).
set(SOMNARA_WEB_DEPS ${CMAKE_BINARY_DIR}/deps/prefix CACHE PATH
    "Where tools/web/build_deps.sh installed the WebAssembly libraries")
set(SOMNARA_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "A desktop build folder: its make_font and its run folder's data files are used")

set(web_lib ${SOMNARA_WEB_DEPS}/lib)
set(web_include ${SOMNARA_WEB_DEPS}/include)
if(NOT EXISTS ${web_lib}/libSDL2_mixer.a)
  message(FATAL_ERROR "No WebAssembly libraries in ${SOMNARA_WEB_DEPS}: run tools/web/build_deps.sh")
endif()

# name, archive, the names it needs in turn
function(somnara_web_library name archive)
  add_library(PkgConfig::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${name} PROPERTIES
    IMPORTED_LOCATION ${web_lib}/${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${web_include};${web_include}/SDL2")
  list(TRANSFORM ARGN PREPEND PkgConfig::)
  target_link_libraries(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()

somnara_web_library(ZLIB libz.a)
somnara_web_library(PNG libpng16.a ZLIB)
somnara_web_library(JPEG libjpeg.a)
somnara_web_library(LCMS2 liblcms2.a)
somnara_web_library(SDL2 libSDL2.a)
somnara_web_library(SDL2_IMAGE libSDL2_image.a SDL2 PNG JPEG)
somnara_web_library(SDL2_MIXER libSDL2_mixer.a SDL2)

# For the guard that keeps SDL out of the layers above the platform seam.
set(SDL2_INCLUDE_DIRS ${web_include}/SDL2)

# The files the build reads (the bitmap font) are the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
find_program(SOMNARA_MAKE_FONT make_font PATHS ${SOMNARA_NATIVE_BUILD}/tools NO_DEFAULT_PATH)
if(NOT SOMNARA_MAKE_FONT)
  message(FATAL_ERROR "No make_font in ${SOMNARA_NATIVE_BUILD}/tools: build the desktop tree first "
                      "or point SOMNARA_NATIVE_BUILD at one")
endif()
add_executable(make_font IMPORTED)
set_target_properties(make_font PROPERTIES IMPORTED_LOCATION ${SOMNARA_MAKE_FONT})
