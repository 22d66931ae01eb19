# How the program is linked.
#
# Loading and relocating the shared C++ library would take most of a run: a
# static position-independent executable starts like a plain C program (the
# sanitizers need the shared runtime). Code that is never called is left
# out, since a short run's memory is mostly the pages of code the kernel
# maps around the ones it touches.
string(FIND "${CMAKE_CXX_FLAGS}" "-fsanitize" WHIST_SANITIZED)
if(WIN32)
  # Nothing but Windows' own libraries at run time: the C++ and thread
  # libraries of the toolchain are linked in.
  target_link_options(whist PRIVATE -static -Wl,--gc-sections)
elseif(WHIST_SANITIZED EQUAL -1 AND NOT WHIST_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -static-pie WHIST_HAS_STATIC_PIE)
  if(WHIST_HAS_STATIC_PIE)
    target_link_options(whist PRIVATE -static-pie)
  endif()
  if(APPLE)
    target_link_options(whist PRIVATE -Wl,-dead_strip)
  else()
    target_link_options(whist PRIVATE -Wl,--gc-sections)
  endif()
endif()
