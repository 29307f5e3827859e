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
# The large window for big screens: the same program, scaled twice by Qt.
string(FIND "${entry}" "[Desktop Action large-window]\nName=Large window (200 %)\nName[pl]=Duże okno (200 %)\nExec=env QT_SCALE_FACTOR=2 kalvento\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the menu entry lacks the action \"Duże okno (200 %)\" starting the program at QT_SCALE_FACTOR=2")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  # It succeeds with hints; a clean entry prints nothing at all.
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${DESKTOP_ID}.desktop
    OUTPUT_VARIABLE hints ERROR_VARIABLE hints)
  if(NOT hints STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${hints}")
  endif()
endif()
file(READ ${prefix}/share/metainfo/${DESKTOP_ID}.metainfo.xml metainfo)
string(FIND "${metainfo}" "<id>${DESKTOP_ID}</id>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the metadata does not name the component ${DESKTOP_ID}")
endif()
