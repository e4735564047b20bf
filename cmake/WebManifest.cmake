# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the page's list of the game's data: cmake -DGAME_DIR=... -DOUTPUT=... -P WebManifest.cmake
# Each entry is a path in the game's folder, its size, and whether it is large: fetched only when
# the game first opens it (the disc's tracks, rendered songs) instead of before the first frame.
file(GLOB_RECURSE files RELATIVE ${GAME_DIR} ${GAME_DIR}/*)
list(SORT files)
set(entries)
foreach(f IN LISTS files)
  file(SIZE ${GAME_DIR}/${f} size)
  if(f MATCHES "^cd/" OR f MATCHES "\\.wav$")
    set(large true)
  else()
    set(large false)
  endif()
  list(APPEND entries "  {\"path\": \"${f}\", \"size\": ${size}, \"large\": ${large}}")
endforeach()
list(JOIN entries ",\n" body)
file(WRITE ${OUTPUT} "[\n${body}\n]\n")
