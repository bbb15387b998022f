# Lists the name of every value that the product's objects keep in writable
# static storage (their .data and .bss, thread-local ones too; not what is
# read-only after relocation), from their symbol tables, as lines of C++
# strings for the harness's test of its list. Run at build time:
#   cmake -D NM=nm -D OUTPUT=file -D "LIBRARIES=a.a;b.a" -P program_values.cmake
# The sanitizers' and the coverage's own symbols (names from "__" on, or
# ".") are theirs, not the program's.
set(names "")
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} -C -f sysv --defined-only ${library}
                  OUTPUT_VARIABLE table RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line ${lines})
    if(line MATCHES "^([^|]*)\\|[^|]*\\|[^|]*\\| *OBJECT\\|[^|]*\\|[^|]*\\|(\\.t?(data|bss)[^|]*)$")
      string(STRIP "${CMAKE_MATCH_1}" name)
      set(section "${CMAKE_MATCH_2}")
      if(NOT section MATCHES "^\\.data\\.rel\\.ro" AND NOT name MATCHES "^(__|\\.)")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "")
foreach(name ${names})
  string(APPEND text "\"${name}\",\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
