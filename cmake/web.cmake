# The web build, configured with emcmake: every source but the SDL backend and the file
# storage (the web backend stands in for both), plus the fonts the desktop build baked, into
# index.html, index.js and index.wasm (the Makefile adds the manifest, the icons and the service
# worker). Nothing is fetched from elsewhere when the page runs.
set(QV_BAKED_FONTS "" CACHE FILEPATH "The fonts baked by the desktop build's bake_fonts")
if(NOT EXISTS "${QV_BAKED_FONTS}")
  message(FATAL_ERROR "QV_BAKED_FONTS must name the file bake_fonts wrote (make web does this)")
endif()

set(QV_WEB_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Nothing in the game asks a type its name at run time (no dynamic_cast, no typeid): without
# the tables for it the page's .wasm is 0.1 MB smaller.
set(QV_WEB_CODE -fno-rtti)
file(GLOB_RECURSE QV_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(FILTER QV_SOURCES EXCLUDE REGEX ".*/src/platform/sdl/.*")
list(FILTER QV_SOURCES EXCLUDE REGEX ".*/src/storage/storage\\.cpp$")

list(FILTER QV_SOURCES EXCLUDE REGEX ".*/src/main\\.cpp$")

# Two halves, each with one optimisation of its own (emcc keeps a target's -Os over a file's
# -O2). Built for speed: the runtime, the combat and the state a step of play runs through
# (built for size, a step took three times the desktop's, not under two). It comes first in the
# link, so the functions every file shares from headers are taken from its objects.
file(GLOB QV_WEB_FAST CONFIGURE_DEPENDS src/runtime/*.cpp src/platform/*.cpp src/combat/*.cpp
  src/state/*.cpp)
list(REMOVE_ITEM QV_SOURCES ${QV_WEB_FAST})
# Built for size: the rest (the art and sound, menus, cards, the web backend, the built-in
# player) and the fonts' bytes: 1.42 MB for the page's .wasm where all at speed makes it 1.9 MB.
# The fonts' and the translations' unpacking stays in the half for speed: it runs in the start.
foreach(half fast small)
  if(half STREQUAL fast)
    add_library(qv_web_${half} OBJECT ${QV_WEB_FAST})
    target_compile_options(qv_web_${half} PRIVATE -O2)
  else()
    add_library(qv_web_${half} OBJECT ${QV_SOURCES} ${QV_BAKED_FONTS} ${QV_CATALOGUES_CPP})
    target_compile_options(qv_web_${half} PRIVATE -Os)
  endif()
  target_include_directories(qv_web_${half} PUBLIC src)
  target_compile_options(qv_web_${half} PUBLIC ${QV_WEB_WARNINGS} ${QV_WEB_CODE}
    -include "${CMAKE_SOURCE_DIR}/src/platform/web/charconv_compat.h")
endforeach()

add_executable(quillvale src/main.cpp)
target_link_libraries(quillvale PRIVATE qv_web_fast qv_web_small)
set_target_properties(quillvale PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/shell.html")
# Asyncify keeps the step loop's stack while the page waits for a display frame, so the loop
# is the desktop's own; only the calls on the way to that wait are rewritten (direct ones).
target_link_options(quillvale PRIVATE
  -Os
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency
  -sMINIFY_HTML=0
  "--shell-file=${CMAKE_SOURCE_DIR}/src/platform/web/shell.html")

# The benchmarks' stress field stepping, run under node by the web test beside the desktop's.
add_executable(stress_steps tools/stress_steps.cpp bench/bench_world.cpp)
target_include_directories(stress_steps PRIVATE bench tools/web_bench_stub)
target_link_libraries(stress_steps PRIVATE qv_web_fast qv_web_small)
target_link_options(stress_steps PRIVATE -O2 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
