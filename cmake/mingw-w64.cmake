# Cross-compiling for Windows with Debian's MinGW-w64 compilers (the posix
# thread model, which std::thread and Qt need). Included by the per-target
# toolchain files, which set VORDA_MINGW_ARCH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VORDA_MINGW_ARCH})
set(VORDA_MINGW_TRIPLE ${VORDA_MINGW_ARCH}-w64-mingw32)

set(CMAKE_C_COMPILER ${VORDA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORDA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORDA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW sysroot and from the prefixes the
# build script adds (Qt, SQLite); programs (moc, rcc, uic) from the build host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VORDA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
