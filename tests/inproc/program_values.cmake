# Lists the name of every value that the product's objects keep in writable
# static storage (their .data and .bss, in whichever section), from their
# symbol tables, as lines of C++ strings for the harness's case of its list.
# Run at build time, on COFF objects:
#   cmake -D NM=nm -D OUTPUT=file -D "OBJECTS=a.obj;b.obj" -P program_values.cmake
# Section symbols (".data$name") and the sanitizers' own ("__" on) are not
# the program's values.
set(names "")
foreach(object ${OBJECTS})
  execute_process(COMMAND ${NM} -C --defined-only ${object}
                  OUTPUT_VARIABLE table RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${object}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line ${lines})
    if(line MATCHES "^[0-9a-fA-F]+ [bBdD] (.+)$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^(__|\\.)")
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
