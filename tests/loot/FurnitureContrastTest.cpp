// Every piece of furniture stands out from every ground it can be put down on: a white fridge
// must not vanish on snow, nor a wooden bed on clay.
#include "platform/data/LoadErrors.h"
#include "platform/gl/StbApi.h"
#include "platform/render/MeshModel.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

struct Lab {
    double l = 0, a = 0, b = 0;
};

// CIELAB from sRGB (D65): distances in it follow how different two colours look.
Lab ToLab(Rgb c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    double r = lin(c.r), g = lin(c.g), b = lin(c.b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(Rgb p, Rgb q) {
    Lab a = ToLab(p), b = ToLab(q);
    return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

// The colour that covers most of a model's surface: what the eye takes the piece to be.
Rgb MainColour(const hh::Mesh& mesh) {
    std::map<std::tuple<int, int, int>, double> area;
    const auto& v = mesh.vertices();
    const auto& c = mesh.colors();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        hh::Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        hh::Color col = c[t[i]];
        auto key = std::make_tuple(static_cast<int>(std::lround(col.r * 255)),
                                   static_cast<int>(std::lround(col.g * 255)),
                                   static_cast<int>(std::lround(col.b * 255)));
        area[key] += 0.5 * hh::Vector3::Cross(b - a, d - a).magnitude();
    }
    auto best = area.begin();
    for (auto it = area.begin(); it != area.end(); ++it)
        if (it->second > best->second)
            best = it;
    auto [r, g, b] = best->first;
    return {r / 255.0, g / 255.0, b / 255.0};
}

// A ground as it is drawn, on average: its colour times the mean of its detail texture.
Rgb GroundColour(const std::string& assets, const nlohmann::json& material) {
    Rgb c{material["color"][0].get<double>(), material["color"][1].get<double>(),
          material["color"][2].get<double>()};
    if (!material.contains("texture"))
        return c;
    const std::string png =
        assets + "/textures/" + material["texture"]["texture"].get<std::string>() + ".png";
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    EXPECT_NE(px, nullptr) << png;
    if (!px)
        return c;
    Rgb sum;
    for (int i = 0; i < w * h; ++i) {
        sum.r += px[i * 3];
        sum.g += px[i * 3 + 1];
        sum.b += px[i * 3 + 2];
    }
    stbi_image_free(px);
    double k = 1.0 / (255.0 * w * h);
    return {c.r * sum.r * k, c.g * sum.g * k, c.b * sum.b * k};
}

// Why 15: two colours 2.3 apart are just told apart side by side; the grounds' own detail and
// the sun's shading move a ground's colour by about 5 either way, and a piece seen at a glance
// on a phone must stand clear of that by as much again.
constexpr double kMinDistance = 15.0;

TEST(FurnitureContrast, EveryFurnitureColourStandsApartFromEveryGround) {
    const std::string assets = HH_ASSETS_DIR;
    std::map<std::string, Rgb> grounds;
    for (const auto& e : std::filesystem::directory_iterator(assets + "/materials/ground")) {
        const std::string name = e.path().filename().string();
        if (name.find("-verge") != std::string::npos)
            continue; // beyond the world's edge: nothing is ever put down there
        grounds[name] = GroundColour(assets, nlohmann::json::parse(std::ifstream(e.path())));
    }
    ASSERT_GE(grounds.size(), 10u);
    int models = 0;
    for (const auto& e : std::filesystem::directory_iterator(assets + "/models/furniture")) {
        hh::LoadErrors errors;
        auto model = hh::MeshModel::FromJson(nlohmann::json::parse(std::ifstream(e.path())),
                                             e.path().string(), errors);
        ASSERT_TRUE(model && model->mesh) << e.path();
        Rgb main = MainColour(*model->mesh);
        for (const auto& [ground, colour] : grounds)
            EXPECT_GE(DeltaE(main, colour), kMinDistance)
                << e.path().filename().string() << " on " << ground << ": its main colour (" << main.r << ", "
                << main.g << ", " << main.b << ") is too close to the ground's";
        ++models;
    }
    EXPECT_GE(models, 14);
}

// The measure itself: the pairs the test exists for fail, clearly different ones pass.
TEST(FurnitureContrast, DistanceTellsNearColoursFromFarOnes) {
    EXPECT_LT(DeltaE({0.87, 0.90, 0.92}, {0.84, 0.88, 0.94}), kMinDistance); // white fridge on snow
    EXPECT_LT(DeltaE({0.54, 0.35, 0.24}, {0.65, 0.41, 0.29}), kMinDistance); // wooden bed on clay
    EXPECT_GT(DeltaE({0.72, 0.28, 0.23}, {0.36, 0.62, 0.30}), 50.0);         // red armchair on grass
    EXPECT_NEAR(DeltaE({1, 1, 1}, {0, 0, 0}), 100.0, 0.5);
}

} // namespace
