# The picture decoder's sources, shared by its library and by the sanitizer
# build in tests/asan/.
set(SOMNARA_PICTURE_DECODER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bmp_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_pixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/claimed_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fax_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_check.cpp)
set(SOMNARA_PICTURE_DECODER_LIBRARIES PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::LCMS2 PkgConfig::ZLIB)
