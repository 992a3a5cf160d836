# The translations: each po/LANG.po is checked and compiled by msgfmt into a .mo file, and the
# .mo files become one source of byte tables that both the desktop and the web build compile
# in (QV_CATALOGUES_CPP). No gettext library is needed when the game runs.
find_program(QV_MSGFMT msgfmt REQUIRED)
file(GLOB QV_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
list(SORT QV_PO_FILES)
set(QV_CATALOGUES_CPP ${CMAKE_BINARY_DIR}/catalogues.cpp)
set(QV_MO_FILES "")
foreach(po ${QV_PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  set(mo ${CMAKE_BINARY_DIR}/po/${code}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
    COMMAND ${QV_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Checking and compiling the ${code} translation"
    VERBATIM)
  list(APPEND QV_MO_FILES ${mo})
endforeach()
# A list in a command's argument would split into arguments of its own: it goes joined by "|".
string(REPLACE ";" "|" QV_PO_LIST "${QV_PO_FILES}")
add_custom_command(OUTPUT ${QV_CATALOGUES_CPP}
  COMMAND ${CMAKE_COMMAND} "-DPO_FILES=${QV_PO_LIST}" "-DMO_DIR=${CMAKE_BINARY_DIR}/po"
          -DOUT=${QV_CATALOGUES_CPP} -P ${CMAKE_SOURCE_DIR}/cmake/write_catalogues.cmake
  DEPENDS ${QV_MO_FILES} ${CMAKE_SOURCE_DIR}/cmake/write_catalogues.cmake
  COMMENT "Writing the translations into the program"
  VERBATIM)
