# Every topic folder (e.g. foundation/tasks) holds its own CMakeLists.txt that declares one
# static library; a top folder (foundation) becomes an interface library over its topics.

# Adds every direct sub-folder of DIR that has a CMakeLists.txt.
function(velmaris_add_folder dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    return()
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      velmaris_add_folder(${rel})
    endif()
  endforeach()
endfunction()

# velmaris_module(NAME [DEPS targets...]) — a static library of the .cpp files in this folder,
# whose headers are included as "<top>/<topic>/File.h" from the source root.
function(velmaris_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
  # The top folder's interface library gathers its topics.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top ${rel})
  if(NOT TARGET ${top})
    add_library(${top} INTERFACE)
  endif()
  target_link_libraries(${top} INTERFACE ${name})
endfunction()

# velmaris_test(NAME [DEPS targets...] [ENVIRONMENT k=v...] [SCREEN] [SOUND]) — one GoogleTest executable
# of the .cpp files in this folder; every test case becomes its own ctest entry. SCREEN marks tests
# that paint the test X server's screen or move its pointer, SOUND tests that play into or record
# the test sound server's one sink: ctest runs all of those one at a time.
function(velmaris_test name)
  cmake_parse_arguments(ARG "SCREEN;SOUND" "" "DEPS;ENVIRONMENT" ${ARGN})
  # Properties reach the generated test file as a flat list of names and values, so an empty value
  # would shift every pair after it: add only what is set.
  set(properties TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_SCREEN OR ARG_SOUND)
    list(APPEND properties RESOURCE_LOCK test-x-screen)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  include(GoogleTest)
  # Test names carry their executable, so suites of different folders may share a name.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# velmaris_bench(NAME SOURCES... [DEPS targets...]) — a benchmark program under bench/.
function(velmaris_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
