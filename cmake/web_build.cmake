# What the web edition builds besides the layers and its backend
# (backends/web/): two programs that prove the libraries link and decode as
# on the desktop. Run the programs with node (tools/web/picture_parity.sh).

# The program will wait on the browser's events through Asyncify.
add_executable(somnara_audio_smoke ${PROJECT_SOURCE_DIR}/tests/web/audio_smoke.cpp)
target_compile_options(somnara_audio_smoke PRIVATE ${SOMNARA_WARNINGS})
target_link_libraries(somnara_audio_smoke PRIVATE somnara_sdl_audio)
target_link_options(somnara_audio_smoke PRIVATE -sASYNCIFY)

# Reads the real file system under node.
add_executable(decode_pictures ${PROJECT_SOURCE_DIR}/tests/web/decode_pictures.cpp)
target_compile_options(decode_pictures PRIVATE ${SOMNARA_WARNINGS})
target_link_libraries(decode_pictures PRIVATE somnara_picture_decoder)
target_link_options(decode_pictures PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)

# The data files, as the desktop build made them.
add_custom_target(somnara_web_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SOMNARA_NATIVE_BUILD}/run/BILD ${SOMNARA_RUN_DIR}/BILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SOMNARA_NATIVE_BUILD}/run/SAM ${SOMNARA_RUN_DIR}/SAM
  COMMAND ${CMAKE_COMMAND} -E copy ${SOMNARA_NATIVE_BUILD}/run/SOMNARA.TXT ${SOMNARA_RUN_DIR}/
  COMMENT "Copying the data files from ${SOMNARA_NATIVE_BUILD}/run"
  VERBATIM)
