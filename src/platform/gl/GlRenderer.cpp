/*
 * Draws a whole frame with OpenGL: shadow map, scene items, optional edge filter, then the UI.
 * Draw leads the sequence and sets the uniforms shared by the frame; DrawMesh and DrawDynamic
 * issue the scene and UI geometry after SetMaterial has set the surface. Meshes and images are
 * copied to the GPU on first use and cached, and Evict drops meshes whose owners are gone at the
 * end of each frame. One scratch vertex vector serves uploads, lines, particles and UI, so its
 * contents last only until the next user. The GL context must be current throughout, destruction
 * included.
 */
#include "platform/gl/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/gl/DriverAllocations.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlShaders.h"
#include "platform/gl/SceneGeometry.h"
#include "platform/gl/ShadowView.h"
#include "platform/gl/StbApi.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

#include <cstddef>

namespace hh {

namespace {

// Records the attribute layout into the bound vertex array, reading from the bound
// GL_ARRAY_BUFFER, so both must be bound first. DrawVertex is 12 floats, giving a stride of 48
// bytes with position at 0, normal at 12, colour at 24 and texture coordinates at 40. The
// attribute numbers 0 to 3 have to match the shaders' inputs.
void SetupLayout() {
    GlApi& g = gl();
    auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    // With a buffer bound, GL takes this pointer argument as a byte offset into it.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    g.EnableVertexAttribArray(0);
    g.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, x)));
    g.EnableVertexAttribArray(1);
    g.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, nx)));
    g.EnableVertexAttribArray(2);
    g.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, r)));
    g.EnableVertexAttribArray(3);
    g.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawVertex, u)));
}

// Returns a new texture, owned by the caller and left bound on the active unit.
unsigned MakeTexture(int w, int h, GLenum format, const unsigned char* pixels) {
    GlApi& g = gl();
    unsigned t = 0;
    g.GenTextures(1, &t);
    g.BindTexture(GL_TEXTURE_2D, t);
    // GL expects rows padded to 4 bytes by default; these are packed tightly, and a one-channel
    // row need not be a multiple of 4 long.
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g.TexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // No mipmaps are made, and the default minifying filter would need them, leaving the texture
    // incomplete.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// A soft round dot for particles, made here rather than shipped.
unsigned MakeDisc() {
    constexpr int n = 32;
    // All bytes start at 255, so the dot is white and the loop writes just its alpha; the colour
    // comes from the tint.
    std::vector<unsigned char> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            // Opaque out to two thirds of the radius, then a linear fade to zero at the rim. At a
            // distance of 5/6 the alpha is 0.5, stored as 127.
            float a = Mathf::Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f);
            px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<unsigned char>(a * 255);
        }
    return MakeTexture(n, n, GL_RGBA, px.data());
}

// Turns a camera-local axis into a world direction, so particle quads built along right and up
// face the viewer.
Vector3 CameraAxis(const Camera& cam, Vector3 local) {
    return cam.transform().rotation() * local;
}

} // namespace

// Builds the two programs first, as nothing can be drawn without them; a failure of the second
// returns early and the destructor deletes the first.
Result<std::unique_ptr<GlRenderer>> GlRenderer::Create() {
    GlApi& g = gl();
    Result<unsigned> main = GlShaders::BuildMain();
    if (!main)
        return Error{main.error()};
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->m_program = *main;
    Result<unsigned> depth = GlShaders::BuildDepth();
    if (!depth)
        return Error{depth.error()};
    r->m_depthProgram = *depth;
    unsigned p = r->m_program;
    // A name the linked program does not use gives -1, and GL ignores uniform writes to that
    // location.
    r->m_uModel = g.GetUniformLocation(p, "uModel");
    r->m_uViewProj = g.GetUniformLocation(p, "uViewProj");
    r->m_uNormal = g.GetUniformLocation(p, "uNormal");
    r->m_uTint = g.GetUniformLocation(p, "uTint");
    r->m_uLit = g.GetUniformLocation(p, "uLit");
    r->m_uTexMode = g.GetUniformLocation(p, "uTexMode");
    r->m_uWorldTile = g.GetUniformLocation(p, "uWorldTile");
    r->m_uFlat = g.GetUniformLocation(p, "uFlat");
    r->m_uTex = g.GetUniformLocation(p, "uTex");
    r->m_uLight = g.GetUniformLocation(p, "uLight");
    r->m_uSun = g.GetUniformLocation(p, "uSun");
    r->m_uSky = g.GetUniformLocation(p, "uSky");
    r->m_uGround = g.GetUniformLocation(p, "uGround");
    r->m_uLightViewProj = g.GetUniformLocation(p, "uLightViewProj");
    r->m_uShadow = g.GetUniformLocation(p, "uShadow");
    r->m_uShadowOn = g.GetUniformLocation(p, "uShadowOn");
    r->m_uShadowTexel = g.GetUniformLocation(p, "uShadowTexel");
    r->m_uDepthModel = g.GetUniformLocation(r->m_depthProgram, "uModel");
    r->m_uDepthLightViewProj = g.GetUniformLocation(r->m_depthProgram, "uLightViewProj");
    // Without a shadow map the frame is still drawn, only every surface is sunlit.
    if (auto shadowMap = GlShadowMap::Create(kShadowResolution))
        r->m_shadowMap = std::move(shadowMap).value();
    else
        Log::Write("no shadows: " + shadowMap.error());
    // Without the filter the frame is drawn with hard edges.
    if (auto filter = GlEdgeFilter::Create())
        r->m_edgeFilter = std::move(filter).value();
    else
        Log::Write("no edge filter: " + filter.error());

    g.GenVertexArrays(1, &r->m_dynVao);
    g.GenBuffers(1, &r->m_dynVbo);
    g.BindVertexArray(r->m_dynVao);
    g.BindBuffer(GL_ARRAY_BUFFER, r->m_dynVbo);
    // The layout is recorded once. DrawDynamic later replaces the buffer's storage but keeps its
    // name, so the recorded pointers stay valid.
    SetupLayout();
    g.BindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    // One white pixel for surfaces without an image; SetMaterial binds it whenever it is given
    // texture 0.
    r->m_white = MakeTexture(1, 1, GL_RGBA, white);
    r->m_disc = MakeDisc();
    return r;
}

GlRenderer::~GlRenderer() {
    GlApi& g = gl();
    for (auto& [key, m] : m_meshes) {
        g.DeleteVertexArrays(1, &m.vao);
        g.DeleteBuffers(1, &m.vbo);
        g.DeleteBuffers(1, &m.ibo);
    }
    // A zero here records an image that could not be read.
    for (auto& [path, t] : m_textures)
        if (t)
            g.DeleteTextures(1, &t);
    for (unsigned t : {m_white, m_disc, m_fontTex})
        if (t)
            g.DeleteTextures(1, &t);
    if (m_dynVbo)
        g.DeleteBuffers(1, &m_dynVbo);
    if (m_dynVao)
        g.DeleteVertexArrays(1, &m_dynVao);
    for (unsigned p : {m_program, m_depthProgram})
        if (p)
            g.DeleteProgram(p);
}

// Replaces the font and its texture together. A null font is accepted and leaves m_fontTex at 0.
void GlRenderer::SetFont(std::unique_ptr<FontAtlas> font) {
    if (m_fontTex)
        gl().DeleteTextures(1, &m_fontTex);
    m_fontTex = 0;
    m_font = std::move(font);
    if (m_font)
        m_fontTex = MakeTexture(m_font->atlasWidth(), m_font->atlasHeight(), GL_RED, m_font->pixels().data());
}

// Returns the mesh's GPU copy, refreshed if stale, and marks it used so that Evict keeps it this
// frame. The shadow pass and the main pass share the copy.
GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    GlApi& g = gl();
    GpuMesh& m = m_meshes[mesh.get()];
    m.used = true;
    // The map is keyed by address, and a new mesh may be allocated where a dead one was, perhaps
    // with an equal version number. Comparing the locked weak pointer catches that case.
    if (m.vao && m.version == mesh->version() && m.mesh.lock() == mesh)
        return m;
    if (!m.vao) {
        g.GenVertexArrays(1, &m.vao);
        g.GenBuffers(1, &m.vbo);
        g.GenBuffers(1, &m.ibo);
        g.BindVertexArray(m.vao);
        g.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
        SetupLayout();
        // The index buffer binding is stored in the vertex array itself, so later draws need to
        // bind just the array.
        g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    }
    // Must come before the index upload below: binding the array brings back its own index buffer,
    // and without it the data would land in another mesh's. The vertex buffer binding is not
    // stored this way and is set by hand.
    g.BindVertexArray(m.vao);
    SceneGeometry::MeshVertices(*mesh, m_scratch);
    g.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_scratch.size() * sizeof(DrawVertex)),
                 m_scratch.data(), GL_STATIC_DRAW);
    const std::vector<int>& tris = mesh->triangles();
    g.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(int)), tris.data(),
                 GL_STATIC_DRAW);
    // Counts indices, not triangles: a box of 12 triangles gives 36.
    m.indexCount = static_cast<int>(tris.size());
    m.mesh = mesh;
    m.version = mesh->version();
    return m;
}

// Loads an image once per path and returns its texture, or 0 if it could not be read. The cache
// holds no check for changes, so a file edited later is not read again.
unsigned GlRenderer::TextureFor(const std::string& fullPath) {
    auto it = m_textures.find(fullPath);
    if (it != m_textures.end())
        return it->second;
    int w = 0, h = 0, n = 0;
    // Rows bottom-up, so texture coordinate v = 0 is the bottom of the image.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 makes stb return RGBA whatever the file holds, which is the format uploaded
    // below; n receives the file's own channel count and is not used.
    unsigned char* px = stbi_load(fullPath.c_str(), &w, &h, &n, 4);
    unsigned t = 0;
    if (px) {
        t = MakeTexture(w, h, GL_RGBA, px);
        stbi_image_free(px);
    } else {
        Log::Write("cannot read the image " + fullPath);
    }
    // Failures are stored too, so a missing image is tried and logged once instead of each frame.
    m_textures[fullPath] = t;
    return t;
}

// Sets the surface for the next draw; the main program must be in use and texture unit 0 active.
// The mode is 0 without a texture, 1 for an image and 2 for the font atlas.
void GlRenderer::SetMaterial(Color tint, bool lit, int texMode, unsigned texture) {
    GlApi& g = gl();
    g.Uniform4f(m_uTint, tint.r, tint.g, tint.b, tint.a);
    g.Uniform1i(m_uLit, lit ? 1 : 0);
    g.Uniform1i(m_uTexMode, texMode);
    // Uniforms keep their values between draws, so tiling and flat colour are reset here; DrawMesh
    // turns them on again afterwards where a material asks for them.
    g.Uniform1f(m_uWorldTile, 0.0f);
    g.Uniform1i(m_uFlat, 0);
    g.BindTexture(GL_TEXTURE_2D, texture ? texture : m_white);
}

void GlRenderer::DrawMesh(const DrawItem& item) {
    GlApi& g = gl();
    GpuMesh& m = Upload(item.mesh);
    const Material* mat = item.material;
    unsigned tex = 0;
    if (mat && mat->mainTexture)
        tex = TextureFor(mat->mainTexture->fullPath);
    SetMaterial(mat ? mat->color : Color::white(), !(mat && mat->unlit), tex ? 1 : 0, tex);
    if (mat && mat->worldTiling > 0.0f) {
        g.Uniform1f(m_uWorldTile, mat->worldTiling);
        // A tiled texture repeats; the rest (beams, cone rims) must not bleed across their edges.
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    if (mat && mat->flatColor)
        g.Uniform1i(m_uFlat, 1);
    // Back faces are skipped just for opaque, single-sided surfaces; a transparent one may show
    // its far side.
    bool cull = !item.transparent && !(mat && mat->doubleSided);
    if (cull)
        g.Enable(GL_CULL_FACE);
    else
        g.Disable(GL_CULL_FACE);
    g.UniformMatrix4fv(m_uModel, 1, GL_FALSE, item.world.m);
    g.UniformMatrix4fv(m_uNormal, 1, GL_FALSE, SceneGeometry::NormalMatrix(item.world).m);
    g.BindVertexArray(m.vao);
    g.DrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws `count` vertices of `v` from index `first` on, as triangles, with whatever material and
// matrices are set.
void GlRenderer::DrawDynamic(const std::vector<DrawVertex>& v, int first, int count) {
    if (count <= 0)
        return;
    GlApi& g = gl();
    g.BindVertexArray(m_dynVao);
    g.BindBuffer(GL_ARRAY_BUFFER, m_dynVbo);
    size_t bytes = static_cast<size_t>(count) * sizeof(DrawVertex);
    // Orphan the old store so the driver need not wait for the previous draw.
    if (bytes > m_dynCapacity)
        m_dynCapacity = bytes * 2;
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_dynCapacity), nullptr, GL_STREAM_DRAW);
    // The slice is copied to the start of the buffer, which is why the draw begins at 0. For first
    // 6 and count 12, vertices 6 to 17 travel as 576 bytes and become 0 to 11.
    g.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), v.data() + first, GL_STREAM_DRAW);
    g.DrawArrays(GL_TRIANGLES, 0, count);
}

// Renders the casters' depth as seen from the light, then hands the map to the main program. It
// needs m_shadowMap to exist. The framebuffer is restored but the viewport is left for Draw to
// set.
void GlRenderer::DrawShadows(const std::vector<DrawItem>& items, const Camera& cam) {
    GlApi& g = gl();
    ShadowView view = ShadowView::For(cam, lightDirection, m_shadowMap->resolution());
    GLint target = 0;
    g.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    m_shadowMap->BeginDraw();
    g.UseProgram(m_depthProgram);
    g.UniformMatrix4fv(m_uDepthLightViewProj, 1, GL_FALSE, view.viewProj.m);
    // Both faces, so thin and open shapes cast too; the offset keeps lit faces off their own depth.
    g.Disable(GL_CULL_FACE);
    g.Disable(GL_BLEND);
    g.Enable(GL_DEPTH_TEST);
    g.DepthFunc(GL_LEQUAL);
    g.Enable(GL_POLYGON_OFFSET_FILL);
    g.PolygonOffset(1.5f, 2.0f);
    for (const DrawItem& item : items) {
        // Lines and particles without a mesh drop out here, as do casters whose bounds lie outside
        // the shadow view.
        if (!item.castShadows || !item.mesh || !view.Covers(item.bounds.center, item.bounds.extents))
            continue;
        GpuMesh& m = Upload(item.mesh);
        g.UniformMatrix4fv(m_uDepthModel, 1, GL_FALSE, item.world.m);
        g.BindVertexArray(m.vao);
        g.DrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    g.Disable(GL_POLYGON_OFFSET_FILL);
    g.BindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));

    // Uniform writes go to the program in use, so the main one must be back before its shadow
    // values are set.
    g.UseProgram(m_program);
    g.UniformMatrix4fv(m_uLightViewProj, 1, GL_FALSE, view.viewProj.m);
    g.Uniform1i(m_uShadowOn, 1);
    g.Uniform2f(m_uShadowTexel, 1.0f / static_cast<float>(m_shadowMap->resolution()),
                1.0f / static_cast<float>(m_shadowMap->resolution()));
    // Unit 1 is where Draw points uShadow. Unit 0 is made active again because SetMaterial binds
    // to the active unit and would otherwise replace the shadow map.
    g.ActiveTexture(GL_TEXTURE1);
    g.BindTexture(GL_TEXTURE_2D, m_shadowMap->texture());
    g.ActiveTexture(GL_TEXTURE0);
}

// Items are drawn in the order given, so the caller's order decides how blended ones layer.
// Without a main camera the frame is cleared and just the UI is drawn.
void GlRenderer::Draw(World& world, const std::vector<DrawItem>& items, Vector2 size) {
    DriverAllocations ignoreDriver; // shader variants compiled on first use are kept for good
    GlApi& g = gl();
    Camera* cam = Camera::main();
    g.UseProgram(m_program);
    // Off until DrawShadows turns it on, as the value from the previous frame would otherwise
    // persist.
    g.Uniform1i(m_uShadowOn, 0);
    g.Uniform1i(m_uTex, 0);
    g.Uniform1i(m_uShadow, 1);
    if (cam && shadows && m_shadowMap)
        DrawShadows(items, *cam);
    // Read before Begin redirects drawing to the filter's texture; Apply needs the original
    // framebuffer. Begin in turn must precede the clear, so that the clear reaches the texture the
    // scene is drawn into.
    GLint target = 0;
    g.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const bool filtered =
        edgeFilter && m_edgeFilter && m_edgeFilter->Begin(static_cast<int>(size.x), static_cast<int>(size.y));
    g.Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // Blending leaves the frame's alpha as cleared: opaque for the game, see-through for a tool
    // that clears to a transparent colour (the furniture icons).
    g.ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // A depth clear obeys the mask, which blended items turn off.
    g.DepthMask(GL_TRUE);
    g.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g.ActiveTexture(GL_TEXTURE0);
    g.Uniform3f(m_uLight, lightDirection.x, lightDirection.y, lightDirection.z);
    g.Uniform3f(m_uSun, sunLight.x, sunLight.y, sunLight.z);
    g.Uniform3f(m_uSky, skyLight.x, skyLight.y, skyLight.z);
    g.Uniform3f(m_uGround, groundLight.x, groundLight.y, groundLight.z);
    const Matrix4x4 identity;

    if (cam) {
        Matrix4x4 viewProj = cam->projectionMatrix() * SceneGeometry::ViewMatrix(cam->transform());
        g.UniformMatrix4fv(m_uViewProj, 1, GL_FALSE, viewProj.m);
        // Front faces wind clockwise on screen.
        g.FrontFace(GL_CW);
        g.CullFace(GL_BACK);
        g.Enable(GL_DEPTH_TEST);
        g.DepthFunc(GL_LEQUAL);
        bool blending = false;
        Vector3 eye = cam->transform().position();
        for (const DrawItem& item : items) {
            // Lines and particles blend whether or not the item is marked transparent.
            bool blend = item.transparent || item.kind != DrawItem::Kind::Mesh;
            if (blend != blending) {
                blending = blend;
                if (blend) {
                    g.Enable(GL_BLEND);
                    g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                    // Blended items are still tested against the opaque depth but do not write
                    // their own, so they cannot hide what is drawn behind them later.
                    g.DepthMask(GL_FALSE);
                } else {
                    g.Disable(GL_BLEND);
                    g.DepthMask(GL_TRUE);
                }
            }
            Color tint = item.material ? item.material->color : Color::white();
            switch (item.kind) {
            case DrawItem::Kind::Mesh:
                if (item.mesh)
                    DrawMesh(item);
                break;
            case DrawItem::Kind::Line: {
                m_scratch.clear();
                // The cast is unchecked: an item's kind must agree with the type its source points
                // to.
                SceneGeometry::LineStrip(*static_cast<const LineRenderer*>(item.source), eye, tint,
                                         m_scratch);
                g.Disable(GL_CULL_FACE);
                unsigned tex = item.material && item.material->mainTexture
                                   ? TextureFor(item.material->mainTexture->fullPath)
                                   : 0;
                // The tint already went into the strip's vertices, so the material stays white to
                // avoid applying it twice. Particles do the reverse, with white passed to the
                // quads and the tint set as a uniform.
                SetMaterial(Color::white(), false, tex ? 1 : 0, tex);
                // The vertices are already in world space.
                g.UniformMatrix4fv(m_uModel, 1, GL_FALSE, identity.m);
                DrawDynamic(m_scratch, 0, static_cast<int>(m_scratch.size()));
                break;
            }
            case DrawItem::Kind::Particles: {
                m_scratch.clear();
                SceneGeometry::ParticleQuads(*static_cast<const ParticleSystem*>(item.source),
                                             CameraAxis(*cam, Vector3::right()),
                                             CameraAxis(*cam, Vector3::up()), Color::white(), m_scratch);
                g.Disable(GL_CULL_FACE);
                unsigned tex = item.material && item.material->mainTexture
                                   ? TextureFor(item.material->mainTexture->fullPath)
                                   : m_disc;
                SetMaterial(tint, false, 1, tex);
                g.UniformMatrix4fv(m_uModel, 1, GL_FALSE, identity.m);
                DrawDynamic(m_scratch, 0, static_cast<int>(m_scratch.size()));
                break;
            }
            }
        }
    }
    if (filtered) {
        m_edgeFilter->Apply(static_cast<unsigned>(target));
        // Apply leaves the filter's program in use, and the UI's uniforms belong to the main one.
        // The UI comes after the filter, so its text and sprites are not smoothed.
        g.UseProgram(m_program);
    }
    DrawUi(world, size);
    g.BindVertexArray(0);
    Evict();
}

// Draws the UI over the finished scene, batch by batch. The batches index into m_scratch, so
// nothing in the loop may refill it.
void GlRenderer::DrawUi(World& world, Vector2 size) {
    GlApi& g = gl();
    UiGeometry::Build(world, m_font.get(), m_scratch, m_uiBatches);
    if (m_uiBatches.empty())
        return;
    // Screen pixels, origin bottom-left.
    Matrix4x4 ortho;
    // Maps 0..size to -1..1: at a width of 1280, x = 640 gives 640 * 2 / 1280 - 1 = 0. Depth
    // testing is off, so z merely has to stay within 10000 of zero to avoid clipping.
    ortho.at(0, 0) = 2.0f / size.x;
    ortho.at(1, 1) = 2.0f / size.y;
    ortho.at(2, 2) = -1.0f / 10000.0f;
    ortho.at(0, 3) = -1;
    ortho.at(1, 3) = -1;
    const Matrix4x4 identity;
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_CULL_FACE);
    g.DepthMask(GL_FALSE);
    g.Enable(GL_BLEND);
    g.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    g.UniformMatrix4fv(m_uViewProj, 1, GL_FALSE, ortho.m);
    g.UniformMatrix4fv(m_uModel, 1, GL_FALSE, identity.m);
    std::string spriteRoot;
    if (AssetDatabase* db = AssetDatabase::Current())
        spriteRoot = db->root() + "/sprites/";
    for (const UiBatch& b : m_uiBatches) {
        switch (b.source) {
        case UiBatch::Source::None:
            SetMaterial(Color::white(), false, 0, 0);
            break;
        case UiBatch::Source::Sprite: {
            // Without an asset database, or when the image cannot be read, the sprite is drawn as
            // a plain quad in its vertex colours.
            unsigned t = spriteRoot.empty() ? 0 : TextureFor(spriteRoot + b.sprite->path + ".png");
            SetMaterial(Color::white(), false, t ? 1 : 0, t);
            break;
        }
        case UiBatch::Source::Font:
            SetMaterial(Color::white(), false, 2, m_fontTex);
            break;
        }
        DrawDynamic(m_scratch, b.first, b.count);
    }
    g.DepthMask(GL_TRUE);
}

// Frees a mesh's GPU copy once its owner is gone and a frame has passed without drawing it. A copy
// drawn this frame stays even if the mesh has expired, and goes next time. Textures are not
// evicted; they last until the renderer is destroyed.
void GlRenderer::Evict() {
    GlApi& g = gl();
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        GpuMesh& m = it->second;
        if (m.used || !m.mesh.expired()) {
            // Cleared for the next frame, where Upload sets it again if the mesh is drawn.
            m.used = false;
            ++it;
            continue;
        }
        g.DeleteVertexArrays(1, &m.vao);
        g.DeleteBuffers(1, &m.vbo);
        g.DeleteBuffers(1, &m.ibo);
        it = m_meshes.erase(it);
    }
}

} // namespace hh
