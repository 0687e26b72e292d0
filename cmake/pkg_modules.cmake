# velmaris_pkg_modules(PREFIX module...) — PkgConfig::PREFIX, the pkg-config modules' compile and
# link flags. pkg-config is asked once per module for the whole configure: the folders name the
# same FFmpeg and XCB modules dozens of times, and each question costs a few processes.
find_package(PkgConfig REQUIRED)

function(velmaris_pkg_modules prefix)
  if(TARGET PkgConfig::${prefix})
    return()
  endif()
  set(parts)
  foreach(module ${ARGN})
    string(MAKE_C_IDENTIFIER "VELMARIS_PKG_${module}" id)
    if(NOT TARGET PkgConfig::${id})
      pkg_check_modules(${id} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    endif()
    list(APPEND parts PkgConfig::${id})
  endforeach()
  add_library(PkgConfig::${prefix} INTERFACE IMPORTED GLOBAL)
  set_target_properties(PkgConfig::${prefix} PROPERTIES INTERFACE_LINK_LIBRARIES "${parts}")
endfunction()
