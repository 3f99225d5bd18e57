#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"

namespace Aeon {

// Creates components by the type names that scene and prefab files use.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T> static void Register(const std::string& name) {
        Add(name, typeid(T), [] {
            auto c = std::make_unique<T>();
            c->SetWantsFrameCalls(HasFrameCalls<T>());
            c->SetWantsFixedCalls(HasFixedCalls<T>());
            return c;
        });
    }
    static void Add(const std::string& name, std::type_index type, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    // The registered name of a component's class, or "" when it was never registered.
    static std::string NameOf(const Component& component);

private:
    struct Entry {
        std::type_index type;
        Factory factory;
    };
    static std::map<std::string, Entry>& Entries();
};

} // namespace Aeon
