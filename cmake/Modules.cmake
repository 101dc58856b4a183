# The engine layer: one library per subsystem, depending only downwards.
hh_module(hh_core DIRS platform/core platform/data platform/input DEPS nlohmann_json::nlohmann_json)
hh_module(hh_store DIRS platform/store platform/services DEPS hh_core)
hh_module(hh_physics DIRS platform/physics DEPS hh_core PkgConfig::BULLET)
hh_module(hh_navigation DIRS platform/navigation DEPS hh_core hh_physics hh_recast)
hh_module(hh_anim DIRS platform/anim DEPS hh_core)
hh_module(hh_tween DIRS platform/tween DEPS hh_core)
hh_module(hh_ui DIRS platform/ui DEPS hh_core hh_tween)
hh_module(hh_audio DIRS platform/audio DEPS hh_core)
hh_module(hh_render DIRS platform/render DEPS hh_core hh_ui)
# What both backends draw with (renderer, shaders, shadow map, geometry, font atlas), and the
# desktop's SDL window, device input and audio device, live apart, so the rest of the engine
# builds and runs without them.
hh_module(hh_gl DIRS platform/gl DEPS hh_render hh_ui hh_store hh_core)
# The GL declarations come through SDL's GL header, which both toolchains ship; no SDL code is linked.
target_include_directories(hh_gl SYSTEM PUBLIC $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
hh_module(hh_window DIRS platform/window DEPS hh_gl hh_render hh_audio hh_ui hh_core SDL2::SDL2)
# Each backend defines how GL's functions are found (gl()) and its shading language's first line.
target_link_libraries(hh_gl INTERFACE hh_window)

# Every engine library that exists, for the game and the programs to link.
set(HH_ENGINE_LIBS "")
foreach(lib hh_window hh_gl hh_render hh_audio hh_ui hh_tween hh_anim hh_navigation hh_physics hh_store hh_core)
    if(TARGET ${lib})
        list(APPEND HH_ENGINE_LIBS ${lib})
    endif()
endforeach()

# The game itself.
hh_module(hh_game DIRS flow player loot neighbours wrecker hazards ui profile services helper bot
          DEPS ${HH_ENGINE_LIBS})
if(HH_FUZZ AND TARGET hh_game)
    # Clang 14 cannot emit the game's coroutines with UBSan on ("Cannot represent a difference
    # across sections"); the fuzz build keeps AddressSanitizer for them.
    target_compile_options(hh_game PRIVATE -fno-sanitize=undefined)
endif()
set(HH_ALL_LIBS ${HH_ENGINE_LIBS})
if(TARGET hh_game)
    set(HH_ALL_LIBS hh_game ${HH_ENGINE_LIBS})
endif()
