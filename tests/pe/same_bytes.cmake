# Builds the program a second time, from a copy of the sources at another
# path into a fresh build tree, with the same toolchain and build type, and
# compares the file byte for byte with the first build's. Any path, time or
# other trace of one build that reaches the file makes the two differ.
#
#   cmake -D SOURCE=<sources> -D WORK=<scratch folder> -D TOOLCHAIN=<file>
#         -D BUILD_TYPE=<type> -D GENERATOR=<generator> -D PROGRAM=<first build's exe>
#         -P same_bytes.cmake
foreach(name SOURCE WORK TOOLCHAIN BUILD_TYPE GENERATOR PROGRAM)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "same_bytes: ${name} not given")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
set(copy ${WORK}/other-sources)
set(tree ${WORK}/other-build)

# Every build tree lives under build/, which also holds this scratch folder.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/* ${SOURCE}/.*)
list(REMOVE_ITEM entries build .git)
foreach(entry ${entries})
  file(COPY ${SOURCE}/${entry} DESTINATION ${copy})
endforeach()
file(RELATIVE_PATH toolchain ${SOURCE} ${TOOLCHAIN})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "same_bytes: the second ${what} failed:\n${output}")
  endif()
endfunction()

run(configure ${CMAKE_COMMAND} -S ${copy} -B ${tree} -G ${GENERATOR}
    -DCMAKE_TOOLCHAIN_FILE=${copy}/${toolchain} -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
run(build ${CMAKE_COMMAND} --build ${tree} --target zelvimo)

get_filename_component(name ${PROGRAM} NAME)
set(second ${tree}/${name})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PROGRAM} ${second}
                RESULT_VARIABLE differ)
if(differ)
  file(SIZE ${PROGRAM} firstSize)
  file(SIZE ${second} secondSize)
  file(SHA256 ${PROGRAM} firstSum)
  file(SHA256 ${second} secondSum)
  message(FATAL_ERROR "same_bytes: two builds of the same sources differ:\n"
                      "  ${PROGRAM}: ${firstSize} B, sha256 ${firstSum}\n"
                      "  ${second}: ${secondSize} B, sha256 ${secondSum}")
endif()
message(STATUS "same_bytes: ${name} built again at ${copy} is the same, byte for byte")
