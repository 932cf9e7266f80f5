# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread model, for
# std::thread and std::mutex). Used for Qt itself and for the till.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KASA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KASA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KASA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KASA_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KASA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
