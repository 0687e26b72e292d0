# Run after a test program is linked (cmake -P): lists its test cases and writes the batches ctest
# runs them in, a line "name|gtest filter|cost in seconds" each, to OUTPUT.
#   -D EXECUTABLE=<program> -D PREFIX=<ctest name prefix> -D COSTS=<tests/test-costs.txt>
#   -D BATCH_SECONDS=<s> -D ALONE=<ON|OFF> -D FIRST=<ON|OFF> -D OUTPUT=<file>
# Every test process loads some two hundred libraries and starts Qt, the engine and the GL
# renderer again: a few tenths of a second of processor time that most cases need less than.
# Consecutive cases of one suite share a process until their costs from COSTS add up to
# BATCH_SECONDS; a case of unknown cost (not listed, or listed at none) counts as a second. ALONE
# keeps every case in a process of its own (see velmaris_test). Disabled cases are left out, as
# ctest would not run them.
# With FIRST=ON every case costs a thousand seconds more than it took: ctest starts the highest
# costs first, and these come before every batch. The whole-program tests are such (see
# velmaris_test): counted in their own seconds, they came after the batches of twenty and were left
# for the end of the run, a few at a time as their resource allows, on cores they kept half busy.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# Milliseconds per case of this program, from lines "<prefix>.<suite>.<case> <runs> <seconds>";
# CMake's arithmetic is whole numbers.
file(STRINGS "${COSTS}" known REGEX "^${PREFIX}\\.")
foreach(line IN LISTS known)
  if(line MATCHES "^([^ ]+) [0-9]+ ([0-9]+)(\\.([0-9]*))?")
    set(fraction "${CMAKE_MATCH_4}000")
    string(SUBSTRING "${fraction}" 0 3 fraction)
    math(EXPR "cost_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2} * 1000 + 1${fraction} - 1000")
  endif()
endforeach()

math(EXPR batch_limit_ms "${BATCH_SECONDS} * 1000")
set(batches "")
set(cases "")
set(batch_ms 0)
set(part 0)
set(suite "")
# flush_batch(): the open batch, if any, as a line of `batches`, its cost in whole seconds.
macro(flush_batch)
  if(cases)
    math(EXPR part "${part} + 1")
    math(EXPR seconds "(${batch_ms} + 999) / 1000")
    if(FIRST)
      math(EXPR seconds "${seconds} + 1000")
    endif()
    list(JOIN cases ":" filter)
    string(APPEND batches "${PREFIX}.${suite}#${part}|${filter}|${seconds}\n")
    set(cases "")
    set(batch_ms 0)
  endif()
endmacro()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    flush_batch()
    set(suite "${CMAKE_MATCH_1}")
    set(part 0)
  elseif(line MATCHES "^  ([^ ]+)")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    set(cost_ms 1000)
    if("${cost_${PREFIX}.${suite}.${name}}" GREATER 0)
      set(cost_ms "${cost_${PREFIX}.${suite}.${name}}")
    endif()
    math(EXPR total_ms "${batch_ms} + ${cost_ms}")
    if(cases AND (ALONE OR total_ms GREATER batch_limit_ms))
      flush_batch()
      set(total_ms ${cost_ms})
    endif()
    list(APPEND cases "${suite}.${name}")
    set(batch_ms ${total_ms})
  endif()
endforeach()
flush_batch()

file(WRITE "${OUTPUT}.new" "${batches}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
