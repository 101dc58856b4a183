# Third-party libraries, all from Debian packages (the Makefile installs them).
# Each library that is not found stops the configure with its name and package.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIB Recast)
find_library(DETOUR_LIB Detour)
find_library(DETOUR_CROWD_LIB DetourCrowd)
foreach(found RECAST_INCLUDE_DIR RECAST_LIB DETOUR_LIB DETOUR_CROWD_LIB)
    if(NOT ${found})
        message(FATAL_ERROR "Recast/Detour not found (${found}): install librecast-dev")
    endif()
endforeach()
add_library(hh_recast INTERFACE)
target_include_directories(hh_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(hh_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

find_package(SDL2 CONFIG REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb)
if(NOT STB_INCLUDE_DIR)
    message(FATAL_ERROR "stb's headers (stb_image_write.h) not found: install libstb-dev")
endif()
