# The warnings of every target of the project, whatever CMAKE_CXX_FLAGS holds
# (sanitizers are the configuration's: see CMakePresets.json). g++ 12 at -O3
# sees overlapping copies inside std::string that cannot happen.
add_library(whist_warnings INTERFACE)
target_compile_options(whist_warnings INTERFACE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# Once every folder is read, each library and executable of the project's
# own folders must link whist_warnings: a new target without it fails the
# configure instead of building quietly.
function(whist_check_warnings directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT "whist_warnings" IN_LIST links)
        message(FATAL_ERROR "${target} (${directory}) does not link whist_warnings")
      endif()
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdirectory}" NORMALIZE ours)
    if(ours)
      whist_check_warnings(${subdirectory})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL whist_check_warnings ${PROJECT_SOURCE_DIR})
