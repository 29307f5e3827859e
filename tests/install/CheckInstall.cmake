# Installs the build into a scratch prefix and checks that the desktop finds the
# program there: the program, its menu entry and its hicolor icons.
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component Unspecified
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/kalvento share/applications/kalvento.desktop
             share/icons/hicolor/32x32/apps/kalvento.png share/icons/hicolor/48x48/apps/kalvento.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${prefix}/share/applications/kalvento.desktop entry)
foreach(line "Exec=kalvento" "Icon=kalvento" "Categories=Education;Science;" "Comment[pl]=")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks ${line}")
  endif()
endforeach()
