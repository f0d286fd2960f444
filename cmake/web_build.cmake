# What the web edition builds besides the layers and its backend
# (backends/web/): a program that decodes pictures as the desktop's twin of
# it does, for a page in the browser (tests/web/test_web_pictures.py). The
# page lays the pictures out in the browser's file system and calls main.
add_executable(decode_pictures ${PROJECT_SOURCE_DIR}/tests/web/decode_pictures.cpp)
target_compile_options(decode_pictures PRIVATE ${SOMNARA_WARNINGS})
target_link_libraries(decode_pictures PRIVATE somnara_picture_decoder)
target_link_options(decode_pictures PRIVATE -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sINVOKE_RUN=0
                    -sEXPORTED_RUNTIME_METHODS=callMain,FS -sALLOW_MEMORY_GROWTH=1)
