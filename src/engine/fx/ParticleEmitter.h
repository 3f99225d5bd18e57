#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/core/Math.h"

namespace Aeon::Fx {

// One live particle, in the emitter object's local space and world units.
struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0;
    float lifetime = 1;
    float startSize = 0.1f;
    float size = 0.1f;
    Color startColor{};
    Color color{};
};

// A burst of particles at a moment of each cycle of the main duration.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    void Fields(FieldBinder& f) {
        f("time", time);
        f("count", count);
    }
};

// A small particle effect: a cycle of `_duration` seconds (the main duration), repeated when looping, during
// which particles are emitted at `_emissionRate` a second and in bursts; each flies from the emitter in a cone
// around `_direction` at a start speed, falls with `_gravity`, grows or shrinks towards `_endSize` times its
// start size and fades towards `_endAlpha` times its start alpha, and dies after its lifetime. Start values are
// drawn from their ranges with the engine's one seeded generator, so a run with the same seed shows the same
// particles. Particles live in a fixed array of `_maxParticles`; emission beyond it is dropped.
//
// Fields: "_duration", "_looping", "_playOnAwake", "_startDelay", "_unscaledTime", "_maxParticles",
// "_emissionRate", "_bursts" ([{ "time", "count" }]), "_startLifetime", "_startSpeed", "_startSize" ([min, max]
// each), "_startColor", "_startColor2" (a start colour is picked between the two), "_direction" (degrees, 90 is
// up), "_spread" (degrees either side), "_radius" (particles start within it), "_gravity" ([x, y] units/s²),
// "_endSize", "_endAlpha", "_sprite" (the particle's picture, for the renderer).
class ParticleEmitter : public Component {
public:
    void Fields(FieldBinder& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Starts a fresh cycle (keeping live particles). Playing a playing emitter does nothing.
    void Play();
    // Stops emitting; live particles fly on and die out, unless `clear` removes them at once.
    void Stop(bool clear = false);
    // Removes every live particle (emission, if playing, goes on).
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing: started and not stopped; a cycle that ends without looping stops it once its particles are gone.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Some particle is alive.
    bool IsAlive() const { return _count > 0; }
    int ParticleCount() const { return _count; }
    std::span<const Particle> Particles() const { return {_particles.data(), static_cast<size_t>(_count)}; }

    // Seconds of one cycle: the main duration.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds > 0 ? seconds : 0.0f; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond > 0 ? perSecond : 0.0f; }
    // Seconds since the current cycle began (the start delay counts before it, negative).
    float Time() const { return _time; }
    const AssetPath& Sprite() const { return _sprite; }

private:
    void EnsureCapacity();
    void Spawn();
    float Random(Vec2 range);
    void Simulate(float dt);

    float _duration = 1;
    bool _looping = true;
    bool _playOnAwake = true;
    float _startDelay = 0;
    bool _unscaledTime = false;
    int _maxParticles = 100;
    float _emissionRate = 10;
    std::vector<ParticleBurst> _bursts;
    Vec2 _startLifetime{1, 1};
    Vec2 _startSpeed{1, 1};
    Vec2 _startSize{0.1f, 0.1f};
    Color _startColor{};
    Color _startColor2{};
    float _direction = 90;
    float _spread = 15;
    float _radius = 0;
    Vec2 _gravity{};
    float _endSize = 1;
    float _endAlpha = 1;
    AssetPath _sprite;

    std::vector<Particle> _particles;
    int _count = 0;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;
    float _emitDebt = 0;
    std::vector<int> _burstCycleFired; // per burst: the cycle in which it last fired
    int _cycle = 0;
    std::mt19937 _fallbackRandom{12345u};
};

} // namespace Aeon::Fx
