# Every topic folder (e.g. foundation/tasks) holds its own CMakeLists.txt that declares one
# static library; a top folder (foundation) becomes an interface library over its topics.

# Sources are compiled in batches (unity build) unless -DCMAKE_UNITY_BUILD=OFF: most of a unit's
# time goes into the standard library's and Qt's headers, read once per batch instead of once per
# file. Names in anonymous namespaces must therefore differ between the files of one library.
# A batch includes its sources as a header would be, and GCC warns of a test fixture in an
# anonymous namespace used by a test outside it only in headers: not worth a warning there.
if(CMAKE_UNITY_BUILD)
  add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-subobject-linkage>)
endif()
# Xlib's headers define macros (Status, Bool, None, BOOL in Xmd.h) that break whatever follows them
# in a batch, so a source that includes them, itself or through our headers, compiles alone.
file(GLOB_RECURSE _velmaris_headers ${PROJECT_SOURCE_DIR}/*.h)
list(FILTER _velmaris_headers EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/build")
set(_velmaris_x11_pattern "#include <X11/")
set(_velmaris_unmarked ${_velmaris_headers})
set(_velmaris_marking ON)
while(_velmaris_marking)
  set(_velmaris_marking OFF)
  foreach(header ${_velmaris_unmarked})
    file(STRINGS ${header} x11 REGEX "${_velmaris_x11_pattern}" LIMIT_COUNT 1)
    if(x11)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
      string(APPEND _velmaris_x11_pattern "|#include \"${rel}\"")
      list(REMOVE_ITEM _velmaris_unmarked ${header})
      set(_velmaris_marking ON)
    endif()
  endforeach()
endwhile()

# Applies that to every target of DIR and the folders below it; called once all are added.
function(velmaris_unity_exclusions dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT source MATCHES "\\.(c|cpp)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      if(NOT EXISTS ${source})
        continue()
      endif()
      file(STRINGS ${source} x11 REGEX "${_velmaris_x11_pattern}" LIMIT_COUNT 1)
      if(x11)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    velmaris_unity_exclusions(${child})
  endforeach()
endfunction()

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
  set_property(GLOBAL APPEND PROPERTY VELMARIS_MODULES ${name})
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

# A test program's own code checks results and drives the program; it runs far too briefly to
# gain from optimisation, and optimising it took half of its compile time. The program's libraries
# that the tests link keep the build type's optimisation.
set(VELMARIS_TEST_OPTIMIZATION -O0)

# GoogleTest's header is most of what a small test's batch compiles, and there are hundreds of
# them: it is parsed once, into a header every test program's batches load. The compiler takes the
# compiled header only where the flags that shape code and its macros match: Qt asks position-independent
# code of what links it (-fPIC) and some libraries' flags bring -pthread, so every test program's
# sources are built with both. A sanitizer build compiles its header with its own flags, which
# reach every target of its folder alike (cmake/sanitizers.cmake is included first for that).
file(WRITE ${PROJECT_BINARY_DIR}/velmaris_test_header.cpp "")
add_library(velmaris_test_header STATIC ${PROJECT_BINARY_DIR}/velmaris_test_header.cpp)
set_target_properties(velmaris_test_header PROPERTIES UNITY_BUILD OFF)
target_compile_options(velmaris_test_header PRIVATE -pthread ${VELMARIS_TEST_OPTIMIZATION})
target_link_libraries(velmaris_test_header PRIVATE GTest::gtest)
target_precompile_headers(velmaris_test_header PRIVATE <gtest/gtest.h>)

# Most libraries and test programs draw windows, and every batch of theirs read Qt's core, gui and
# widget headers again: with clang those go into compiled headers, one for the libraries and one
# with GoogleTest for the test programs, kept small (the classes nearly all of them use), since
# loading a large one costs as much as the parsing it saves. Built with only the macros of Qt's
# Widgets module, which every target that takes them defines too.
set(VELMARIS_QT_HEADERS <QApplication> <QCoreApplication> <QElapsedTimer> <QGuiApplication> <QImage> <QTimer>
  <QWidget> <QWindow>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  file(WRITE ${PROJECT_BINARY_DIR}/velmaris_qt_header.cpp "")
  add_library(velmaris_qt_header STATIC ${PROJECT_BINARY_DIR}/velmaris_qt_header.cpp)
  set_target_properties(velmaris_qt_header PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(velmaris_qt_header PRIVATE Qt6::Widgets)
  target_precompile_headers(velmaris_qt_header PRIVATE ${VELMARIS_QT_HEADERS})
  file(WRITE ${PROJECT_BINARY_DIR}/velmaris_qt_test_header.cpp "")
  add_library(velmaris_qt_test_header STATIC ${PROJECT_BINARY_DIR}/velmaris_qt_test_header.cpp)
  set_target_properties(velmaris_qt_test_header PROPERTIES UNITY_BUILD OFF)
  target_compile_options(velmaris_qt_test_header PRIVATE -pthread ${VELMARIS_TEST_OPTIMIZATION})
  # QTest's headers without its module's macro: programs that do not link it take the header too.
  target_include_directories(velmaris_qt_test_header PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(velmaris_qt_test_header PRIVATE GTest::gtest Qt6::Widgets)
  target_precompile_headers(velmaris_qt_test_header PRIVATE <gtest/gtest.h> <QTest> ${VELMARIS_QT_HEADERS})
endif()

# Whether the sources of `target` are compiled with Qt's Widgets module: it links the module
# directly, or through what it links publicly at any depth. Sets `out` to TRUE or FALSE.
function(velmaris_sees_qt_widgets target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  while(pending)
    list(POP_FRONT pending dep)
    if(dep MATCHES "^Qt6?::Widgets$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    # What a library links privately ($<LINK_ONLY:...>) and other expressions bring no macros.
    if(dep IN_LIST seen OR dep MATCHES "^\\$<" OR NOT TARGET ${dep})
      continue()
    endif()
    list(APPEND seen ${dep})
    get_target_property(next ${dep} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Gives every library that uses Qt's widgets and every test program its compiled header; called
# once all targets are added.
function(velmaris_compiled_headers)
  if(TARGET velmaris_qt_header)
    get_property(modules GLOBAL PROPERTY VELMARIS_MODULES)
    foreach(module ${modules})
      velmaris_sees_qt_widgets(${module} widgets)
      if(widgets)
        target_precompile_headers(${module} REUSE_FROM velmaris_qt_header)
      endif()
    endforeach()
  endif()
  get_property(programs GLOBAL PROPERTY VELMARIS_TEST_PROGRAMS)
  foreach(program ${programs})
    set(widgets FALSE)
    if(TARGET velmaris_qt_test_header)
      velmaris_sees_qt_widgets(${program} widgets)
    endif()
    if(widgets)
      target_precompile_headers(${program} REUSE_FROM velmaris_qt_test_header)
    else()
      target_precompile_headers(${program} REUSE_FROM velmaris_test_header)
    endif()
  endforeach()
endfunction()

# velmaris_test(NAME [DEPS targets...] [ENVIRONMENT k=v...] [SCREEN] [SOUND] [DISPLAY] [CORES n]
#               [ALONE]) — one GoogleTest executable of the .cpp files in this folder, its cases
# ctest's entries in batches (see velmaris_test_batches). Under scripts/test a test sees only the
# test servers it asks for (scripts/test-slot): SCREEN marks tests that paint the screen, move its
# pointer or send input, SOUND tests that play into or record the sound server's one sink: each of
# those gets an X server and a sound server of its own while it runs. DISPLAY marks tests that only
# read the X server or list sound devices: they share one pair. CORES n says that each test keeps
# about n cores busy while it runs (with the program it starts and the servers it uses), and ctest
# counts it as n of its jobs: a program that records works for as long as its test waits, so tests
# crowded onto too few cores each took longer and more processor time (see scripts/test). Such
# tests start the whole program, and also take a slot of the resource "programs", which bounds how
# many run at once (scripts/test-services): they start before every other test, so that those slots
# are not what the end of the run waits for. They run a case to a process, as do those of a program
# that says ALONE: its cases need a process of their own (state a process sets up once, as Qt's
# connection to the session bus).
function(velmaris_test name)
  cmake_parse_arguments(ARG "SCREEN;SOUND;DISPLAY;ALONE" "CORES" "DEPS;ENVIRONMENT" ${ARGN})
  # Properties reach the generated test file as a flat list of names and values, so an empty value
  # would shift every pair after it: add only what is set.
  set(properties TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  set(group "")
  if(ARG_SCREEN OR ARG_SOUND)
    set(group screen:1)
  elseif(ARG_DISPLAY)
    set(group display:1)
  endif()
  if(ARG_CORES)
    list(APPEND properties PROCESSORS ${ARG_CORES})
    string(JOIN "," group ${group} programs:1)
  endif()
  if(group)
    list(APPEND properties RESOURCE_GROUPS ${group})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(TARGET velmaris_test_header)
    set_property(GLOBAL APPEND PROPERTY VELMARIS_TEST_PROGRAMS ${name})
    # With the standard library's string code reached through the compiled header, GCC 12 takes
    # the short-string buffer for the whole string when it inlines a move or a concatenation and
    # warns of bounds, writes and reads it does not pass; the same sources without the header
    # compile without a word.
    target_compile_options(${name} PRIVATE -fPIC -pthread)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
  endif()
  target_compile_options(${name} PRIVATE ${VELMARIS_TEST_OPTIMIZATION})
  # ctest starts every test through the launcher that hands it its servers.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/test-slot)
  set(first OFF)
  if(ARG_CORES)
    set(ARG_ALONE ON)
    set(first ON)
  endif()
  velmaris_test_batches(${name} ${ARG_ALONE} ${first} "${properties}")
endfunction()

# velmaris_test_batches(NAME ALONE FIRST PROPERTIES): ctest's entries for the test program NAME, made
# once it is linked (cmake/list_test_batches.cmake): the cases of a suite in batches of about twenty
# seconds, each batch one process, or with ALONE every case in a process of its own; with FIRST they
# start before every other program's, the longest first. Entries are named "NAME.Suite#n": names
# carry their program, so suites of different folders may share a name.
function(velmaris_test_batches name alone first properties)
  set(batches ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches.txt)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${name}> -D PREFIX=${name}
            -D COSTS=${PROJECT_SOURCE_DIR}/tests/test-costs.txt -D BATCH_SECONDS=20 -D ALONE=${alone} -D FIRST=${first}
            -D OUTPUT=${batches} -P ${PROJECT_SOURCE_DIR}/cmake/list_test_batches.cmake
    BYPRODUCTS ${batches} VERBATIM)
  set(quoted "")
  foreach(value IN LISTS properties)
    string(APPEND quoted " [==[${value}]==]")
  endforeach()
  get_target_property(launcher ${name} CROSSCOMPILING_EMULATOR)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT "if(EXISTS [==[${batches}]==])
  file(STRINGS [==[${batches}]==] velmaris_batches)
  foreach(velmaris_batch IN LISTS velmaris_batches)
    string(REPLACE \"|\" \";\" velmaris_batch \"\${velmaris_batch}\")
    list(GET velmaris_batch 0 velmaris_name)
    list(GET velmaris_batch 1 velmaris_filter)
    list(GET velmaris_batch 2 velmaris_cost)
    add_test(\"\${velmaris_name}\" [==[${launcher}]==] [==[$<TARGET_FILE:${name}>]==] \"--gtest_filter=\${velmaris_filter}\")
    set_tests_properties(\"\${velmaris_name}\" PROPERTIES COST \"\${velmaris_cost}\"${quoted})
  endforeach()
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# velmaris_bench(NAME SOURCES... [DEPS targets...]) — a benchmark program under bench/.
function(velmaris_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
