# Runs the program with a platform that cannot start here (xcb with no DISPLAY):
# only an answer given before Qt starts can succeed. Each case: the arguments, then
# after "=>" what the output begins with ("Usage" stands for the language's word).
set(cases
  "--help => Usage: kalvento [--help | --version]\n"
  "--version => Kalvento ${VERSION}\nCopyright (c) 2026 The Kalvento developers\n"
  "-platform xcb --version --help => Kalvento ${VERSION}\n"
  "stray --help => Usage: kalvento")
foreach(case IN LISTS cases)
  string(FIND "${case}" " => " at)
  string(SUBSTRING "${case}" 0 ${at} arguments)
  math(EXPR at "${at} + 4")
  string(SUBSTRING "${case}" ${at} -1 expected)
  separate_arguments(arguments UNIX_COMMAND "${arguments}")
  foreach(locale C.UTF-8 pl_PL.UTF-8)
    set(wanted "${expected}")
    if(locale MATCHES "^pl")
      string(REPLACE "Usage" "Użycie" wanted "${expected}")
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=LC_MESSAGES --unset=LANG
        LC_ALL=${locale} QT_QPA_PLATFORM=xcb ${PROGRAM} ${arguments}
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 20)
    string(FIND "${output}" "${wanted}" found)
    if(NOT result EQUAL 0 OR NOT found EQUAL 0)
      message(FATAL_ERROR "kalvento ${arguments} (LC_ALL=${locale}) ended with ${result}, printed:\n${output}${errors}")
    endif()
  endforeach()
endforeach()
