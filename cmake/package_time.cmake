# Read by CPack before it makes a package (CPACK_PROJECT_CONFIG_FILE). The
# times in a package, of the archive and of every member, are
# SOURCE_DATE_EPOCH; when the caller sets none, it is the time of the last
# commit, so that every build of one commit gives the same package. Outside
# a git clone it stays unset, and CPack takes the time of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${CPACK_WHIST_SOURCE_DIR}
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()
