# Run by CPack once it has made its packages (CPACK_POST_BUILD_SCRIPTS),
# with CPACK_PACKAGE_FILES naming them.
#
# The .deb CPack makes reproducible itself: members sorted, owned by root,
# with the time SOURCE_DATE_EPOCH. A zip lists its members in the order the
# file system gives them and keeps each one's owner: strip-nondeterminism
# sorts them and gives each the owner 0 and the time SOURCE_DATE_EPOCH
# (in UTC, which the zip's time of day would otherwise take from the zone).
#
# Then SHA256SUMS beside the packages, as sha256sum writes it, so that
# `sha256sum -c SHA256SUMS` there checks a copy.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    find_program(WHIST_STRIP_NONDETERMINISM strip-nondeterminism)
    if(NOT WHIST_STRIP_NONDETERMINISM)
      message(FATAL_ERROR "strip-nondeterminism (Debian package strip-nondeterminism) is needed "
                          "to sort the zip's members and fix their times and owners")
    endif()
    set(timestamp "")
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
      set(timestamp --timestamp $ENV{SOURCE_DATE_EPOCH})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${WHIST_STRIP_NONDETERMINISM}
                            --type zip ${timestamp} ${package}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(SHA256 ${package} sum)
  get_filename_component(name ${package} NAME)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
message(STATUS "Checksums: ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
