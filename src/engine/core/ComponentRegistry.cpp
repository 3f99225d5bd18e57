/*
 * Keeps one process-wide table from type name to class and factory, which Create searches by name
 * and NameOf searches by class.
 */
#include "engine/core/ComponentRegistry.h"

namespace Aeon {

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Entries() {
    // Built on first use, so registering works even during static initialisation.
    static std::map<std::string, Entry> entries;
    return entries;
}

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
    // Registering the same name again (a second runtime in one test process) just refreshes it.
    Entries().insert_or_assign(name, Entry{type, std::move(factory)});
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Entries().find(name);
    if (it == Entries().end()) return nullptr;
    return it->second.factory();
}

bool ComponentRegistry::Has(const std::string& name) {
    return Entries().count(name) != 0;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    // Gives the object's dynamic class, so a subclass does not match its base's entry.
    const std::type_index type = typeid(component);
    for (auto& [name, entry] : Entries()) {
        if (entry.type == type) return name;
    }
    return "";
}

} // namespace Aeon
