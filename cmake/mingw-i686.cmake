# Cross build for 32-bit Windows with Debian's MinGW-w64 i686 toolchain.
# The toolchain only: the product's own rules (SSE2, the static runtime,
# the size options) are in the top CMakeLists.txt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# Debian ships the compilers in a win32 and a posix threading variant; the
# build names one, so that it does not hang on where the system's
# alternative points.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

# Libraries and headers from the MinGW-w64 tree only; programs run during
# the build from the host.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
