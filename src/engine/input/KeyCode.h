#pragma once

namespace Aeon {

// The keys the game reads. A phone's back button arrives as Escape.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    Count
};

} // namespace Aeon
