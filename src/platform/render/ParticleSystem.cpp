#include "platform/render/ParticleSystem.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>

namespace hh {

namespace {
constexpr float kGravity = 9.81f; // m/s²
// Fixed frame steps add up to a hair under a whole lifetime; a particle this close is gone.
constexpr float kDeathSlack = 1e-5f;
// The shortest cycle, so a zero duration cannot spin the emission loop.
constexpr double kMinCycle = 0.01;
} // namespace

void ParticleSystem::Awake() {
    m_random.Seed(randomSeed != 0 ? randomSeed : world().DeriveSeed());
    m_burstOrder.reserve(bursts.size());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(world().time().deltaTime);
}

void ParticleSystem::Play() {
    if (m_playing)
        return;
    m_playing = true;
    m_emitting = true;
    m_time = 0;
    m_rateCarry = 0;
    m_burstsFired = 0;
    m_burstOrder.resize(bursts.size());
    // Bursts in time order, ties in list order; an insertion sort of a handful needs no buffer,
    // where std::stable_sort would take one from the heap on every play.
    for (size_t i = 0; i < bursts.size(); ++i) {
        size_t j = i;
        for (; j > 0 && bursts[m_burstOrder[j - 1]].time > bursts[i].time; --j)
            m_burstOrder[j] = m_burstOrder[j - 1];
        m_burstOrder[j] = i;
    }
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    m_emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne(0.0f);
}

void ParticleSystem::EmitOne(float age) {
    if (particleCount() >= maxParticles)
        return;
    if (m_particles.capacity() == 0)
        m_particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    // Always the same draws per particle, so one setting never shifts another's randomness.
    Particle p;
    p.lifetime = std::max(startLifetime.Sample(m_random), 0.0f);
    float speed = startSpeed.Sample(m_random);
    p.size = startSize.Sample(m_random);
    p.color = startColor.Sample(m_random);
    float u1 = m_random.value(), u2 = m_random.value(), u3 = m_random.value();
    Vector3 pos, dir;
    if (shape.type == ParticleShape::Type::Sphere) {
        float z = 2.0f * u1 - 1.0f, phi = 2.0f * Mathf::PI * u2;
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {s * std::cos(phi), s * std::sin(phi), z};
        pos = dir * (shape.radius * std::cbrt(u3));
    } else {
        // Uniform over the base disc; the further out, the more the direction leans outwards.
        float rr = std::sqrt(u1), theta = 2.0f * Mathf::PI * u2;
        pos = {shape.radius * rr * std::cos(theta), shape.radius * rr * std::sin(theta), 0};
        float tilt = shape.angle * Mathf::Deg2Rad * (shape.radius > 0 ? rr : u3);
        dir = {std::sin(tilt) * std::cos(theta), std::sin(tilt) * std::sin(theta), std::cos(tilt)};
    }
    Vector3 velocity = dir * speed;
    if (simulationSpace == SimulationSpace::World) {
        Quaternion r = transform().rotation();
        pos = transform().position() + r * pos;
        velocity = r * velocity;
    }
    if (age >= p.lifetime - kDeathSlack)
        return;
    p.age = age;
    p.position = pos + velocity * age;
    p.velocity = velocity;
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0)
        return;
    Vector3 g{0, -kGravity * gravity, 0};
    if (simulationSpace == SimulationSpace::Local)
        g = transform().InverseTransformDirection(g);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime - kDeathSlack; }),
                      m_particles.end());

    double cycle = std::max(static_cast<double>(duration), kMinCycle);
    double left = dt;
    // The frame may cross the end of a cycle: emit up to it, wrap (or stop), then go on.
    while (m_emitting && left > 0) {
        double span = std::min(left, cycle - m_time);
        double start = m_time, end = m_time + span;
        bool cycleEnds = end >= cycle - 1e-9;
        // Particles born at cycle time `at` have lived until the end of the frame.
        auto ageAt = [&](double at) { return static_cast<float>(end - at + (left - span)); };
        while (m_burstsFired < m_burstOrder.size()) {
            const ParticleBurst& b = bursts[m_burstOrder[m_burstsFired]];
            if (b.time >= end && !(cycleEnds && b.time <= cycle))
                break;
            for (int i = 0; i < b.count; ++i)
                EmitOne(ageAt(std::max(static_cast<double>(b.time), start)));
            ++m_burstsFired;
        }
        if (rateOverTime > 0) {
            double before = m_rateCarry;
            m_rateCarry += static_cast<double>(rateOverTime) * span;
            // The slack keeps exact sums (10/s for 1 s) from falling just short of a whole particle.
            int n = static_cast<int>(std::floor(m_rateCarry + 1e-6));
            for (int j = 1; j <= n; ++j)
                EmitOne(ageAt(std::clamp(start + (j - before) / rateOverTime, start, end)));
            m_rateCarry = std::max(m_rateCarry - n, 0.0);
        }
        m_time = end;
        left -= span;
        if (cycleEnds) {
            if (looping) {
                m_time = 0;
                m_burstsFired = 0;
            } else {
                m_emitting = false;
            }
        }
    }
    if (m_playing && !m_emitting && m_particles.empty())
        m_playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

bool Codec<MinMaxFloat>::Decode(const Json& v, MinMaxFloat& out, DecodeContext& ctx, const std::string& p) {
    float lo = 0, hi = 0;
    if (v.is_number()) {
        if (!DecodeFloat(v, lo, ctx, p))
            return false;
        out = MinMaxFloat(lo);
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        if (!DecodeFloat(v[0], lo, ctx, p + "/0") || !DecodeFloat(v[1], hi, ctx, p + "/1"))
            return false;
        out = MinMaxFloat(lo, hi);
        return true;
    }
    ctx.Error(p, std::string("expected a number or [min, max], got ") + JsonTypeName(v));
    return false;
}

bool Codec<MinMaxColor>::Decode(const Json& v, MinMaxColor& out, DecodeContext& ctx, const std::string& p) {
    // Two colours are a list of two colour values; anything else is read as one colour.
    if (v.is_array() && v.size() == 2 && (v[0].is_array() || v[0].is_string())) {
        Color a, b;
        bool ok = Codec<Color>::Decode(v[0], a, ctx, p + "/0");
        ok = Codec<Color>::Decode(v[1], b, ctx, p + "/1") && ok;
        if (ok)
            out = MinMaxColor(a, b);
        return ok;
    }
    Color c;
    if (!Codec<Color>::Decode(v, c, ctx, p))
        return false;
    out = MinMaxColor(c);
    return true;
}

} // namespace hh
