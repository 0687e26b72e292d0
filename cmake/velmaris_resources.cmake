# The user-interface resources compiled into the program. Every library that carries resources
# calls velmaris_resources once for its resource folder; the folder's sub-folders are resource
# types, its files resources "TYPE:NAME" (NAME the file name without its last extension, spelled
# as the code spells it). Hand-written SVG files are rasterised to PNG at build time.
#
# After every folder is added, velmaris_resource_tables makes, from what was recorded:
#   velmaris_uires        header "resources/uires.h": UIRES, one member table per type, and
#                         kUiResAll, every name in the same order;
#   velmaris_named_id_table  the named-ID table (the "name" attributes of every layout plus
#                         resources/names.txt) and the control-name table;
#   velmaris_all_resources   links every library that carries resources.
include_guard(GLOBAL)
include(${PROJECT_SOURCE_DIR}/platform/kit/resbuild/velmaris_named_ids.cmake)
include(${PROJECT_SOURCE_DIR}/platform/kit/resbuild/velmaris_svg_images.cmake)

# The resource types, in the order of UIRES.
set(VELMARIS_RESOURCE_TYPES
  UIDEF LAYOUT SMENU SMENUEX values PNG png_slider_tip png_paint_tool png_option_flow png_option_app
  png_option_crop png_option_keyboard png_option_wtmrk png_flow_displayer png_menu png_view_camera png_task
  png_main png_record_bar png_select_window png_tip_message gif ICON CURSOR XML UIDEFGLOBAL LANGGLOBAL
  LAYOUTGLOBAL PNGGLOBAL PNGSYSTEM)
# Types whose resources are layouts: their "name" attributes make the named-ID table.
set(VELMARIS_LAYOUT_TYPES LAYOUT LAYOUTGLOBAL)

# The type of that spelling (any case), or a configure error naming the folder.
function(_velmaris_resource_type folder out)
  string(TOUPPER "${folder}" upper)
  foreach(type ${VELMARIS_RESOURCE_TYPES})
    string(TOUPPER "${type}" candidate)
    if(upper STREQUAL candidate)
      set(${out} ${type} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "Resource folder ${CMAKE_CURRENT_SOURCE_DIR}/${folder}: not a resource type")
endfunction()

# Records "TYPE:NAME" as compiled in, or stops when it already is.
function(_velmaris_record_resource type name)
  string(TOUPPER "${type}:${name}" key)
  get_property(known GLOBAL PROPERTY VELMARIS_RESOURCE_KEYS)
  if(key IN_LIST known)
    message(FATAL_ERROR "Resource ${type}:${name} of ${CMAKE_CURRENT_SOURCE_DIR} is compiled in twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMARIS_RESOURCE_KEYS ${key})
  set_property(GLOBAL APPEND PROPERTY VELMARIS_RESOURCE_NAMES "${type}:${name}")
endfunction()

# velmaris_resources(<target> FOLDER <dir>)
function(velmaris_resources target)
  cmake_parse_arguments(ARG "" "FOLDER" "" ${ARGN})
  get_filename_component(root ${ARG_FOLDER} ABSOLUTE)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  list(SORT files)
  set(plain)
  set(svgFolders)
  foreach(rel ${files})
    string(REPLACE "/" ";" parts "${rel}")
    list(LENGTH parts depth)
    if(NOT depth EQUAL 2)
      message(FATAL_ERROR "Resource ${root}/${rel}: resources sit one folder deep, in their type's folder")
    endif()
    list(GET parts 0 folder)
    list(GET parts 1 file)
    _velmaris_resource_type(${folder} type)
    string(REGEX REPLACE "\\.[^.]*$" "" name "${file}")
    _velmaris_record_resource(${type} ${name})
    if(file MATCHES "\\.svg$")
      list(APPEND svgFolders ${folder})
      list(APPEND svg_${folder} ${root}/${rel})
    else()
      list(APPEND plain ${root}/${rel})
    endif()
    if(type IN_LIST VELMARIS_LAYOUT_TYPES)
      set_property(GLOBAL APPEND PROPERTY VELMARIS_LAYOUT_FOLDERS ${root}/${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES svgFolders)
  foreach(folder ${svgFolders})
    velmaris_svg_images(${target} TYPE ${folder} FILES ${svg_${folder}})
  endforeach()
  if(plain)
    qt_add_resources(${target} ${target}_uires PREFIX "/uires" BASE ${root} FILES ${plain})
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMARIS_RESOURCE_LIBRARIES ${target})
endfunction()

# velmaris_gif_resource(<target> NAME <name> FRAMES <svg files...> [FPS <frames per second>])
#
# Assembles the animated GIF "gif:<name>" at build time from hand-written SVG frames, in their
# order (rsvg-convert, then the ffmpeg program with one palette for all frames and a transparent
# entry), and compiles it into <target>.
function(velmaris_gif_resource target)
  cmake_parse_arguments(ARG "" "NAME;FPS" "FRAMES" ${ARGN})
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(FFMPEG_PROGRAM ffmpeg REQUIRED)
  if(NOT ARG_FPS)
    set(ARG_FPS 10)
  endif()
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}_gif/frames_${ARG_NAME})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_gif/uires)
  set(gif ${base}/gif/${ARG_NAME}.gif)
  set(rasterise)
  set(frames)
  set(index 0)
  foreach(svg ${ARG_FRAMES})
    get_filename_component(abs ${svg} ABSOLUTE)
    list(APPEND rasterise COMMAND ${RSVG_CONVERT} --format=png --output=${work}/frame${index}.png ${abs})
    list(APPEND frames ${abs})
    math(EXPR index "${index} + 1")
  endforeach()
  add_custom_command(OUTPUT ${gif}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${base}/gif
    ${rasterise}
    COMMAND ${FFMPEG_PROGRAM} -loglevel error -y -i ${work}/frame%d.png -vf palettegen=reserve_transparent=1
            ${work}/palette.png
    COMMAND ${FFMPEG_PROGRAM} -loglevel error -y -framerate ${ARG_FPS} -i ${work}/frame%d.png -i ${work}/palette.png
            -lavfi paletteuse=alpha_threshold=128 -loop 0 ${gif}
    DEPENDS ${frames}
    VERBATIM
    COMMENT "Assembling ${ARG_NAME}.gif")
  _velmaris_record_resource(gif ${ARG_NAME})
  qt_add_resources(${target} ${target}_gif_${ARG_NAME} PREFIX "/uires" BASE ${base} FILES ${gif})
endfunction()

# velmaris_icon_resource(<target> NAME <name> SVG <svg file> SIZES <pixels...>)
#
# Rasterises one hand-written SVG at each size and packs the pictures into the icon "ICON:<name>"
# (kit_ico_pack), compiled into <target>.
function(velmaris_icon_resource target)
  cmake_parse_arguments(ARG "" "NAME;SVG" "SIZES" ${ARGN})
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  get_filename_component(svg ${ARG_SVG} ABSOLUTE)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon/sizes_${ARG_NAME})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon/uires)
  set(ico ${base}/icon/${ARG_NAME}.ico)
  set(rasterise)
  set(pictures)
  foreach(size ${ARG_SIZES})
    list(APPEND rasterise COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size}
         --output=${work}/${size}.png ${svg})
    list(APPEND pictures ${work}/${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${work} ${base}/icon
    ${rasterise}
    COMMAND kit_ico_pack ${ico} ${pictures}
    DEPENDS ${svg} kit_ico_pack
    VERBATIM
    COMMENT "Packing ${ARG_NAME}.ico")
  _velmaris_record_resource(ICON ${ARG_NAME})
  qt_add_resources(${target} ${target}_icon_${ARG_NAME} PREFIX "/uires" BASE ${base} FILES ${ico})
endfunction()

# velmaris_resource_tables(NAMES <names file>) — called once, after every folder with resources.
function(velmaris_resource_tables)
  cmake_parse_arguments(ARG "" "NAMES" "" ${ARGN})
  get_property(names GLOBAL PROPERTY VELMARIS_RESOURCE_NAMES)
  set(members "")
  set(all "")
  foreach(type ${VELMARIS_RESOURCE_TYPES})
    set(fields "")
    foreach(entry ${names})
      string(REGEX MATCH "^[^:]*" entryType "${entry}")
      if(NOT entryType STREQUAL type)
        continue()
      endif()
      string(REGEX REPLACE "^[^:]*:" "" name "${entry}")
      string(MAKE_C_IDENTIFIER "${name}" field)
      string(APPEND fields "    const wchar_t* ${field} = L\"${entry}\";\n")
      string(APPEND all "    L\"${entry}\",\n")
    endforeach()
    if(fields)
      string(MAKE_C_IDENTIFIER "${type}" member)
      string(APPEND members "  struct {\n${fields}  } ${member};\n")
    endif()
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/velmaris_uires/resources)
  file(CONFIGURE OUTPUT ${dir}/uires.h @ONLY CONTENT [=[
#pragma once
// Generated at configure time: every user-interface resource compiled into the program, as the
// kit addresses it ("TYPE:NAME"), one member table per resource type.

struct UiResNames {
@members@};

inline const UiResNames UIRES{};

// Every name of UIRES, in the same order.
inline constexpr const wchar_t* kUiResAll[] = {
@all@};
]=])
  add_library(velmaris_uires INTERFACE)
  target_include_directories(velmaris_uires INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/velmaris_uires)

  get_property(layoutFolders GLOBAL PROPERTY VELMARIS_LAYOUT_FOLDERS)
  list(REMOVE_DUPLICATES layoutFolders)
  velmaris_named_ids(velmaris_named_id_table SYMBOL kNamedIdTable NAMES ${ARG_NAMES} LAYOUTS ${layoutFolders})

  get_property(libraries GLOBAL PROPERTY VELMARIS_RESOURCE_LIBRARIES)
  add_library(velmaris_all_resources INTERFACE)
  foreach(library ${libraries})
    get_target_property(type ${library} TYPE)
    target_link_libraries(velmaris_all_resources INTERFACE ${library})
    if(type STREQUAL "OBJECT_LIBRARY")  # objects pass on only when named
      target_link_libraries(velmaris_all_resources INTERFACE $<TARGET_OBJECTS:${library}>)
    endif()
  endforeach()
endfunction()
