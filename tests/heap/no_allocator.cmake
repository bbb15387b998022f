# Fails, naming the object and the symbol, when an object of the product
# refers to an allocator: the C runtime's, C++'s operator new and delete in
# either compiler's mangling, or the platform's heap and memory calls. The
# program keeps everything in static storage, so none of them may be
# reached from its own code; the static runtime linked in beside it is not
# read. Fails too when the objects read do not define the product's
# routines, so that a list of the wrong objects cannot pass.
#
#   cmake -D NM=nm "-D OBJECTS=a.obj|b.obj" -P no_allocator.cmake
cmake_minimum_required(VERSION 3.21)

# The names as the source writes them; an object's symbol is compared
# without its import prefix (__imp_), its leading underscore (32-bit
# decoration) and its stdcall suffix (@12).
set(allocators
  # The C runtime's.
  malloc calloc realloc free _expand _msize _recalloc _malloca _freea
  _aligned_malloc _aligned_realloc _aligned_recalloc _aligned_free
  _aligned_offset_malloc _aligned_offset_realloc
  strdup _strdup strndup wcsdup _wcsdup _mbsdup _tempnam tempnam
  _malloc_dbg _calloc_dbg _realloc_dbg _free_dbg
  # The platform's.
  HeapAlloc HeapReAlloc HeapFree HeapCreate HeapDestroy GetProcessHeap
  LocalAlloc LocalReAlloc LocalFree GlobalAlloc GlobalReAlloc GlobalFree
  VirtualAlloc VirtualAllocEx VirtualFree VirtualFreeEx
  CoTaskMemAlloc CoTaskMemRealloc CoTaskMemFree
  SysAllocString SysAllocStringLen SysAllocStringByteLen SysReAllocString SysFreeString
  RtlAllocateHeap RtlReAllocateHeap RtlFreeHeap NtAllocateVirtualMemory)
# operator new, new[], delete and delete[], every overload: the Itanium
# mangling (_Znwj, _ZdlPvj, ...) and Visual Studio's (??2@YAPAXI@Z, ...).
set(cxx_allocator "^_Z(nw|na|dl|da)|^\\?\\?(2|3|_U|_V)@")
# Routines that only the product's own objects define.
set(product_routines SplitDigits WriteDigits BuildPanel WndProc WinMain ShowAboutBox)

string(REPLACE "|" ";" objects "${OBJECTS}")
if(NOT objects)
  message(FATAL_ERROR "no objects to read")
endif()

set(found "")
set(defined "")
foreach(object ${objects})
  execute_process(COMMAND ${NM} ${object} OUTPUT_VARIABLE table RESULT_VARIABLE failed
                  ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${object}: ${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line ${lines})
    if(NOT line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) (.+)$")
      continue()
    endif()
    set(kind ${CMAKE_MATCH_1})
    set(symbol "${CMAKE_MATCH_2}")
    if(NOT kind STREQUAL "U")
      string(APPEND defined " ${symbol}")
      continue()
    endif()
    # Matches, not replacements: CMake's REGEX REPLACE would take "^_"
    # again after the first underscore.
    string(REGEX MATCH "^(__imp_)?_?(.*)$" name "${symbol}")
    set(name "${CMAKE_MATCH_2}")
    if(name MATCHES "^(.*)@[0-9]+$")
      set(name "${CMAKE_MATCH_1}")
    endif()
    if(name IN_LIST allocators OR name MATCHES "${cxx_allocator}")
      get_filename_component(file ${object} NAME)
      list(APPEND found "${file} refers to ${name} (${symbol})")
    endif()
  endforeach()
endforeach()

foreach(routine ${product_routines})
  if(NOT defined MATCHES "${routine}")
    message(FATAL_ERROR "none of the objects read defines ${routine}: not the product's objects?\n"
                        "  ${OBJECTS}")
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "the product's objects refer to an allocator:\n  ${lines}")
endif()
list(LENGTH objects count)
message(STATUS "${count} objects of the product, no allocator referred to")
