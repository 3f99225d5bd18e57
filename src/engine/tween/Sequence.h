#pragma once
#include <functional>

#include "engine/tween/Tweener.h"

namespace Aeon::Tween {

// Tweens and callbacks laid out on one timeline and played as one tween. A tween put into a sequence stops
// running on its own: it plays when the sequence reaches it, takes its start value then, and lives and dies with
// the sequence. Endless loops inside a sequence play once. The sequence's own ease defaults to Linear.
class Sequence : public Tweener {
public:
    Sequence() = default;

    // After everything already in the sequence.
    Sequence& Append(Tweener tween);
    // At the same time as the last appended (or joined) tween.
    Sequence& Join(Tweener tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tweener tween);
    Sequence& Prepend(Tweener tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float seconds, std::function<void()> fn);

    // Seconds from the first item to the end of the last.
    float Length() const;

private:
    friend class Tweens;
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation) : Tweener(manager, index, generation) {}
    void Add(double at, Tweener tween);
    void Shift(double seconds);
};

} // namespace Aeon::Tween
