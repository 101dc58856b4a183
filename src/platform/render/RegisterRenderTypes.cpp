/*
 * Ties the names used in data to the C++ members of the render types, then names the loaders of
 * their assets. Enums come first, then Material, the mesh and line components, and the particle
 * types, with ParticleBurst and ParticleShape ahead of the ParticleSystem that holds them. Numeric
 * fields carry a lowest and a highest value beside the member pointer; the other fields go in
 * without one. The closing calls give each asset kind its folder, file ending and load function.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"

namespace hh {

// Metres across the world (as far as a transform may place an object) and seconds of an effect.
constexpr double kMaxDistance = 100000;
// One hour, the upper bound shared by burst times, system duration and particle lifetime, so a
// burst can be placed anywhere within the longest effect.
constexpr double kMaxSeconds = 3600;

void RegisterRenderTypes() {
    // The numbers are written by hand, not taken from the enumerators, so a change to
    // PrimitiveType's values has to be repeated here.
    ReflectEnum<PrimitiveType>("PrimitiveType", {{"None", 0},
                                                 {"Cube", 1},
                                                 {"Sphere", 2},
                                                 {"Capsule", 3},
                                                 {"Cylinder", 4},
                                                 {"Plane", 5},
                                                 {"Quad", 6},
                                                 {"Cone", 7}});
    ReflectEnum<ParticleShape::Type>("ParticleShapeType", {{"Sphere", 0}, {"Cone", 1}});
    ReflectEnum<ParticleSystem::SimulationSpace>("SimulationSpace", {{"Local", 0}, {"World", 1}});

    // The data name can differ from the member: "texture" fills mainTexture. Renaming the member
    // leaves data files alone, renaming the string does not.
    Reflect<Material>("Material")
        .Field("color", &Material::color)
        .Field("texture", &Material::mainTexture)
        .Field("transparent", &Material::transparent)
        .Field("unlit", &Material::unlit)
        .Field("doubleSided", &Material::doubleSided)
        .RangedField("renderQueue", &Material::renderQueue, -1, 5000)
        .RangedField("worldTiling", &Material::worldTiling, 0.0f, 1000.0f)
        .Field("flatColor", &Material::flatColor);

    Reflect<MeshFilter>("MeshFilter")
        .Field("primitive", &MeshFilter::primitive)
        .Field("model", &MeshFilter::model);
    // These three fields live in the Renderer base but are listed per component, so a new base
    // field has to be added here and, where it applies, under LineRenderer too.
    Reflect<MeshRenderer>("MeshRenderer")
        .Field("sharedMaterial", &Renderer::sharedMaterial)
        .Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows);
    // Positions may lie on either side of the origin, so their range runs from -100000 to 100000,
    // while widths start at 0. castShadows is not listed, as only meshes throw shadows.
    Reflect<LineRenderer>("LineRenderer")
        .Field("sharedMaterial", &Renderer::sharedMaterial)
        .Field("materials", &Renderer::materials)
        .RangedField("positions", &LineRenderer::positions, -kMaxDistance, kMaxDistance)
        .RangedField("startWidth", &LineRenderer::startWidth, 0, 100)
        .RangedField("endWidth", &LineRenderer::endWidth, 0, 100)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);

    Reflect<ParticleBurst>("ParticleBurst")
        .RangedField("time", &ParticleBurst::time, 0, kMaxSeconds)
        .RangedField("count", &ParticleBurst::count, 0, 10000);
    Reflect<ParticleShape>("ParticleShape")
        .Field("type", &ParticleShape::type)
        .RangedField("radius", &ParticleShape::radius, 0, 500)
        .RangedField("angle", &ParticleShape::angle, 0, 180);
    // startSpeed and gravity accept negative values, unlike the other ranged fields here. The top
    // of randomSeed, 4294967295, is 2^32 - 1, the largest 32-bit unsigned number.
    Reflect<ParticleSystem>("ParticleSystem")
        .RangedField("duration", &ParticleSystem::duration, 0, kMaxSeconds)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .RangedField("startLifetime", &ParticleSystem::startLifetime, 0, kMaxSeconds)
        .RangedField("startSpeed", &ParticleSystem::startSpeed, -1000, 1000)
        .RangedField("startSize", &ParticleSystem::startSize, 0, 100)
        .Field("startColor", &ParticleSystem::startColor)
        .RangedField("gravity", &ParticleSystem::gravity, -100, 100)
        .RangedField("rateOverTime", &ParticleSystem::rateOverTime, 0, 10000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .RangedField("maxParticles", &ParticleSystem::maxParticles, 0, 10000)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .RangedField("endSizeScale", &ParticleSystem::endSizeScale, 0, 100)
        .RangedField("randomSeed", &ParticleSystem::randomSeed, 0, 4294967295)
        .Field("material", &ParticleSystem::material);

    AssetDatabase::RegisterKind("model", "models", ".model.json", MeshModel::Load);
    // The kind string matches the "texture" that Texture::Load writes into its asset; change both
    // together.
    AssetDatabase::RegisterKind("texture", "textures", ".png", Texture::Load);
    AssetDatabase::RegisterKind("material", "materials", ".material.json", Material::Load);
}

} // namespace hh
