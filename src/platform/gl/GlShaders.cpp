#include "platform/gl/GlShaders.h"

#include "platform/gl/GlApi.h"

#include <string>

namespace hh {

namespace {

// Light is worked out per vertex (the models are flat-shaded low-poly, so per pixel adds
// nothing) and in linear light; only the sun's shadow is looked up per pixel. Gamma is taken as
// 2, so going to linear and back is a square and a square root.
const char* kMainVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uNormal;
uniform mat4 uLightViewProj;
uniform mediump int uLit; // the same precision in both stages, as GLSL ES requires
uniform vec3 uLight;   // towards the sun
uniform vec3 uSun;     // linear colour of direct sunlight
uniform vec3 uSky;     // linear light from above
uniform vec3 uGround;  // linear light bounced from below
uniform float uWorldTile; // world units per texture repeat on the ground plane; 0 uses aUv
uniform mediump int uFlat; // 1 ignores the vertex colours
out vec4 vColor;
out vec2 vUv;
out vec4 vShadowPos;
out vec3 vAmbient;
out vec3 vDirect;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vColor = uFlat == 1 ? vec4(1.0) : aColor;
    vUv = uWorldTile > 0.0 ? world.xz / uWorldTile : aUv;
    vShadowPos = uLightViewProj * world;
    if (uLit == 1) {
        vec3 n = normalize(mat3(uNormal) * aNormal);
        vAmbient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        float facing = dot(n, uLight);
        vDirect = uSun * max(facing, 0.0);
        // Faces turned from the sun need more bias against shadow acne.
        vShadowPos.z -= (0.003 + 0.006 * (1.0 - clamp(facing, 0.0, 1.0))) * vShadowPos.w;
    } else {
        vAmbient = vec3(1.0);
        vDirect = vec3(0.0);
    }
}
)";

// highp: shadow depths compared at half precision would band over the whole level.
const char* kMainFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadowPos;
in vec3 vAmbient;
in vec3 vDirect;
uniform vec4 uTint;
uniform mediump int uLit; // declared alike in both stages, as GLSL ES requires
uniform int uTexMode; // 0 none, 1 colour texture, 2 coverage in the red channel (font)
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadow;
uniform int uShadowOn;
uniform vec2 uShadowTexel;
out vec4 fragColor;

float Sunlit() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    // One tap: the driver's bilinear depth comparison already softens the edge over a texel.
    return texture(uShadow, p);
}

void main() {
    vec4 c = vColor * uTint;
    if (uTexMode == 1)
        c *= texture(uTex, vUv);
    else if (uTexMode == 2)
        c.a *= texture(uTex, vUv).r;
    if (uLit == 1) {
        vec3 light = vAmbient;
        if (uShadowOn == 1 && vDirect != vec3(0.0))
            light += vDirect * Sunlit();
        else
            light += vDirect;
        c.rgb = sqrt(c.rgb * c.rgb * light);
    }
    fragColor = c;
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0);
}
)";

const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// One triangle that covers the screen, made from the vertex index: (-1,-1), (3,-1), (-1,3).
const char* kFilterVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4) - 1.0, float((gl_VertexID & 2) * 2) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The edge filter. Where the pixel and its four diagonal neighbours differ enough in
// brightness, the pixel is blended with samples taken along the edge (across the gradient),
// reaching further the straighter the edge; a blend that overshoots the neighbourhood's range
// falls back to the nearer pair. Flat areas, most of a frame, keep their pixel, and every pixel
// keeps its alpha. Texture y points up.
const char* kFilterFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
out vec4 fragColor;

const float kMinContrast = 1.0 / 16.0; // steps darker than this are left alone...
const float kRelContrast = 1.0 / 8.0;  // ...and so are steps fainter than this share of the brightest
const float kReduceMul = 1.0 / 8.0;
const float kReduceMin = 1.0 / 128.0;
const float kSpan = 8.0; // longest reach along an edge, in pixels

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

// Whole texels for the neighbourhood: cheaper than filtered taps on a software renderer. Clamped
// to the frame, where a texel beyond it is undefined.
float LumaAt(ivec2 p, ivec2 last) {
    return Luma(texelFetch(uFrame, clamp(p, ivec2(0), last), 0).rgb);
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uFrame, 0) - 1;
    vec4 m = texelFetch(uFrame, p, 0);
    float lM = Luma(m.rgb);
    float lNW = LumaAt(p + ivec2(-1, 1), last);
    float lNE = LumaAt(p + ivec2(1, 1), last);
    float lSW = LumaAt(p + ivec2(-1, -1), last);
    float lSE = LumaAt(p + ivec2(1, -1), last);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(kMinContrast, lMax * kRelContrast)) {
        fragColor = m;
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNE + lSE) - (lNW + lSW));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpan), vec2(kSpan)) * uTexel;
    vec3 near = 0.5 * (textureLod(uFrame, vUv - dir / 6.0, 0.0).rgb + textureLod(uFrame, vUv + dir / 6.0, 0.0).rgb);
    vec3 far = near * 0.5 + 0.25 * (textureLod(uFrame, vUv - dir * 0.5, 0.0).rgb +
                                    textureLod(uFrame, vUv + dir * 0.5, 0.0).rgb);
    float lFar = Luma(far);
    fragColor = vec4(lFar < lMin || lFar > lMax ? near : far, m.a);
}
)";

Result<unsigned> Compile(GLenum type, const char* body) {
    GlApi& g = gl();
    unsigned s = g.CreateShader(type);
    const char* parts[2] = {ShaderVersionLine(), body};
    g.ShaderSource(s, 2, parts, nullptr);
    g.CompileShader(s);
    GLint ok = 0;
    g.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        g.GetShaderInfoLog(s, sizeof log, nullptr, log);
        g.DeleteShader(s);
        return Error{std::string("shader does not compile: ") + log};
    }
    return s;
}

Result<unsigned> Link(const char* vertex, const char* fragment) {
    GlApi& g = gl();
    Result<unsigned> vs = Compile(GL_VERTEX_SHADER, vertex);
    if (!vs)
        return Error{vs.error()};
    Result<unsigned> fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!fs) {
        g.DeleteShader(*vs);
        return Error{fs.error()};
    }
    unsigned p = g.CreateProgram();
    g.AttachShader(p, *vs);
    g.AttachShader(p, *fs);
    g.LinkProgram(p);
    g.DeleteShader(*vs);
    g.DeleteShader(*fs);
    GLint ok = 0;
    g.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        g.GetProgramInfoLog(p, sizeof log, nullptr, log);
        g.DeleteProgram(p);
        return Error{std::string("shader does not link: ") + log};
    }
    return p;
}

} // namespace

Result<unsigned> GlShaders::BuildMain() {
    return Link(kMainVertex, kMainFragment);
}

Result<unsigned> GlShaders::BuildDepth() {
    return Link(kDepthVertex, kDepthFragment);
}

Result<unsigned> GlShaders::BuildEdgeFilter() {
    return Link(kFilterVertex, kFilterFragment);
}

} // namespace hh
