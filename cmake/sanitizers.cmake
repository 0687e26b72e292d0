# Sanitizer builds. Each lives in a build folder of its own, and every library of that folder is
# instrumented, so build only the targets wanted (cmake --build <folder> --target <names>):
#   -DVELMARIS_SANITIZE=address  AddressSanitizer with UndefinedBehaviorSanitizer (any report ends
#                                the process); with clang also libFuzzer's coverage, which adds the
#                                fuzz targets under fuzz/
#   -DVELMARIS_SANITIZE=thread   ThreadSanitizer, for running the tests
set(VELMARIS_SANITIZE "" CACHE STRING "Sanitizers of this build folder: address (with undefined) or thread")
set_property(CACHE VELMARIS_SANITIZE PROPERTY STRINGS "" address thread)

set(VELMARIS_FUZZING OFF)
if(VELMARIS_SANITIZE STREQUAL "address")
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(VELMARIS_FUZZING ON)
    # The fuzz targets link most of the program through the data files' loaders, built for runs
    # bounded by time, not by executions: unoptimised, that build takes a third less time.
    add_compile_options(-fsanitize=fuzzer-no-link -O0)
  endif()
elseif(VELMARIS_SANITIZE STREQUAL "thread")
  set(sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
elseif(NOT VELMARIS_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VELMARIS_SANITIZE is address, thread or empty, not '${VELMARIS_SANITIZE}'")
endif()
if(sanitizer_flags)
  add_compile_options(${sanitizer_flags})
  add_link_options(${sanitizer_flags})
endif()
