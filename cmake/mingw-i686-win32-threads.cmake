# The same cross build with the compilers of the win32 thread model, for the
# test kit's Windows programs: their runtime then needs nothing newer than
# Windows XP (the posix model's threads library asks for calls of Vista and
# later). GoogleTest does not build with it, so the kit's tree builds only
# what needs no GoogleTest.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
