# Third-party libraries, all from Debian packages (the Makefile installs them).
pkg_check_modules(BULLET IMPORTED_TARGET bullet)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIB Recast)
find_library(DETOUR_LIB Detour)
find_library(DETOUR_CROWD_LIB DetourCrowd)
if(RECAST_INCLUDE_DIR AND RECAST_LIB AND DETOUR_LIB AND DETOUR_CROWD_LIB)
    add_library(hh_recast INTERFACE)
    target_include_directories(hh_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
    target_link_libraries(hh_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
endif()

find_package(SDL2 CONFIG REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb)
