#pragma once

// Small value types of the designer's assets. They carry plain numbers so that the configuration stays free of
// the engine; the presentation code converts them to its own vector and colour types.

namespace Tessel::Aeonfold::Configs {

struct Vector2Value {
    float X = 0;
    float Y = 0;

    friend bool operator==(const Vector2Value&, const Vector2Value&) = default;
};

// Components from 0 to 1. Written in the assets as "#RRGGBB" or "#RRGGBBAA".
struct ColorValue {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    friend bool operator==(const ColorValue&, const ColorValue&) = default;
};

} // namespace Tessel::Aeonfold::Configs
