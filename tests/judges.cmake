# The tests that judge a built zelvimo.exe from outside, in each Windows
# tree: the file read from its bytes, against what its toolchain writes; a
# second build of it from a copy of the sources elsewhere, which must give
# the same bytes; and the end-to-end driver at every screen size, and with
# a taskbar. The MinGW tree judges its program with the test programs it
# builds, the clang-cl tree, which builds none, with the MinGW tree's.
#
#   zelvimo_judge_program(<program> <toolchain> <pe_tests> <e2e_driver>)
#
# <toolchain> names the row of the file test's table of toolchains.
function(zelvimo_judge_program program toolchain pe_tests e2e_driver)
  set(wine_run ${CMAKE_SOURCE_DIR}/tools/wine-run.sh --root ${CMAKE_BINARY_DIR}/wine)

  add_test(NAME pe_layout COMMAND ${wine_run} --time-limit 120 ${pe_tests} ${program} ${toolchain})
  set_tests_properties(pe_layout PROPERTIES TIMEOUT 150)

  add_test(NAME same_bytes
           COMMAND ${CMAKE_COMMAND} -D SOURCE=${CMAKE_SOURCE_DIR}
                   -D WORK=${CMAKE_BINARY_DIR}/same-bytes -D TOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}
                   -D BUILD_TYPE=${CMAKE_BUILD_TYPE} -D GENERATOR=${CMAKE_GENERATOR}
                   -D PROGRAM=${program} -P ${CMAKE_SOURCE_DIR}/tests/pe/same_bytes.cmake)
  set_tests_properties(same_bytes PROPERTIES TIMEOUT 300)

  # Each size runs on a display of its own, so they go in parallel. 480 x
  # 360 is smaller than the window, 320 x 200 too small even for its About
  # button. A failing drawn case leaves its pictures in this tree, whichever
  # tree built the driver.
  set(pictures ${CMAKE_BINARY_DIR}/tests/e2e)
  file(MAKE_DIRECTORY ${pictures})
  foreach(screen 1024x768 800x600 1280x1024 480x360 320x200)
    add_test(NAME e2e_${screen}
             COMMAND ${wine_run} --screen ${screen} --time-limit 180 ${e2e_driver} ${program}
                     --pictures ${pictures})
    set_tests_properties(e2e_${screen} PROPERTIES TIMEOUT 210)
  endforeach()
  # Windows always has a taskbar; one size runs with Wine's, under which
  # minimised windows go off the screen and, in Wine 8, the work area is
  # the screen less the bar. Its pictures have the same names as those of
  # the run at the same size without the bar, so a folder of their own.
  file(MAKE_DIRECTORY ${pictures}/taskbar)
  add_test(NAME e2e_1024x768_taskbar
           COMMAND ${wine_run} --screen 1024x768 --taskbar --time-limit 180 ${e2e_driver} ${program}
                   --pictures ${pictures}/taskbar)
  set_tests_properties(e2e_1024x768_taskbar PROPERTIES TIMEOUT 210)
endfunction()
