#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/data/Asset.h"
#include "platform/data/FieldCodec.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <vector>

namespace hh {

// A value drawn uniformly between two ends for each particle; data writes a number for a
// constant or [min, max].
struct MinMaxFloat {
    // Implicit so that a constant can be written where a range is taken.
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Sample(RandomSource& r) const { return Mathf::LerpUnclamped(min, max, r.value()); }
};

// A colour drawn between two for each particle; data writes one colour or a list of two.
struct MinMaxColor {
    Color a = Color::white(), b = Color::white();
    MinMaxColor() = default;
    MinMaxColor(Color c) : a(c), b(c) {}
    MinMaxColor(Color lo, Color hi) : a(lo), b(hi) {}
    Color Sample(RandomSource& r) const { return Color::Lerp(a, b, r.value()); }
};

struct ParticleBurst {
    float time = 0; // seconds into each cycle
    int count = 10;
};

// Where particles start and which way they fly, in the emitter's frame.
struct ParticleShape {
    enum class Type { Sphere, Cone };
    Type type = Type::Cone;
    float radius = 1.0f; // metres: the sphere's, or the cone's base disc in the xy plane
    float angle = 25.0f; // degrees off +z at the disc's rim (cone only)
};

struct Particle {
    Vector3 position; // metres, in the simulation space
    Vector3 velocity; // metres per second, in the simulation space
    Color color;
    float size = 1;     // metres
    float age = 0;      // seconds since emission
    float lifetime = 1; // seconds
};

// CPU particles, simulated in Update by the world's frame time and drawn by the window.
// Each system draws from its own random source, seeded once from the world's (or from
// `randomSeed`), so the same world seed gives the same particles and the effect takes a single
// number from the game's sequence.
class ParticleSystem final : public Behaviour {
public:
    enum class SimulationSpace { Local, World };

    const char* TypeName() const override { return "ParticleSystem"; }

    float duration = 5.0f; // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true; // starts whenever the object becomes active
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxColor startColor;
    float gravity = 0.0f;       // multiple of 9.81 m/s² pulling down in world space
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool fadeOut = true;       // alpha falls to zero over each particle's life
    float endSizeScale = 1.0f; // size at the end of a life, times the start size
    uint32_t randomSeed = 0;   // 0: take one from the world's random source on Awake
    AssetRef<Material> material;

    // Starts emitting from the beginning of a cycle; does nothing while already playing.
    void Play();
    // Stops emitting; live particles fade out by age unless `clear` removes them at once.
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `dt` seconds (what Update does with the frame time).
    void Simulate(float dt);

    // Playing: emitting, or a finished non-looping cycle whose particles still live.
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(m_time); }
    Vector3 WorldPosition(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne(float age);

    std::vector<Particle> m_particles;
    RandomSource m_random;
    double m_time = 0;
    double m_rateCarry = 0; // fraction of a particle owed by the rate
    size_t m_burstsFired = 0;
    std::vector<size_t> m_burstOrder;
    bool m_playing = false;
    bool m_emitting = false;
};

template <> struct Codec<MinMaxFloat> {
    static constexpr const char* name = "number or [min, max]";
    static bool Decode(const Json& v, MinMaxFloat& out, DecodeContext& ctx, const std::string& p);
};
template <> struct NumberParts<MinMaxFloat> {
    static constexpr bool numeric = true;
    template <class F> static bool All(const MinMaxFloat& v, F&& f) { return f(v.min) && f(v.max); }
};
template <> struct Codec<MinMaxColor> {
    static constexpr const char* name = "colour or [colour, colour]";
    static bool Decode(const Json& v, MinMaxColor& out, DecodeContext& ctx, const std::string& p);
};

} // namespace hh
