# Installing the toolkit on Linux, and its Debian package. `cmake --install BUILD --prefix P`
# puts into P:
#   bin/                                  the programs (toolkit_program);
#   share/man/man1/NAME.1.gz              a manual page for each, written by help2man from
#                                         its --help and --version at build time;
#   share/applications/, share/icons/     a menu entry for each window program, and the
#                                         programs' icon (cmake/icons.cmake);
#   share/doc/mythquilter-toolkit/        the README, the changelog, and the Debian
#                                         changelog and copyright notes.
# tools/package.sh makes the Debian package of it with CPack (include(CPack) below), its
# dependencies computed from the linked libraries by dpkg-shlibdeps.
set(TOOLKIT_PACKAGE_NAME mythquilter-toolkit)
set(CMAKE_INSTALL_DOCDIR share/doc/${TOOLKIT_PACKAGE_NAME} CACHE PATH "Documentation folder")
include(GNUInstallDirs)
set(TOOLKIT_MAINTAINER "MythQuilter toolkit developers <toolkit@mythquilter.org>")

# The date of this version, from its heading in CHANGELOG.md ("## 1.2.0 - 2026-12-15"): the
# date of the manual pages and of the Debian changelog, so that a build gives the same bytes
# each time. A version the changelog does not name stops the configuration.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md version_heading
     REGEX "^## ${PROJECT_VERSION} - [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT version_heading)
  message(FATAL_ERROR "CHANGELOG.md has no heading \"## ${PROJECT_VERSION} - YYYY-MM-DD\" for "
                      "the version in CMakeLists.txt: add what this version brings there")
endif()
string(REGEX REPLACE ".* - " "" TOOLKIT_RELEASE_DATE "${version_heading}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
execute_process(COMMAND date -u -d "${TOOLKIT_RELEASE_DATE} 12:00" +%s
                OUTPUT_VARIABLE TOOLKIT_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -R -d "${TOOLKIT_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TOOLKIT_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

find_program(TOOLKIT_HELP2MAN help2man REQUIRED)
find_program(TOOLKIT_GZIP gzip REQUIRED)
set(man_dir ${CMAKE_BINARY_DIR}/man)
get_property(programs GLOBAL PROPERTY TOOLKIT_PROGRAMS)
set(man_pages)
foreach(program ${programs})
  get_target_property(summary ${program} TOOLKIT_SUMMARY)
  set(page ${man_dir}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TOOLKIT_RELEASE_EPOCH} LC_ALL=C.UTF-8
            ${TOOLKIT_HELP2MAN} --no-info --section=1 --name=${summary}
            --output=${page} "sh ${PROJECT_SOURCE_DIR}/cmake/help_for_man.sh $<TARGET_FILE:${program}>"
    COMMAND ${TOOLKIT_GZIP} -9nf ${page}
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/help_for_man.sh VERBATIM)
  list(APPEND man_pages ${page}.gz)

  get_target_property(window ${program} TOOLKIT_WINDOW)
  if(window)
    get_target_property(TOOLKIT_DESKTOP_COMMENT ${program} TOOLKIT_DESCRIPTION)
    # The files a file manager may hand the program ("Open With"), as the menu entry's Exec
    # field codes: TOOLKIT_DESKTOP_FILES of the program's folder, none when unset.
    get_target_property(TOOLKIT_DESKTOP_FILES ${program} TOOLKIT_DESKTOP_FILES)
    if(NOT TOOLKIT_DESKTOP_FILES)
      set(TOOLKIT_DESKTOP_FILES "")
    endif()
    set(TOOLKIT_DESKTOP_PROGRAM ${program})
    set(entry ${CMAKE_BINARY_DIR}/applications/${TOOLKIT_PACKAGE_NAME}-${program}.desktop)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/desktop_entry.desktop.in ${entry} @ONLY)
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
endforeach()
add_custom_target(toolkit_man_pages ALL DEPENDS ${man_pages})

install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${TOOLKIT_ICON_THEME_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The documents, with the two notes every Debian package carries: a changelog in Debian's
# form (pointing to CHANGELOG.md) and the copyright notice.
set(TOOLKIT_DEBIAN_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog)
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian_changelog.in ${TOOLKIT_DEBIAN_CHANGELOG} @ONLY)
add_custom_command(OUTPUT ${TOOLKIT_DEBIAN_CHANGELOG}.gz
  COMMAND ${TOOLKIT_GZIP} -9nkf ${TOOLKIT_DEBIAN_CHANGELOG}
  DEPENDS ${TOOLKIT_DEBIAN_CHANGELOG} VERBATIM)
add_custom_target(toolkit_documents ALL DEPENDS ${TOOLKIT_DEBIAN_CHANGELOG}.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/cmake/copyright ${TOOLKIT_DEBIAN_CHANGELOG}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TOOLKIT_BUILD_TESTS)
  # The pages as man shows them: every program has one with its NAME and SYNOPSIS, and groff
  # finds nothing to warn about.
  add_test(NAME man_pages COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/check_man_pages.sh ${man_pages})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TOOLKIT_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "MythQuilter toolkit developers")
set(CPACK_PACKAGE_CONTACT ${TOOLKIT_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translation toolkit for the dialogue of MythQuilter")
set(CPACK_PACKAGE_DESCRIPTION
    "Takes the dialogue text out of the game's data, lets it be translated in any\n"
    "text editor or translation tool, and turns it back into the binary speech\n"
    "files the game reads, byte for byte. datsieve unpacks the game archive,\n"
    "spcdesk converts speech files to text and back in a window or from the\n"
    "command line, spcforge turns texts into speech files, txtmerge joins\n"
    "numbered pieces, and spcpo exchanges the dialogue with translation tools\n"
    "as gettext PO files.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
