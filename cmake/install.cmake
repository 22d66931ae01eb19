# What an install puts where, under the prefix (and DESTDIR, when set):
#   bin/whist
#   share/man/man1/whist.1.gz, and in Russian share/man/ru/man1/whist.1.gz
#   share/doc/whist/README.md, README.ru.md, copyright, changelog.gz,
#   examples/*.DAT and docs/whist-page.png and docs/whist-phone.png, the
#   pictures the READMEs show
#   share/whist/whist.html, the page, when the build is given one
#   (WHIST_PAGE, which `make package` builds first)
# Debian wants manual pages and changelogs compressed with `gzip -9n` (no
# name, no time stamp, so a rebuild gives the same bytes), and man reads them
# so wherever they are installed. The copyright file stays plain text.
# On Windows everything lies in one folder, as a user unpacks it from the
# zip and runs it there:
#   whist.exe, README.md, README.ru.md, LICENSE, examples/*.DAT, and docs/
#   with the pictures the READMEs show
# The program's and the tables' folders are install_layout.cmake's.
file(GLOB WHIST_EXAMPLE_TABLES ${PROJECT_SOURCE_DIR}/examples/*.DAT)
set(WHIST_README_PICTURES ${PROJECT_SOURCE_DIR}/docs/whist-page.png
                          ${PROJECT_SOURCE_DIR}/docs/whist-phone.png)
set(WHIST_PAGE "" CACHE FILEPATH "The page (whist.html) that the install puts in share/whist/")
if(WIN32)
  install(TARGETS whist RUNTIME DESTINATION ${WHIST_PROGRAM_INSTALL_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.ru.md
                ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(FILES ${WHIST_EXAMPLE_TABLES} DESTINATION ${WHIST_EXAMPLES_INSTALL_DIR})
  install(FILES ${WHIST_README_PICTURES} DESTINATION docs)
  return()
endif()

include(GNUInstallDirs)
find_program(WHIST_GZIP gzip REQUIRED)

# Compresses a file of the build tree into the same name with .gz; the
# configure_file that made the file runs CMake again when its source changes.
function(whist_gzip file)
  execute_process(COMMAND ${WHIST_GZIP} -9n -c ${file} OUTPUT_FILE ${file}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()

install(TARGETS whist RUNTIME DESTINATION ${WHIST_PROGRAM_INSTALL_DIR})
# A stripped binary still holds the compilers' notes (.comment, .note);
# Debian's packages leave them out.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WHIST_PROGRAM_INSTALL_DIR}/whist\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

# The manual pages name the installed documents by their full path. man
# finds the Russian one under a Russian locale.
configure_file(${PROJECT_SOURCE_DIR}/docs/whist.1.in ${PROJECT_BINARY_DIR}/whist.1 @ONLY)
whist_gzip(${PROJECT_BINARY_DIR}/whist.1)
install(FILES ${PROJECT_BINARY_DIR}/whist.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
configure_file(${PROJECT_SOURCE_DIR}/docs/whist.ru.1.in ${PROJECT_BINARY_DIR}/ru/whist.1 @ONLY)
whist_gzip(${PROJECT_BINARY_DIR}/ru/whist.1)
install(FILES ${PROJECT_BINARY_DIR}/ru/whist.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${PROJECT_BINARY_DIR}/changelog COPYONLY)
whist_gzip(${PROJECT_BINARY_DIR}/changelog)
install(FILES ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/README.ru.md
              ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
              ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${WHIST_EXAMPLE_TABLES} DESTINATION ${WHIST_EXAMPLES_INSTALL_DIR})
install(FILES ${WHIST_README_PICTURES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
if(WHIST_PAGE)
  install(FILES ${WHIST_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/whist)
endif()
