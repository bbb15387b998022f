# Read after CMake's MSVC rules (CMAKE_USER_MAKE_RULES_OVERRIDE of the
# clang-cl toolchain), which would otherwise undo what this sets.

# Wine names an import library libNAME.a, where Visual Studio's SDK has
# NAME.lib: user32 becomes libuser32.a.
set(CMAKE_LINK_LIBRARY_FLAG lib)
set(CMAKE_LINK_LIBRARY_SUFFIX .a)

# No libraries beyond those the program and the toolchain name: most of
# the rules' own (winspool.lib, comdlg32.lib, ...) are not here by any name.
set(CMAKE_C_STANDARD_LIBRARIES_INIT "")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "")
