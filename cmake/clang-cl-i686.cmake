# Cross build for 32-bit Windows in the Visual Studio dialect, with Debian's
# LLVM (clang-cl, lld-link, llvm-rc) and Wine's own Windows headers and
# import libraries (libwine-dev:i386). The toolchain, and what this SDK
# lacks beside Visual Studio's, only: the product's own rules are the
# if(MSVC) branch of the top CMakeLists.txt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

# The tools stand beside the clang that the release installs, whatever its
# version: /usr/bin/clang leads to /usr/lib/llvm-N/bin/clang.
find_program(ZELVIMO_CLANG clang REQUIRED)
get_filename_component(llvm ${ZELVIMO_CLANG} REALPATH)
get_filename_component(llvm ${llvm} DIRECTORY)
set(CMAKE_C_COMPILER ${llvm}/clang-cl)
set(CMAKE_CXX_COMPILER ${llvm}/clang-cl)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_LINKER ${llvm}/lld-link)
set(CMAKE_AR ${llvm}/llvm-lib)
set(CMAKE_RC_COMPILER ${llvm}/llvm-rc)
set(CMAKE_MT ${llvm}/llvm-mt)

set(wine_include /usr/include/wine/wine)
set(wine_libraries /usr/lib/i386-linux-gnu/wine/i386-windows)

# Wine's C runtime headers include its Windows headers, so both are system
# folders. Wine 8's winnt.h defines, for i386, eight inline _Interlocked
# functions whose names clang keeps as builtins; the forced header renames
# them. No library here holds the /GS cookie and its check.
set(compile_flags "-imsvc ${wine_include}/msvcrt -imsvc ${wine_include}/windows /FI${CMAKE_CURRENT_LIST_DIR}/clang-cl-wine-names.h /GS-")
# Wine's mainCRTStartup (in its msvcrt import library) runs no C++ dynamic
# initialisers; the program has none, all of its values being constant,
# and this warning, an error in this build, keeps it so.
string(APPEND compile_flags " -Wglobal-constructors")
set(CMAKE_C_FLAGS_INIT "${compile_flags}")
set(CMAKE_CXX_FLAGS_INIT "${compile_flags}")

# None of the runtimes that the compiler names for the linker exists here
# (for /MT, the static libcmt.lib and oldnames.lib): the program imports
# msvcrt.dll, and starts from Wine's mainCRTStartup in its import library,
# which calls WinMain; Visual Studio's start-up, WinMainCRTStartup, is in
# no library here. Wine's start-up library holds __fltused, which Visual
# Studio's runtime defines. Wine's import libraries carry no SafeSEH mark.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "/libpath:${wine_libraries} /nodefaultlib libmsvcrt.a libwinecrt0.a libkernel32.a /entry:mainCRTStartup /safeseh:no")

# CMake's MSVC rules, read after this file, name Visual Studio's standard
# libraries and how a library is named; the rules file undoes that.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/clang-cl-i686-rules.cmake)
