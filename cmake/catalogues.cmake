# The translations: each po/LANG.po is checked and compiled by msgfmt into a .mo file, and
# tools/pack_catalogues.cpp packs the .mo files into one source (QV_CATALOGUES_CPP): the English
# texts once, each language's translations coded compactly. The desktop build makes it; the
# web build compiles the desktop build's copy (make web puts it beside the web build's
# objects), so both speak from the same table. No gettext library is needed when the game runs.
set(QV_CATALOGUES_CPP ${CMAKE_BINARY_DIR}/catalogues.cpp)
if(EMSCRIPTEN)
  if(NOT EXISTS ${QV_CATALOGUES_CPP})
    message(FATAL_ERROR "${QV_CATALOGUES_CPP} must be the desktop build's catalogues.cpp "
                        "(make web copies it there)")
  endif()
  return()
endif()

find_program(QV_MSGFMT msgfmt REQUIRED)
file(GLOB QV_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
list(SORT QV_PO_FILES)
set(QV_MO_DIR ${CMAKE_BINARY_DIR}/po)
set(QV_MO_FILES "")
foreach(po ${QV_PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  set(mo ${QV_MO_DIR}/${code}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_MO_DIR}
    COMMAND ${QV_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Checking and compiling the ${code} translation"
    VERBATIM)
  list(APPEND QV_MO_FILES ${mo})
endforeach()

# The packing tool stands apart from the game's library, which holds what it writes.
add_executable(pack_catalogues tools/pack_catalogues.cpp src/platform/catalogue_pack.cpp)
target_include_directories(pack_catalogues PRIVATE src)
add_custom_command(OUTPUT ${QV_CATALOGUES_CPP}
  COMMAND pack_catalogues ${QV_CATALOGUES_CPP} ${QV_MO_FILES}
  DEPENDS pack_catalogues ${QV_MO_FILES}
  COMMENT "Packing the translations into the program"
  VERBATIM)
