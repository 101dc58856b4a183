#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/gl/DrawVertex.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlEdgeFilter.h"
#include "platform/gl/GlShadowMap.h"
#include "platform/gl/UiGeometry.h"
#include "platform/render/RenderSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class Camera;
class World;

// Draws a frame with OpenGL 3.3 core (shaders kept GLES 3.0-compatible) into the bound
// framebuffer: the draw list from the main camera, lit in linear light by a sky/ground hemisphere
// and one sun whose shadow map the opaque surfaces draw into first; opaque surfaces, then blended
// ones without depth writes (silhouettes, cones, lines, particles), then the edge filter that
// smooths them into the bound framebuffer, then every canvas on top (texts stay sharp).
// Blending never changes the target's alpha, so a frame read back is opaque like the window's.
// Needs a current GL context for its whole life.
class GlRenderer {
public:
    // Compiles the shader; fails with the driver's log.
    static Result<std::unique_ptr<GlRenderer>> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Texts need a font; without one they are left out.
    void SetFont(std::unique_ptr<FontAtlas> font);
    const FontAtlas* font() const { return m_font.get(); }

    // One frame of `size` framebuffer pixels. The screen the world reports should match it.
    void Draw(World& world, const std::vector<DrawItem>& items, Vector2 size);

    Color clearColor{0.53f, 0.72f, 0.86f, 1.0f}; // alpha below 1 leaves the background see-through
    // Towards the sun, world space.
    Vector3 lightDirection = Vector3{0.45f, 1.0f, -0.6f}.normalized();
    // Linear light: direct sun, and the hemisphere that keeps shaded sides coloured.
    Vector3 sunLight{0.80f, 0.76f, 0.68f};
    Vector3 skyLight{0.36f, 0.39f, 0.44f};
    Vector3 groundLight{0.24f, 0.22f, 0.19f};
    // Opaque lit surfaces cast shadows; off, or without a shadow map, everything is sunlit.
    bool shadows = true;
    static constexpr int kShadowResolution = 768;
    // The scene's edges smoothed by a full-screen filter, so that the target needs no
    // multisampling. Off, the scene is drawn straight into the bound framebuffer, multisampled if
    // it is (the furniture icons, drawn once, whose see-through edges want the samples).
    bool edgeFilter = true;

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        bool used = false;
    };

    GlRenderer() = default;
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    unsigned TextureFor(const std::string& fullPath);
    void DrawMesh(const DrawItem& item);
    void DrawDynamic(const std::vector<DrawVertex>& v, int first, int count);
    void SetMaterial(Color tint, bool lit, int texMode, unsigned texture);
    void DrawShadows(const std::vector<DrawItem>& items, const Camera& cam);
    void DrawUi(World& world, Vector2 size);
    void Evict();

    unsigned m_program = 0, m_depthProgram = 0;
    int m_uModel = -1, m_uViewProj = -1, m_uNormal = -1, m_uTint = -1, m_uLit = -1, m_uTexMode = -1,
        m_uWorldTile = -1, m_uFlat = -1, m_uTex = -1, m_uLight = -1, m_uSun = -1, m_uSky = -1, m_uGround = -1,
        m_uLightViewProj = -1, m_uShadow = -1, m_uShadowOn = -1, m_uShadowTexel = -1;
    int m_uDepthModel = -1, m_uDepthLightViewProj = -1;
    std::unique_ptr<GlShadowMap> m_shadowMap;
    std::unique_ptr<GlEdgeFilter> m_edgeFilter;
    unsigned m_dynVao = 0, m_dynVbo = 0;
    size_t m_dynCapacity = 0;
    unsigned m_white = 0, m_disc = 0, m_fontTex = 0;
    std::unique_ptr<FontAtlas> m_font;
    std::map<const Mesh*, GpuMesh> m_meshes;
    std::map<std::string, unsigned> m_textures; // 0: failed to load
    std::vector<DrawVertex> m_scratch;
    std::vector<UiBatch> m_uiBatches;
};

} // namespace hh
