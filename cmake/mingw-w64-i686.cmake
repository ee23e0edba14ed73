# 32-bit Windows (i686-w64-mingw32), the host application's platform.
set(VORDA_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
