# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix threads flavour, which
# the C++ standard library's threads need; tools/setup windows installs it). Everything is
# linked statically, so that each .exe runs alone with no DLL of the compiler's beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QTEDIT_MINGW x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${QTEDIT_MINGW}-gcc-posix ${QTEDIT_MINGW}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QTEDIT_MINGW}-g++-posix ${QTEDIT_MINGW}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QTEDIT_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QTEDIT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# Windows 10 and later: the console API as those versions have it.
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 -DUNICODE -D_UNICODE")
# The tests run the programs under Wine.
find_program(QTEDIT_WINE NAMES wine wine64)
if(QTEDIT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QTEDIT_WINE})
endif()
