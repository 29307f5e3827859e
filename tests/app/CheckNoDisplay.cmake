# Runs the program where no windowing platform can start: it must say so in one line
# of the user's language and exit with status 1, not abort with Qt's hint.
# Each case: the environment, each a NAME=value or --unset=NAME.
set(runtime ${WORK_DIR}/no-display-runtime)
file(MAKE_DIRECTORY ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(cases
  "QT_QPA_PLATFORM=xcb"
  "--unset=QT_QPA_PLATFORM DISPLAY=:65000"
  "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kalvento-no-compositor XDG_RUNTIME_DIR=${runtime}")
foreach(case IN LISTS cases)
  separate_arguments(environment UNIX_COMMAND "${case}")
  foreach(locale C.UTF-8 pl_PL.UTF-8)
    if(locale MATCHES "^pl")
      set(wanted "kalvento: nie znaleziono ekranu graficznego (X11 ani Wayland).\n")
    else()
      set(wanted "kalvento: no graphical display was found (neither X11 nor Wayland).\n")
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=LC_MESSAGES --unset=LANG
        LC_ALL=${locale} ${environment} ${PROGRAM}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT result EQUAL 1 OR NOT output STREQUAL "" OR NOT errors STREQUAL wanted)
      message(FATAL_ERROR "kalvento (${case}, LC_ALL=${locale}) ended with ${result}, printed:\n${output}${errors}")
    endif()
  endforeach()
endforeach()
