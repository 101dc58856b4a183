// Renders the requirement-panel icon of every furniture record from the record's own 3D model:
// the model alone, seen from the front and a little above, on a transparent background, drawn
// large, cropped to the model and scaled down so the edges are smooth. Writes the PNGs the records name
// (assets/sprites/icons/*.png), and the first-time cards' icons of the hazards from
// assets/prefabs/icon-models; the output is committed.
//   build/release/heisthold_icons [ASSETS_DIR]
#include "flow/GameSetup.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kIcon = 128;       // pixels of the written icon
constexpr int kSuper = 4;        // drawn this many times larger, then averaged down
constexpr float kYaw = 150.0f;   // degrees: the model faces the camera, turned to show a side
constexpr float kPitch = 24.0f;  // degrees: looked at from a little above
constexpr float kFov = 20.0f;    // a long lens, so the shape is hardly distorted
constexpr float kMargin = 1.08f; // room around the model, as a share of its larger side

// Crops the drawn picture to a square around what is not transparent (plus a margin) and
// box-filters it down to the icon, in premultiplied colour so transparent pixels do not darken
// the edges.
std::vector<uint8_t> CropAndShrink(const std::vector<uint8_t>& big, int bw) {
    int x0 = bw, y0 = bw, x1 = -1, y1 = -1;
    for (int y = 0; y < bw; ++y)
        for (int x = 0; x < bw; ++x)
            if (big[static_cast<size_t>((y * bw + x) * 4 + 3)] > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    std::vector<uint8_t> out(static_cast<size_t>(kIcon * kIcon * 4), 0);
    if (x1 < 0)
        return out;
    float side = std::max(x1 - x0 + 1, y1 - y0 + 1) * kMargin;
    float cx = (x0 + x1 + 1) * 0.5f, cy = (y0 + y1 + 1) * 0.5f;
    float step = side / kIcon;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            double r = 0, g = 0, b = 0, a = 0, n = 0;
            int sx0 = static_cast<int>(std::floor(cx - side * 0.5f + x * step));
            int sy0 = static_cast<int>(std::floor(cy - side * 0.5f + y * step));
            int sx1 = static_cast<int>(std::floor(cx - side * 0.5f + (x + 1) * step));
            int sy1 = static_cast<int>(std::floor(cy - side * 0.5f + (y + 1) * step));
            for (int j = sy0; j < std::max(sy1, sy0 + 1); ++j)
                for (int i = sx0; i < std::max(sx1, sx0 + 1); ++i) {
                    n += 1;
                    if (i < 0 || j < 0 || i >= bw || j >= bw)
                        continue;
                    size_t p = static_cast<size_t>((j * bw + i) * 4);
                    double pa = big[p + 3] / 255.0;
                    r += big[p] * pa;
                    g += big[p + 1] * pa;
                    b += big[p + 2] * pa;
                    a += pa;
                }
            size_t q = static_cast<size_t>((y * kIcon + x) * 4);
            out[q + 3] = static_cast<uint8_t>(std::lround(a / n * 255));
            if (a > 0) {
                out[q] = static_cast<uint8_t>(std::lround(r / a));
                out[q + 1] = static_cast<uint8_t>(std::lround(g / a));
                out[q + 2] = static_cast<uint8_t>(std::lround(b / a));
            }
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : HH_DEFAULT_ASSETS;
    GameSetup::RegisterAllTypes();
    hh::AssetDatabase db(assets);
    hh::Result<hh::ProjectSettings> project = db.LoadProject();
    if (!project) {
        std::fprintf(stderr, "%s\n", project.error().c_str());
        return 1;
    }
    hh::ProjectSettings settings = *project;
    hh::AssetDatabase::SetCurrent(&db);

    const int size = kIcon * kSuper;
    hh::Window::Config config;
    config.width = size;
    config.height = size;
    config.hidden = true;
    config.vsync = false;
    auto window = hh::Window::Open(config);
    if (!window) {
        std::fprintf(stderr, "cannot open a GL context: %s\n", window.error().c_str());
        return 1;
    }
    auto renderer = hh::GlRenderer::Create();
    // Multisampled, not filtered: an icon's see-through edge needs the samples' coverage.
    auto target = hh::OffscreenTarget::Create(size, size, hh::OffscreenTarget::kIconSamples);
    if (!renderer || !target) {
        std::fprintf(stderr, "%s\n", !renderer ? renderer.error().c_str() : target.error().c_str());
        return 1;
    }
    (*renderer)->clearColor = {0, 0, 0, 0};
    (*renderer)->shadows = false; // a lone model on nothing: no ground to catch a shadow
    (*renderer)->edgeFilter = false;

    int written = 0;
    // (model template, icon sprite) pairs: every furniture record's, then the first-time cards'.
    std::vector<std::pair<std::string, std::string>> jobs;
    std::vector<std::filesystem::path> records;
    for (const auto& e : std::filesystem::directory_iterator(assets + "/furniture"))
        if (e.path().extension() == ".json")
            records.push_back(e.path());
    std::sort(records.begin(), records.end());
    for (const std::filesystem::path& file : records) {
        std::optional<hh::Json> record =
            hh::AssetDatabase::ReadJson(file.string(), file.filename().string(), db.errors());
        if (!record || !record->contains("icon") || !record->contains("m_model"))
            continue;
        jobs.emplace_back((*record)["m_model"].value("prefab", ""), (*record)["icon"].value("sprite", ""));
    }
    for (const char* card : {"stun-gun", "camera", "drum", "door", "wrecker"})
        jobs.emplace_back(std::string("icon-models/") + card, std::string("icons/") + card);
    for (const auto& [model, icon] : jobs) {
        std::string problem;
        const hh::Template* t = db.LoadTemplate(model, &problem);
        if (!t || icon.empty()) {
            std::fprintf(stderr, "%s: %s\n", model.c_str(), problem.c_str());
            return 1;
        }

        hh::World world(hh::World::Config{1, &settings});
        world.AddModule<hh::RenderSystem>();
        hh::UiSystem::Of(world).SetScreenSize({static_cast<float>(size), static_cast<float>(size)});
        hh::GameObject* go = hh::InstantiateTemplate(world, *t);
        go->transform().SetRotation(hh::Quaternion::Euler({0, kYaw, 0}));

        hh::Aabb box;
        bool any = false;
        for (hh::Renderer* r : go->GetComponentsInChildren<hh::Renderer>()) {
            hh::Aabb b = r->bounds();
            box = any ? hh::Aabb::FromMinMax(hh::Vector3::Min(box.min(), b.min()),
                                             hh::Vector3::Max(box.max(), b.max()))
                      : b;
            any = true;
        }
        if (!any) {
            std::fprintf(stderr, "%s: the model draws nothing\n", model.c_str());
            return 1;
        }
        hh::GameObject* camObject = world.CreateGameObject("Camera");
        camObject->set_tag("MainCamera");
        hh::Camera* cam = camObject->AddComponent<hh::Camera>();
        cam->fieldOfView = kFov;
        hh::Quaternion look = hh::Quaternion::Euler({kPitch, 0, 0});
        float radius = box.size().magnitude() * 0.5f * kMargin;
        float distance = radius / std::tan(kFov * 0.5f * hh::Mathf::Deg2Rad);
        camObject->transform().SetPositionAndRotation(box.center - look * hh::Vector3::forward() * distance,
                                                      look);
        cam->nearClipPlane = std::max(0.05f, distance - radius * 2);
        cam->farClipPlane = distance + radius * 2;

        world.Tick(1.0f / 60.0f);
        (*target)->Bind();
        const hh::RenderSystem* rs = world.GetModule<hh::RenderSystem>();
        (*renderer)->Draw(world, rs->drawList(), {static_cast<float>(size), static_cast<float>(size)});
        std::vector<uint8_t> pixels = CropAndShrink((*target)->ReadPixels(), size);
        hh::OffscreenTarget::Unbind();
        std::string out = assets + "/sprites/" + icon + ".png";
        if (hh::Status s = hh::OffscreenTarget::WritePng(out, kIcon, kIcon, pixels); !s) {
            std::fprintf(stderr, "%s\n", s.error().c_str());
            return 1;
        }
        std::printf("wrote %s from %s\n", out.c_str(), model.c_str());
        ++written;
    }
    hh::AssetDatabase::SetCurrent(nullptr);
    return written > 0 ? 0 : 1;
}
