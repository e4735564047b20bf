# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The game in the browser, built by Emscripten into <build>/site/: the page, the program
# (brakmoor.js and brakmoor.wasm) and the game's data as plain files, which any web server can
# serve as they are. The data comes from the project's own generator, built for this machine and
# run at build time like in the desktop build; the MIDI song is rendered into a track with
# FluidSynth and the General MIDI soundfont, since the synthesizer is not in the page.

set(BRAKMOOR_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(BRAKMOOR_WERROR)
  list(APPEND BRAKMOOR_WARNINGS -Werror)
endif()
set(BRAKMOOR_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(BRAKMOOR_SITE_GAME_DIR ${BRAKMOOR_SITE_DIR}/game)
file(MAKE_DIRECTORY ${BRAKMOOR_SITE_GAME_DIR})

# The data generator, compiled for the build machine with the same options as the desktop
# build's (no fused multiply-adds), so the data is the same byte for byte.
find_program(BRAKMOOR_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
file(GLOB BRAKMOOR_ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
list(APPEND BRAKMOOR_ASSETGEN_SOURCES ${CMAKE_SOURCE_DIR}/src/util/bmp_encoding.cpp)
set(BRAKMOOR_NATIVE_ASSETGEN ${CMAKE_BINARY_DIR}/native/brakmoor_assetgen)
add_custom_command(
  OUTPUT ${BRAKMOOR_NATIVE_ASSETGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/native
  COMMAND ${BRAKMOOR_HOST_CXX} -std=c++20 -O2 -ffp-contract=off -pthread
          -I${CMAKE_SOURCE_DIR}/src ${BRAKMOOR_ASSETGEN_SOURCES} -o ${BRAKMOOR_NATIVE_ASSETGEN}
  DEPENDS ${BRAKMOOR_ASSETGEN_SOURCES}
  COMMENT "Building the data generator for this machine"
  VERBATIM)

set(BRAKMOOR_WEB_DATA_STAMP ${CMAKE_BINARY_DIR}/native/data.stamp)
add_custom_command(
  OUTPUT ${BRAKMOOR_WEB_DATA_STAMP}
  COMMAND ${BRAKMOOR_NATIVE_ASSETGEN} ${BRAKMOOR_SITE_GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${BRAKMOOR_WEB_DATA_STAMP}
  DEPENDS ${BRAKMOOR_NATIVE_ASSETGEN}
  COMMENT "Generating the game's pictures, sounds and music"
  VERBATIM)

# The song as the desktop's sequencer plays it: FluidSynth at 44.1 kHz with the synthesizer's
# gain of the desktop and the first General MIDI soundfont of the desktop's search.
find_program(BRAKMOOR_FLUIDSYNTH fluidsynth REQUIRED)
find_file(BRAKMOOR_WEB_SOUNDFONT NAMES default-GM.sf2 TimGM6mb.sf2 FluidR3_GM.sf2
  PATHS /usr/share/sounds/sf2 /usr/share/soundfonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  REQUIRED)
set(BRAKMOOR_WEB_SONG ${BRAKMOOR_SITE_GAME_DIR}/sfx/Cccool.sfq)
add_custom_command(
  OUTPUT ${BRAKMOOR_WEB_SONG}.wav
  COMMAND ${BRAKMOOR_FLUIDSYNTH} -n -i -q -g 0.5 -r 44100 -O s16 -T wav
          -F ${BRAKMOOR_WEB_SONG}.wav ${BRAKMOOR_WEB_SOUNDFONT} ${BRAKMOOR_WEB_SONG}
  DEPENDS ${BRAKMOOR_WEB_DATA_STAMP}
  COMMENT "Rendering the MIDI song with FluidSynth"
  VERBATIM)

# The list of data files the page fetches into the game's folder; the large ones (the disc's
# tracks and the rendered song) are fetched when the game first opens them.
set(BRAKMOOR_WEB_MANIFEST ${BRAKMOOR_SITE_DIR}/files.json)
add_custom_command(
  OUTPUT ${BRAKMOOR_WEB_MANIFEST}
  COMMAND ${CMAKE_COMMAND} -DGAME_DIR=${BRAKMOOR_SITE_GAME_DIR} -DOUTPUT=${BRAKMOOR_WEB_MANIFEST}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebManifest.cmake
  DEPENDS ${BRAKMOOR_WEB_DATA_STAMP} ${BRAKMOOR_WEB_SONG}.wav
          ${CMAKE_SOURCE_DIR}/cmake/WebManifest.cmake
  COMMENT "Listing the game's data for the page"
  VERBATIM)
add_custom_target(brakmoor_web_data ALL DEPENDS ${BRAKMOOR_WEB_MANIFEST})

add_subdirectory(src)
