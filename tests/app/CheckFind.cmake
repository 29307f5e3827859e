# Runs `kalvento --find` as a user would, with no display (xcb asked for and no
# DISPLAY, so that any window would fail): each case the query, the exit status, and
# the first line printed. The second list runs without the Polish dictionary, where
# words still meet by their letters.
cmake_policy(SET CMP0007 NEW)
set(cases
  "prawo ohma|0|Prąd stały\tPrawo Ohma, opór przewodnika (opór właściwy) i zależność oporu od temperatury"
  "siły tarcia|0|Ruch prostoliniowy\tSiła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"
  "zderzenie niesprezyste|0|Ruch prostoliniowy\tZasada zachowania pędu, zderzenie niesprężyste i zderzenie sprężyste"
  "prawo Weina|0|Termodynamika\tPromieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)"
  "czas połowicznego zaniku|0|Fizyka współczesna\tPrawo rozpadu promieniotwórczego, okres połowicznego rozpadu i aktywność"
  "xyzzy prawo|0|# Częściowe trafienia"
  "xyzzy qqqqq|1|"
  "|2|")
set(cases_without_dictionary
  "prawo ohma|0|Prąd stały\tPrawo Ohma, opór przewodnika (opór właściwy) i zależność oporu od temperatury"
  "sila tarcia|0|Ruch prostoliniowy\tSiła tarcia, równia pochyła i siła bezwładności (układ nieinercjalny)"
  "prawo Weina|0|Termodynamika\tPromieniowanie cieplne (prawo Stefana-Boltzmanna, prawo przesunięć Wiena)"
  "xyzzy qqqqq|1|")

function(check_cases dictionary)
  foreach(case IN LISTS ARGN)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 query)
    list(GET fields 1 status)
    list(GET fields 2 first)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
        KALVENTO_HUNSPELL_DIR=${dictionary} ${PROGRAM} --find "${query}"
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
    string(FIND "${output}" "\n" end)
    if(end GREATER_EQUAL 0)
      string(SUBSTRING "${output}" 0 ${end} line)
    else()
      set(line "${output}")
    endif()
    if(NOT result STREQUAL status OR NOT line STREQUAL first)
      message(FATAL_ERROR "kalvento --find \"${query}\" (dictionary ${dictionary}) ended with ${result} "
        "(wanted ${status}), first line \"${line}\" (wanted \"${first}\"):\n${output}${errors}")
    endif()
  endforeach()
endfunction()

check_cases(/usr/share/hunspell ${cases})
check_cases(/nonexistent ${cases_without_dictionary})
