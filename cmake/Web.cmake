# The browser build: the same engine and game compiled with Emscripten, with the web backends in
# place of the SDL window, Recast/Detour and the analytics worker threads. `make web` configures it
# with emcmake and fetches what it needs into build/web-deps first.

set(HH_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Sources and packages fetched for the web build")
set(HH_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
set(HH_BULLET_SRC "${HH_WEB_DEPS}/bullet/src")
if(NOT EXISTS "${HH_BULLET_SRC}/btBulletDynamicsAll.cpp")
    message(FATAL_ERROR "Bullet's sources are not in ${HH_BULLET_SRC}: run `make web`, which fetches them")
endif()

# The browser toolchain's library has only the coroutines TS; exceptions are caught by the data
# loaders, so they stay on.
# The coroutines TS names are meant (see platform/core/Coroutine.h), so its deprecation is no news.
set(HH_WEB_FLAGS -fcoroutines-ts -Wno-deprecated-experimental-coroutine -fexceptions -mtail-call)
add_compile_options(${HH_WEB_FLAGS})
add_link_options(-fexceptions -mtail-call)

# Bullet, built from Debian's source package by its own single-file builds.
add_library(hh_bullet STATIC ${HH_BULLET_SRC}/btLinearMathAll.cpp ${HH_BULLET_SRC}/btBulletCollisionAll.cpp
                             ${HH_BULLET_SRC}/btBulletDynamicsAll.cpp)
target_include_directories(hh_bullet SYSTEM PUBLIC ${HH_BULLET_SRC})
target_compile_options(hh_bullet PRIVATE -w -O2)

# Header-only libraries come from the host's packages; only their own folders are put on the
# include path, never /usr/include itself (its C library is not the browser's).
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann stb)
    if(NOT EXISTS ${host_headers}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
    endif()
endforeach()
add_library(hh_host_headers INTERFACE)
target_include_directories(hh_host_headers SYSTEM INTERFACE ${host_headers})

# A module from folders (recursively) and single files, leaving out the files named in EXCEPT.
function(hh_web_module name)
    cmake_parse_arguments(M "" "" "DIRS;FILES;EXCEPT;DEPS" ${ARGN})
    set(sources "")
    foreach(dir ${M_DIRS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(f ${M_FILES})
        list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${f})
    endforeach()
    foreach(f ${M_EXCEPT})
        list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${f})
    endforeach()
    add_library(${name} STATIC ${sources})
    hh_target_defaults(${name})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

hh_web_module(hh_core DIRS platform/core platform/data platform/input DEPS hh_host_headers)
hh_web_module(hh_store DIRS platform/store platform/services EXCEPT platform/services/AnalyticsChecks.cpp
              FILES platform/web/WebAnalyticsChecks.cpp DEPS hh_core)
hh_web_module(hh_physics DIRS platform/physics DEPS hh_core hh_bullet)
hh_web_module(hh_navigation DIRS platform/navigation platform/webnav
              EXCEPT platform/navigation/NavBackend.cpp platform/navigation/NavMeshBake.cpp
              DEPS hh_core hh_physics)
hh_web_module(hh_anim DIRS platform/anim DEPS hh_core)
hh_web_module(hh_tween DIRS platform/tween DEPS hh_core)
hh_web_module(hh_ui DIRS platform/ui DEPS hh_core hh_tween)
hh_web_module(hh_audio DIRS platform/audio DEPS hh_core)
hh_web_module(hh_render DIRS platform/render DEPS hh_core hh_ui)
hh_web_module(hh_gl DIRS platform/gl DEPS hh_render hh_ui hh_store hh_core)
# The web backend brings the GL loader, the page's input, audio, storage and haptics.
hh_web_module(hh_web DIRS platform/web EXCEPT platform/web/WebAnalyticsChecks.cpp
              DEPS hh_gl hh_render hh_audio hh_ui hh_store hh_core)
# Each backend defines how GL's functions are found (gl()) and its shading language's first line.
target_link_libraries(hh_gl INTERFACE hh_web)
set(HH_ENGINE_LIBS hh_web hh_gl hh_render hh_audio hh_ui hh_tween hh_anim hh_navigation hh_physics hh_store hh_core)
hh_web_module(hh_game DIRS flow player loot neighbours wrecker hazards ui profile services helper bot
              DEPS ${HH_ENGINE_LIBS})

# The page: index.html with its .js, .wasm and .data (the assets and the UI font).
file(GLOB web_main CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(heisthold_web ${web_main} ${PROJECT_SOURCE_DIR}/src/app/GameSession.cpp
                             ${PROJECT_SOURCE_DIR}/src/app/Engine.cpp ${PROJECT_SOURCE_DIR}/src/app/Options.cpp
                             ${PROJECT_SOURCE_DIR}/src/app/Recording.cpp)
hh_target_defaults(heisthold_web)
target_link_libraries(heisthold_web PRIVATE hh_game ${HH_ENGINE_LIBS})
target_compile_definitions(heisthold_web PRIVATE HH_DEFAULT_ASSETS="/assets")
set(web_dir ${PROJECT_SOURCE_DIR}/web)
# The UI font is packed at the path the desktop build looks for it first, where the page finds it.
find_file(HH_UI_FONT DejaVuSans.ttf PATHS /usr/share/fonts /usr/local/share/fonts
          PATH_SUFFIXES truetype/dejavu TTF dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT HH_UI_FONT)
    message(FATAL_ERROR "the UI font DejaVuSans.ttf was not found under /usr/share/fonts: install fonts-dejavu-core")
endif()
set(font_in_page /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(js_parts ${web_dir}/lib/storage.js ${web_dir}/lib/navigation.js ${web_dir}/lib/page.js)
target_link_options(heisthold_web PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=['FS','ccall'] -sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_hhweb_audio_mix','_hhweb_game_time','_hhweb_path_length','_hhweb_recording_finish']
    --shell-file ${web_dir}/shell.html --pre-js ${web_dir}/pre.js
    "SHELL:--js-library ${web_dir}/lib/storage.js" "SHELL:--js-library ${web_dir}/lib/navigation.js"
    "SHELL:--js-library ${web_dir}/lib/page.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--preload-file ${HH_UI_FONT}@${font_in_page}")
set_property(TARGET heisthold_web APPEND PROPERTY LINK_DEPENDS
             ${web_dir}/shell.html ${web_dir}/pre.js ${js_parts} ${asset_files})
set_target_properties(heisthold_web PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${HH_WEB_OUT})

# The navigation library's WebAssembly build sits beside the page.
set(recast_dist ${HH_WEB_DEPS}/node_modules/@recast-navigation/wasm/dist)
add_custom_command(TARGET heisthold_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${recast_dist}/recast-navigation.wasm.js
            ${recast_dist}/recast-navigation.wasm.wasm ${HH_WEB_OUT}/)
