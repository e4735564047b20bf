# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The game for the browser, included from src/CMakeLists.txt under Emscripten: the same code
# above the host seam, the browser host under it, and the browser's stand-ins for the engines
# whose libraries the page does not have (FluidSynth, libsndfile, libsoxr, libebur128, threads).
set(BRAKMOOR_SRC ${CMAKE_SOURCE_DIR}/src)
list(FILTER BRAKMOOR_CORE_SOURCES EXCLUDE REGEX
  ".*/platform/engine/(mci_sequencer|cd_track_file|cd_disc_decoder_thread|cd_track_loudness|cd_loudness_meter)\\.cpp$")
file(GLOB BRAKMOOR_WEB_SOURCES CONFIGURE_DEPENDS
  ${BRAKMOOR_SRC}/platform/engine/web/*.cpp
  ${BRAKMOOR_SRC}/platform/host/web/*.cpp)
# The host's pieces that need no SDL: the 60 Hz pace of the retrace wait and the pads' rules.
list(APPEND BRAKMOOR_WEB_SOURCES
  ${BRAKMOOR_SRC}/platform/host/sdl/retrace_pacer.cpp
  ${BRAKMOOR_SRC}/platform/host/sdl/gamepad_rules.cpp
  ${BRAKMOOR_SRC}/platform/host/sdl/pad_key_presses.cpp
  ${BRAKMOOR_SRC}/replay_reading.cpp
  ${BRAKMOOR_SRC}/web_main.cpp)

add_executable(brakmoor_web ${BRAKMOOR_CORE_SOURCES} ${BRAKMOOR_WEB_SOURCES})
set_target_properties(brakmoor_web PROPERTIES
  OUTPUT_NAME brakmoor
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${BRAKMOOR_SITE_DIR})
target_include_directories(brakmoor_web PRIVATE ${BRAKMOOR_SRC})
target_compile_options(brakmoor_web PRIVATE ${BRAKMOOR_WARNINGS} -O2)
target_compile_definitions(brakmoor_web PRIVATE BRAKMOOR_VERSION="${PROJECT_VERSION}")
# Asyncify lets the game's waits (the frame's retrace, Sleep, the menu's loops) hand the page
# back to the browser and carry on where they were.
target_link_options(brakmoor_web PRIVATE
  -O2
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_brakmoor_web_audio_pull']")
add_dependencies(brakmoor_web brakmoor_web_data)

# The hand-written page beside the program.
foreach(page index.html brakmoor_page.js)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page} ${BRAKMOOR_SITE_DIR}/${page} COPYONLY)
endforeach()
