# What the tests need: GoogleTest, Python 3, and the way a unit test binary
# is made and registered with CTest. Without them the program is built all
# the same, and the tests are left out with a word of what is missing.
if(CMAKE_CROSSCOMPILING AND EXISTS /usr/src/googletest/googletest/CMakeLists.txt)
  # No GoogleTest library is packaged for the target machine: build it from
  # the sources Debian ships.
  set(WHIST_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest sources for a cross build")
  add_subdirectory(${WHIST_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest)
endif()
find_package(Python3 COMPONENTS Interpreter)
if(NOT TARGET GTest::gtest OR NOT Python3_Interpreter_FOUND)
  message(WARNING "GoogleTest or Python 3 is missing: the tests are left out (tools/packages.txt lists what they need)")
  set(BUILD_TESTING OFF)
  return()
endif()
include(GoogleTest)

# The unit tests of one folder, in a binary of their own that links what
# they test. The tests are listed when CTest runs them (so a cross build
# needs its emulator only then), and a hang fails its test instead of
# stalling the run. A test is named as GoogleTest names it: a parameter's
# value would give names that change from run to run (a maker's address),
# so each parameterised suite names its parameters itself.
function(whist_unit_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main whist_warnings)
  # The tables of worked examples, which the model's test reads as well.
  target_compile_definitions(${name} PRIVATE
    WHIST_WORKED_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  if(WIN32)
    target_link_options(${name} PRIVATE -static)
  endif()
  if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    # Under wine, a test that wine itself failed runs once more.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "${PROJECT_SOURCE_DIR}/tests/tools/rerun_on_wine_fault;${CMAKE_CROSSCOMPILING_EMULATOR}")
  endif()
  # The program's words are English in the tests unless a test asks for
  # another language itself.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 120 LABELS unit ENVIRONMENT "LANGUAGE=;LC_ALL=;LC_MESSAGES=C")
endfunction()
