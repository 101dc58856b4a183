#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/DrawVertex.h"
#include "platform/window/FontAtlas.h"
#include "platform/window/UiGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class World;

// Draws a frame with OpenGL 3.3 core (shaders kept GLES 3.0-compatible) into the bound
// framebuffer: the draw list from the main camera with one directional light (Lambert plus
// ambient), opaque surfaces first, then blended ones without depth writes (silhouettes, cones,
// lines, particles), then every canvas on top. Needs a current GL context for its whole life.
class GlRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshUploads = 0; // meshes (re)sent to the GPU this frame
    };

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

    Color clearColor{0.53f, 0.72f, 0.86f, 1.0f};
    // Towards the light, world space.
    Vector3 lightDirection = Vector3{0.35f, 1.0f, -0.55f}.normalized();
    float ambient = 0.45f;
    const Stats& stats() const { return m_stats; }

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
    void DrawUi(World& world, Vector2 size);
    void Evict();

    unsigned m_program = 0;
    int m_uModel = -1, m_uViewProj = -1, m_uNormal = -1, m_uTint = -1, m_uLit = -1, m_uTexMode = -1,
        m_uTex = -1, m_uLight = -1, m_uAmbient = -1;
    unsigned m_dynVao = 0, m_dynVbo = 0;
    size_t m_dynCapacity = 0;
    unsigned m_white = 0, m_disc = 0, m_fontTex = 0;
    std::unique_ptr<FontAtlas> m_font;
    std::map<const Mesh*, GpuMesh> m_meshes;
    std::map<std::string, unsigned> m_textures; // 0: failed to load
    std::vector<DrawVertex> m_scratch;
    std::vector<UiBatch> m_uiBatches;
    Stats m_stats;
};

} // namespace hh
