// GL in the browser: WebGL2 through Emscripten's GLES 3.0 entry points, which are linked in
// directly, so there is nothing to look up at run time.
#include "platform/gl/GlApi.h"

namespace hh {

GlApi& gl() {
    static GlApi api;
    return api;
}

const char* ShaderVersionLine() {
    return "#version 300 es\n";
}

bool GlApi::Load(const char** missing) {
#define HH_GL_LOAD(fn) fn = &::gl##fn;
    HH_GL_FUNCTIONS(HH_GL_LOAD)
#undef HH_GL_LOAD
    (void)missing;
    return true;
}

} // namespace hh
