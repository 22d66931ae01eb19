# Cross build of whist.exe for 64-bit Windows with Debian's mingw-w64
# (package g++-mingw-w64-x86-64-posix):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The tests run on Linux under an emulator given as
# -DCMAKE_CROSSCOMPILING_EMULATOR="env;WINEPREFIX=...;WINEDEBUG=-all;wine".
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WHIST_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix flavour: its libstdc++ has std::thread and std::mutex, which
# GoogleTest uses; both flavours give the same program.
set(CMAKE_C_COMPILER ${WHIST_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WHIST_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${WHIST_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WHIST_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
