# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# Decides whether the test suite and the benchmarks are built. Each takes AUTO (built when its
# libraries are found, skipped with a note otherwise), ON (required: configuring stops with the
# names of what is missing) or OFF. The game itself needs none of these libraries.

# Sets <out> to the list of Debian packages behind the test suite's libraries that are missing.
function(brakmoor_missing_test_libraries out)
  set(missing)
  find_package(GTest QUIET)
  if(NOT TARGET GTest::gtest OR NOT TARGET GTest::gmock)
    list(APPEND missing "GoogleTest and GoogleMock (libgtest-dev libgmock-dev)")
  endif()
  find_package(PNG QUIET)
  if(NOT PNG_FOUND)
    list(APPEND missing "libpng (libpng-dev)")
  endif()
  set(${out} "${missing}" PARENT_SCOPE)
endfunction()

# Sets BRAKMOOR_BUILD_<part> in the caller from the setting <setting> and the missing list.
macro(brakmoor_decide_part part setting what missing)
  string(TOUPPER "${${setting}}" _brakmoor_choice)
  if(_brakmoor_choice STREQUAL "AUTO")
    if(${missing})
      string(REPLACE ";" ", " _brakmoor_list "${${missing}}")
      message(STATUS "Brakmoor: ${what} not built; missing: ${_brakmoor_list}")
      set(BRAKMOOR_BUILD_${part} OFF)
    else()
      set(BRAKMOOR_BUILD_${part} ON)
    endif()
  elseif(${setting})
    if(${missing})
      string(REPLACE ";" ", " _brakmoor_list "${${missing}}")
      message(FATAL_ERROR "Brakmoor: ${setting}=${${setting}} asks for ${what}, which need: "
                          "${_brakmoor_list}. Install them, or configure with ${setting}=OFF.")
    endif()
    set(BRAKMOOR_BUILD_${part} ON)
  else()
    set(BRAKMOOR_BUILD_${part} OFF)
  endif()
endmacro()

macro(brakmoor_decide_tests)
  brakmoor_missing_test_libraries(_brakmoor_tests_missing)
  brakmoor_decide_part(TESTS BRAKMOOR_TESTS "the tests" _brakmoor_tests_missing)
endmacro()

# The benchmarks share the tests' support library, so they need the test suite built as well.
macro(brakmoor_decide_bench)
  brakmoor_missing_test_libraries(_brakmoor_bench_missing)
  if(NOT BRAKMOOR_BUILD_TESTS AND NOT _brakmoor_bench_missing)
    list(APPEND _brakmoor_bench_missing "the test suite (BRAKMOOR_TESTS is ${BRAKMOOR_TESTS})")
  endif()
  find_package(benchmark QUIET)
  if(NOT TARGET benchmark::benchmark)
    list(APPEND _brakmoor_bench_missing "Google Benchmark (libbenchmark-dev)")
  endif()
  brakmoor_decide_part(BENCH BRAKMOOR_BENCH "the benchmarks" _brakmoor_bench_missing)
endmacro()
