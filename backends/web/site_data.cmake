# Copies the data folder of a native build (FROM) to the site (TO) and writes
# its manifest.json: every file with its size, in the order the page fetches
# them. The pictures and the manual come with the page ("first"); the
# sound follows while the person reads the first question: the welcome voice
# and the music under the title first (they are heard right after it), then
# the other voices, the shortest first.
if(NOT IS_DIRECTORY "${FROM}/BILD" OR NOT EXISTS "${FROM}/SOMNARA.TXT")
  message(FATAL_ERROR "no data folder at '${FROM}': build the desktop program first (SOMNARA_NATIVE_RUN_DIR)")
endif()
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
file(COPY "${FROM}/BILD" "${FROM}/SOMNARA.TXT" DESTINATION "${TO}")
if(IS_DIRECTORY "${FROM}/SAM")
  file(COPY "${FROM}/SAM" DESTINATION "${TO}")
endif()

set(entries "")
macro(add_entry path first)
  file(SIZE "${TO}/${path}" size)
  list(APPEND entries "    {\"path\": \"${path}\", \"size\": ${size}, \"first\": ${first}}")
endmacro()

add_entry("SOMNARA.TXT" true)
file(GLOB pictures RELATIVE "${TO}" "${TO}/BILD/*")
list(SORT pictures)
foreach(p IN LISTS pictures)
  add_entry("${p}" true)
endforeach()

file(GLOB samples RELATIVE "${TO}" "${TO}/SAM/*")
# By size, smallest first, with the title's voice and music ahead of all.
set(keyed "")
foreach(s IN LISTS samples)
  file(SIZE "${TO}/${s}" size)
  string(LENGTH "${size}" digits)
  math(EXPR pad "12 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  get_filename_component(name "${s}" NAME_WE)
  string(TOUPPER "${name}" upper)
  if(upper STREQUAL "WILLKOM")
    set(zeros "000000000000")
    set(size "")
  elseif(upper STREQUAL "SOUND2")
    set(zeros "000000000001")
    set(size "")
  endif()
  list(APPEND keyed "${zeros}${size}|${s}")
endforeach()
list(SORT keyed)
foreach(k IN LISTS keyed)
  string(REGEX REPLACE "^[0-9]*\\|" "" s "${k}")
  add_entry("${s}" false)
endforeach()

list(JOIN entries ",\n" body)
file(WRITE "${TO}/manifest.json" "{\n  \"files\": [\n${body}\n  ]\n}\n")
