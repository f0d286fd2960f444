# What `cmake --install` lays out under the prefix, and the Debian package
# CPack makes of the same tree:
#   bin/somnara
#   share/somnara/{BILD,SAM,SOMNARA.TXT}     the data, read-only
#   share/somnara/EN/{SAM,SOMNARA.TXT}       its English twins
#   share/applications, share/metainfo, share/icons/hicolor, share/man, share/doc
include(GNUInstallDirs)

set(SOMNARA_APP_ID org.somnara.Somnara)
set(desktop ${CMAKE_SOURCE_DIR}/assets/desktop)
set(made ${CMAKE_BINARY_DIR}/install-files)

install(TARGETS somnara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SOMNARA_RUN_DIR}/BILD ${SOMNARA_RUN_DIR}/SAM
        DESTINATION ${CMAKE_INSTALL_DATADIR}/somnara
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${SOMNARA_RUN_DIR}/SOMNARA.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/somnara)
install(DIRECTORY ${SOMNARA_RUN_DIR}/EN/SAM
        DESTINATION ${CMAKE_INSTALL_DATADIR}/somnara/EN
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${SOMNARA_RUN_DIR}/EN/SOMNARA.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/somnara/EN)

install(FILES ${desktop}/${SOMNARA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${SOMNARA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: drawn once as SVG, rendered to the usual sizes at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(icon_files)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${made}/icons/${size}/${SOMNARA_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${made}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${desktop}/somnara.svg
    DEPENDS ${desktop}/somnara.svg
    VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${desktop}/somnara.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SOMNARA_APP_ID}.svg)

# Manual pages and the package's changelog, compressed as Debian keeps them
# (-n: no name or time stamp, so the package is the same at every build).
set(gzipped)
foreach(pair "man/somnara.6:man6/somnara.6.gz" "man/de/somnara.6:de/man6/somnara.6.gz"
             "desktop/changelog:doc/changelog.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  get_filename_component(dir ${made}/${target} DIRECTORY)
  add_custom_command(OUTPUT ${made}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/assets/${source} > ${made}/${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${source})
  list(APPEND gzipped ${made}/${target})
endforeach()
install(FILES ${made}/man6/somnara.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${made}/de/man6/somnara.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
install(FILES ${made}/doc/changelog.gz ${desktop}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(somnara_install_files ALL DEPENDS ${icon_files} ${gzipped})

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME somnara)
set(CPACK_PACKAGE_VENDOR "The Somnara developers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGE_CONTACT "The Somnara developers <developers@somnara.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guided relaxation show in German or English, in 1990s VGA style")
set(CPACK_PACKAGE_DESCRIPTION
    "Somnara leads one person through a guided relaxation show in the manner of\n\
an early-1990s PC program: pictures, a tunnel of rounded rings with suggestion\n\
texts, tones, spoken suggestions and music, a countdown, an eyes-closed\n\
phase, a waking dialog and closing pages, in German or in English.\n\
.\n\
Flashing light and patterns: at every level the tunnel is a high-contrast\n\
striped pattern beyond the ITU-R BT.1702 limit for patterns, with or without\n\
the --no-flash option that turns off the strong level's white flash (which\n\
itself stays within three flashes a second). The --gentle mode shows no flash\n\
and a dim tunnel and stays within every limit of WCAG 2.x and BT.1702.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://somnara.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
