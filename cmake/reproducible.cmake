# The artifacts depend on the source alone (reproducible-builds.org): two
# builds of one commit, in clones at different paths, at different times and
# under a different umask, give the same bytes. tools/check-reproducible
# shows it. The times of the packages are the packaging's (packaging.cmake).
#
# The compilers write the directories of the source and of the build into
# debug information and __FILE__: both are mapped to ".". A map given later
# wins, and the build directory may lie inside the source, so it comes last.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

# Static libraries in ar's deterministic mode: members without a time, an
# owner or a mode of their own (the default of Debian's binutils, not of
# every toolchain).
foreach(language C CXX)
  set(CMAKE_${language}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${language}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
endforeach()

# A PE header holds the time of the link unless the linker is told not to
# write one.
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The directories an install makes are 755 whatever the umask of the build,
# so the packages that are made of them do not depend on it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
