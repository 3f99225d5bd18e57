#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace Aeon::Skeletal {
class SkeletonAnimation;
}

namespace Aeon::Fx {

// What a skeleton plays while a bool parameter is true, and while it is false.
struct AnimatorBinding {
    std::string parameter;
    int track = 0;
    std::string whenTrue;
    bool loopWhenTrue = false;
    std::string whenFalse;
    bool loopWhenFalse = true;
    void Fields(FieldBinder& f) {
        f("parameter", parameter);
        f("track", track);
        f("whenTrue", whenTrue);
        f("loopWhenTrue", loopWhenTrue);
        f("whenFalse", whenFalse);
        f("loopWhenFalse", loopWhenFalse);
    }
};

// Named bool parameters of an object's animation ("died" of the bird, "available" of a building) with a
// notification on every change. With a skeleton and bindings set, each parameter switches the skeleton's
// animation: a binding's animation for true or false starts whenever the parameter takes that value (and once
// when enabled, for the value it holds then).
//
// Fields: "_parameters" (names, all false at start), "_skeleton" (ref to a SkeletonAnimation), "_bindings"
// ([{ "parameter", "track", "whenTrue", "loopWhenTrue", "whenFalse", "loopWhenFalse" }]).
class AnimatorParameters : public Component {
public:
    AnimatorParameters();

    void Fields(FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // An unknown name is added (false) on first use.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The parameter as an observable value: the current value at once, then every change.
    Rx::ReactiveProperty<bool>& Bool(std::string_view name);

    struct Change {
        std::string name;
        bool value;
    };
    // Every change of any parameter, after the parameter's own subscribers.
    Rx::ReactiveCommand<Change> Changed;

private:
    struct Parameter {
        std::string name;
        std::unique_ptr<Rx::ReactiveProperty<bool>> value;
    };
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    Parameter& Add(std::string_view name);
    void Play(const AnimatorBinding& binding, bool value);

    std::vector<std::string> _parameterNames;
    Skeletal::SkeletonAnimation* _skeleton = nullptr;
    std::vector<AnimatorBinding> _bindings;
    std::vector<Parameter> _parameters;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Aeon::Fx
