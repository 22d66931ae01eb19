# Where an install puts the program and the example tables, below the
# prefix. The install rules (install.cmake) take them from here, and so does
# the host, which finds the examples of an installed program beside it
# (host/install_layout.cpp): a relative layout holds no path of the build,
# so the program is the same bytes wherever it is built, and it finds its
# examples wherever its install was unpacked (DESTDIR, the zip).
if(WIN32)
  # Everything in one folder, as a user unpacks the zip and runs it there.
  set(WHIST_PROGRAM_INSTALL_DIR .)
  set(WHIST_EXAMPLES_INSTALL_DIR examples)
else()
  include(GNUInstallDirs)
  set(WHIST_PROGRAM_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
  set(WHIST_EXAMPLES_INSTALL_DIR ${CMAKE_INSTALL_DOCDIR}/examples)
endif()
