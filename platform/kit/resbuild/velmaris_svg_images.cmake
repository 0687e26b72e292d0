# velmaris_svg_images(<target> TYPE <resource type> FILES <svg files...>)
#
# Rasterises hand-written SVG images at build time (rsvg-convert, at the size the SVG states) and
# compiles the PNGs into <target> as resources "TYPE:NAME", NAME being the SVG's file name without
# its extension (the kit finds them without regard to case).
function(velmaris_svg_images target)
  cmake_parse_arguments(ARG "" "TYPE" "FILES" ${ARGN})
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  string(TOLOWER "${ARG_TYPE}" type)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target}_svg)
  set(pngs)
  foreach(svg ${ARG_FILES})
    get_filename_component(abs ${svg} ABSOLUTE)
    get_filename_component(name ${svg} NAME_WE)
    set(png ${base}/${type}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${base}/${type}
      COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${abs}
      DEPENDS ${abs}
      COMMENT "Rasterising ${name}.svg")
    list(APPEND pngs ${png})
  endforeach()
  qt_add_resources(${target} ${target}_svg_${type} PREFIX "/uires" BASE ${base} FILES ${pngs})
endfunction()
