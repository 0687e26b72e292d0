# What a build costs that nobody reads.
#   -DVELMARIS_DEBUG_INFO=full   debug information as the build type gives it (the default)
#                         lines  file and line numbers only, enough for stack traces
#                         none   no debug information (CI's test build)
# Links go through mold where it is installed: the test programs each link most of the program,
# and the default linker spends longer on them than on compiling what changed.
set(VELMARIS_DEBUG_INFO "full" CACHE STRING "Debug information in objects: full, lines or none")
set_property(CACHE VELMARIS_DEBUG_INFO PROPERTY STRINGS full lines none)
if(VELMARIS_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(VELMARIS_DEBUG_INFO STREQUAL "none")
  add_compile_options(-g0)
elseif(NOT VELMARIS_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "VELMARIS_DEBUG_INFO is full, lines or none, not '${VELMARIS_DEBUG_INFO}'")
endif()

# mold links in a child it forks and leaves to finish once the output is written: nobody waits for
# that child, so its processor time, two fifths of a link's, went missing from the build's.
find_program(VELMARIS_MOLD ld.mold)
if(VELMARIS_MOLD)
  add_link_options(-fuse-ld=mold -Wl,--no-fork)
endif()
