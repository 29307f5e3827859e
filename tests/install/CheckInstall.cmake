# Installs the build into a scratch prefix and checks that the desktop finds the
# program there: the program, its menu entry, its icons at every size, its AppStream
# metadata, its manual pages and its licence.
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected bin/kalvento share/applications/${DESKTOP_ID}.desktop share/metainfo/${DESKTOP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/kalvento.svg share/man/man1/kalvento.1.gz share/man/pl/man1/kalvento.1.gz
  share/doc/kalvento/copyright share/doc/kalvento/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kalvento.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${prefix}/share/applications/${DESKTOP_ID}.desktop entry)
foreach(line "Exec=kalvento" "Icon=kalvento" "Categories=Education;" "Comment[pl]=")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks ${line}")
  endif()
endforeach()
file(READ ${prefix}/share/metainfo/${DESKTOP_ID}.metainfo.xml metainfo)
string(FIND "${metainfo}" "<id>${DESKTOP_ID}</id>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the metadata does not name the component ${DESKTOP_ID}")
endif()
