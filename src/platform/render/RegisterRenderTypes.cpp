/*
 * Tells the reflection layer how data spells the rendering types, and the asset database which
 * folder, suffix and loader belong to models, textures and materials. Enums map names to numbers;
 * structs and components map keys to members, so a key can stay fixed in data while its member has
 * another name. Nothing is returned: the effect lies in what the two registries know afterwards.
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

void RegisterRenderTypes() {
    ReflectEnum<PrimitiveType>("PrimitiveType", {{"None", 0},
                                                 {"Cube", 1},
                                                 {"Sphere", 2},
                                                 {"Capsule", 3},
                                                 {"Cylinder", 4},
                                                 {"Plane", 5},
                                                 {"Quad", 6},
                                                 {"Cone", 7}});
    // The numbers have to match the enumerators: ParticleShape::Type declares Sphere, then Cone,
    // so they are 0 and 1. Swapping them in the enum alone would make "Cone" load as a sphere.
    ReflectEnum<ParticleShape::Type>("ParticleShapeType", {{"Sphere", 0}, {"Cone", 1}});
    ReflectEnum<ParticleSystem::SimulationSpace>("SimulationSpace", {{"Local", 0}, {"World", 1}});

    // The key "texture" fills mainTexture; changing the key would break material files that use
    // it.
    Reflect<Material>("Material")
        .Field("color", &Material::color)
        .Field("texture", &Material::mainTexture)
        .Field("transparent", &Material::transparent)
        .Field("unlit", &Material::unlit)
        .Field("doubleSided", &Material::doubleSided)
        .Field("renderQueue", &Material::renderQueue);

    Reflect<MeshFilter>("MeshFilter")
        .Field("primitive", &MeshFilter::primitive)
        .Field("model", &MeshFilter::model);
    // castShadows is only a request: RenderSystem::Collect still refuses a shadow for a
    // transparent or unlit material.
    Reflect<MeshRenderer>("MeshRenderer")
        .Field("sharedMaterial", &Renderer::sharedMaterial)
        .Field("materials", &Renderer::materials)
        .Field("castShadows", &Renderer::castShadows);
    // castShadows is not bound here; RenderSystem::Collect gives shadows to meshes only, so it
    // would have no effect on a line.
    Reflect<LineRenderer>("LineRenderer")
        .Field("sharedMaterial", &Renderer::sharedMaterial)
        .Field("materials", &Renderer::materials)
        .Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);

    Reflect<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .RangedField("count", &ParticleBurst::count, 0, 10000);
    Reflect<ParticleShape>("ParticleShape")
        .Field("type", &ParticleShape::type)
        .Field("radius", &ParticleShape::radius)
        .Field("angle", &ParticleShape::angle);
    // The MinMaxFloat and MinMaxColor members decode through the codecs declared in
    // ParticleSystem.h: 5 stands for the range 5 to 5, while [2, 4] gives each particle its own
    // draw between 2 and 4.
    Reflect<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .RangedField("rateOverTime", &ParticleSystem::rateOverTime, 0, 10000)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .RangedField("maxParticles", &ParticleSystem::maxParticles, 0, 10000)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("material", &ParticleSystem::material);

    // The first argument is the kind's name, the same string that Texture::Load writes into the
    // asset's kind.
    AssetDatabase::RegisterKind("model", "models", ".model.json", MeshModel::Load);
    AssetDatabase::RegisterKind("texture", "textures", ".png", Texture::Load);
    AssetDatabase::RegisterKind("material", "materials", ".material.json", Material::Load);
}

} // namespace hh
