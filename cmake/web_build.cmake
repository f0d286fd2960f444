# What the web edition builds besides the layers and its backend
# (backends/web/): a program that decodes pictures as the desktop's twin of
# it does, run under node by tools/web/picture_parity.sh.

# Reads the real file system under node.
add_executable(decode_pictures ${PROJECT_SOURCE_DIR}/tests/web/decode_pictures.cpp)
target_compile_options(decode_pictures PRIVATE ${SOMNARA_WARNINGS})
target_link_libraries(decode_pictures PRIVATE somnara_picture_decoder)
target_link_options(decode_pictures PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
