#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Aeon::Fx {
namespace {

constexpr float Pi = 3.14159265358979f;
// Emission counts are sums of float frame shares; a whole particle must not be lost to rounding.
constexpr float CountTolerance = 1e-3f;
// Likewise a cycle's end: frame deltas summed in floats land a hair short of it.
constexpr float CycleTolerance = 1e-5f;

} // namespace

void ParticleEmitter::Fields(FieldBinder& f) {
    f("_duration", _duration);
    f("_looping", _looping);
    f("_playOnAwake", _playOnAwake);
    f("_startDelay", _startDelay);
    f("_unscaledTime", _unscaledTime);
    f("_maxParticles", _maxParticles);
    f("_emissionRate", _emissionRate);
    f("_bursts", _bursts);
    f("_startLifetime", _startLifetime);
    f("_startSpeed", _startSpeed);
    f("_startSize", _startSize);
    f("_startColor", _startColor);
    f("_startColor2", _startColor2);
    f("_direction", _direction);
    f("_spread", _spread);
    f("_radius", _radius);
    f("_gravity", _gravity);
    f("_endSize", _endSize);
    f("_endAlpha", _endAlpha);
    f("_sprite", _sprite);
}

void ParticleEmitter::Awake() {
    EnsureCapacity();
}

void ParticleEmitter::OnEnable() {
    // An effect set to play on its own starts whenever its object is shown and it is not already playing.
    if (_playOnAwake && !_playing) Play();
}

void ParticleEmitter::EnsureCapacity() {
    const size_t capacity = static_cast<size_t>(std::max(0, _maxParticles));
    if (_particles.size() != capacity) {
        _particles.resize(capacity);
        _count = std::min(_count, static_cast<int>(capacity));
    }
    if (_burstCycleFired.size() != _bursts.size()) _burstCycleFired.assign(_bursts.size(), -1);
}

void ParticleEmitter::Play() {
    EnsureCapacity();
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = -std::max(0.0f, _startDelay);
    _cycle = 0;
    _emitDebt = 0;
    std::fill(_burstCycleFired.begin(), _burstCycleFired.end(), -1);
}

void ParticleEmitter::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleEmitter::Clear() {
    _count = 0;
}

void ParticleEmitter::Emit(int count) {
    EnsureCapacity();
    for (int i = 0; i < count && _count < static_cast<int>(_particles.size()); ++i)
        Spawn();
}

float ParticleEmitter::Random(Vec2 range) {
    Runtime* runtime = Runtime::Current();
    std::mt19937& gen = runtime ? runtime->Random() : _fallbackRandom;
    // A fixed mapping of the generator's output, so that a seed gives the same particles on every platform.
    const double unit = static_cast<double>(gen()) / 4294967296.0;
    return range.x + (range.y - range.x) * static_cast<float>(unit);
}

void ParticleEmitter::Spawn() {
    Particle& p = _particles[static_cast<size_t>(_count++)];
    const float angle = (_direction + Random({-_spread, _spread})) * Pi / 180.0f;
    const float speed = Random(_startSpeed);
    const float at = Random({0, 2 * Pi});
    const float r = _radius * std::sqrt(Random({0, 1}));
    p.position = {r * std::cos(at), r * std::sin(at)};
    p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    p.age = 0;
    p.lifetime = std::max(0.001f, Random(_startLifetime));
    p.startSize = Random(_startSize);
    p.size = p.startSize;
    const float mix = Random({0, 1});
    p.startColor = {Lerp(_startColor.r, _startColor2.r, mix), Lerp(_startColor.g, _startColor2.g, mix),
                    Lerp(_startColor.b, _startColor2.b, mix), Lerp(_startColor.a, _startColor2.a, mix)};
    p.color = p.startColor;
}

void ParticleEmitter::Simulate(float dt) {
    for (int i = 0; i < _count;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = _particles[static_cast<size_t>(--_count)]; // the last one takes its place
            continue;
        }
        p.velocity = p.velocity + _gravity * dt;
        p.position = p.position + p.velocity * dt;
        const float f = p.age / p.lifetime;
        p.size = p.startSize * Lerp(1, _endSize, f);
        p.color = p.startColor;
        p.color.a = p.startColor.a * Lerp(1, _endAlpha, f);
        ++i;
    }
}

void ParticleEmitter::Update() {
    const float dt = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Simulate(dt);
    if (_emitting) {
        float from = std::max(0.0f, _time);
        _time += dt;
        while (_time >= 0) {
            // The part of this frame inside the current cycle emits at the rate, and the bursts it reaches fire.
            const float to = _duration > 0 ? std::min(_time, _duration) : _time;
            _emitDebt += _emissionRate * std::max(0.0f, to - from);
            for (size_t b = 0; b < _bursts.size(); ++b) {
                if (_burstCycleFired[b] != _cycle && _bursts[b].time <= to + 1e-6f) {
                    _burstCycleFired[b] = _cycle;
                    Emit(_bursts[b].count);
                }
            }
            if (_time + CycleTolerance < _duration) break;
            if (!_looping || _duration <= 0) {
                _emitting = false;
                break;
            }
            _time -= _duration;
            from = 0;
            ++_cycle;
        }
        const int whole = static_cast<int>(std::floor(_emitDebt + CountTolerance));
        if (whole > 0) {
            _emitDebt -= static_cast<float>(whole);
            Emit(whole);
        }
    }
    // A cycle that ended without looping stops the effect once its particles are gone.
    if (_playing && !_emitting && _count == 0) _playing = false;
}

} // namespace Aeon::Fx
