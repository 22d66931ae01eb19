# Run by CPack once it has made its packages (CPACK_POST_BUILD_SCRIPTS),
# with CPACK_PACKAGE_FILES naming them.
#
# CPack gives the members of both packages the time SOURCE_DATE_EPOCH, and
# the .deb's files their order and owner, but it takes the mode of the .deb's
# three parts from the umask and a zip's order and owners from the file
# system. strip-nondeterminism sets them: the parts of a .deb (an ar archive)
# 644 and owned by 0, a zip's members sorted and owned by 0, with the time
# SOURCE_DATE_EPOCH (in UTC, where a zip's time of day would otherwise be
# the zone's).
#
# Then SHA256SUMS beside the packages, as sha256sum writes it, so that
# `sha256sum -c SHA256SUMS` there checks a copy.
find_program(WHIST_STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT WHIST_STRIP_NONDETERMINISM)
  message(FATAL_ERROR "strip-nondeterminism (the Debian package of that name) is needed to give "
                      "the packages' members a fixed order, owner and mode")
endif()
set(timestamp "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(timestamp --timestamp $ENV{SOURCE_DATE_EPOCH})
endif()

set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    set(archive --normalizers=+ar --type ar)
  else()
    set(archive --type zip)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${WHIST_STRIP_NONDETERMINISM}
                          ${archive} ${timestamp} ${package}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 ${package} sum)
  get_filename_component(name ${package} NAME)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
message(STATUS "Checksums: ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
