# velmaris_named_ids(<target> SYMBOL <c++ name> [NAMES <file>] LAYOUTS <dirs...>)
#
# Generates, at build time, the named-ID table of the window kit: every distinct "name" attribute
# of the XML files under the layout folders, plus the names (and fixed ids, "name=id") listed in
# the NAMES file, sorted by UTF-16 code units; names without a fixed id get 65536, 65537, … in that
# order. Makes a static library <target> whose header "<target>/named_ids.h" declares
#   extern const SOUI::SNamedIDEntry <SYMBOL>[];  extern const int <SYMBOL>Count;
function(velmaris_named_ids target)
  cmake_parse_arguments(ARG "" "SYMBOL;NAMES" "LAYOUTS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(inputs)
  foreach(dir ${ARG_LAYOUTS})
    file(GLOB_RECURSE xmls CONFIGURE_DEPENDS ${dir}/*.xml)
    list(APPEND inputs ${xmls})
  endforeach()
  set(names_arg)
  if(ARG_NAMES)
    set(names_arg --names ${ARG_NAMES})
    list(APPEND inputs ${ARG_NAMES})
  endif()
  add_custom_command(
    OUTPUT ${out}/${target}/named_ids.h ${out}/named_ids.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/${target}
    COMMAND kit_named_id_gen --symbol ${ARG_SYMBOL} --header ${out}/${target}/named_ids.h
            --source ${out}/named_ids.cpp --include ${target}/named_ids.h ${names_arg} ${ARG_LAYOUTS}
    DEPENDS kit_named_id_gen ${inputs}
    COMMENT "Named-ID table ${target}")
  add_library(${target} STATIC ${out}/named_ids.cpp)
  target_include_directories(${target} PUBLIC ${out} ${PROJECT_SOURCE_DIR})
endfunction()
