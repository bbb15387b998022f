# Writes kit_version.h, the commit the kit is built from as the report's
# head names it: its 40 hex digits, and "+changes" when the tree differs
# from it. Run at every build, so that a new commit reaches the runner
# without CMake being run again; the header is rewritten only when the
# version changed, so that an unchanged commit rebuilds nothing and gives
# the same bytes.
#
#   cmake -D SOURCE=TOP_OF_THE_TREE -D OUTPUT=kit_version.h -P kit_version.cmake
execute_process(COMMAND git -C ${SOURCE} rev-parse --verify HEAD
                OUTPUT_VARIABLE commit ERROR_VARIABLE why RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(LENGTH "${commit}" digits)
if(failed OR NOT commit MATCHES "^[0-9a-f]+$" OR NOT digits EQUAL 40)
  message(FATAL_ERROR "The test kit names the commit it is built from, and git cannot read "
                      "the commit of ${SOURCE}: ${why}")
endif()
# Reading only: no refresh of the index that a git command beside the
# build may hold.
execute_process(COMMAND git --no-optional-locks -C ${SOURCE} status --porcelain
                OUTPUT_VARIABLE changes ERROR_VARIABLE why RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The test kit says whether its tree had changes, and git cannot tell: ${why}")
endif()
if(NOT changes STREQUAL "")
  string(APPEND commit "+changes")
endif()
string(CONCAT text "// The commit this kit is built from, written by kit_version.cmake.\n"
                   "constexpr char KitVersion[] = \"${commit}\";\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} written)
  if(written STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
