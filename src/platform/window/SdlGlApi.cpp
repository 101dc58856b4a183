/*
 * Looks up the desktop GL functions by name through SDL at run time and keeps them in the one
 * table that gl() returns. Load needs a current GL context and must succeed before the table is
 * used.
 */
#include "platform/gl/GlApi.h"

#include <SDL.h>

namespace hh {

GlApi& gl() {
    static GlApi api;
    return api;
}

const char* ShaderVersionLine() {
    return "#version 330 core\n";
}

bool GlApi::Load(const char** missing) {
// For GetString this looks up "glGetString". The first name not found ends the load, and
// `missing`, if given, points to that literal.
#define HH_GL_LOAD(fn)                                                                                       \
    fn = reinterpret_cast<decltype(fn)>(SDL_GL_GetProcAddress("gl" #fn));                                    \
    if (!fn) {                                                                                               \
        if (missing)                                                                                         \
            *missing = "gl" #fn;                                                                             \
        return false;                                                                                        \
    }
    HH_GL_FUNCTIONS(HH_GL_LOAD)
#undef HH_GL_LOAD
    return true;
}

} // namespace hh
