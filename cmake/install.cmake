# What an install puts where, under the prefix (and DESTDIR, when set):
#   bin/whist
#   share/man/man1/whist.1
#   share/doc/whist/README.md and share/doc/whist/examples/*.DAT
# On Windows everything lies in one folder, as a user unpacks it from the
# zip and runs it there:
#   whist.exe, README.md, examples/*.DAT
file(GLOB WHIST_EXAMPLE_TABLES ${PROJECT_SOURCE_DIR}/examples/*.DAT)
if(WIN32)
  install(TARGETS whist RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
  install(FILES ${WHIST_EXAMPLE_TABLES} DESTINATION examples)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS whist RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page names the installed documents by their full path.
configure_file(${PROJECT_SOURCE_DIR}/docs/whist.1.in ${PROJECT_BINARY_DIR}/whist.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/whist.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${WHIST_EXAMPLE_TABLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
