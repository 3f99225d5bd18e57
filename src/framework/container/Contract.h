#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Common {

template <typename T = void> class Contract;

// The public face of a manager, module or window: a plain object of observable values and commands. `Contract<>`
// is the common base; every concrete contract X derives from `Contract<X>`.
template <> class Contract<void> {
public:
    Contract() = default;
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;
    virtual ~Contract() = default;

    // The owner: the scene object of the component that asked for it, or any object passed to Get.
    const void* Target = nullptr;
    // Tells apart several contracts of one class on one owner; the game always uses "".
    std::string Identifier;

    // Runs once right after creation, before the instance is listed.
    virtual void Initialize() {}
    virtual void Dispose() {}

    // Empties every contract list (tests start each case from a clean process state).
    static void ResetAllForTests() {
        for (auto& reset : Resetters())
            reset();
    }

protected:
    static std::vector<std::function<void()>>& Resetters() {
        static std::vector<std::function<void()>> resetters;
        return resetters;
    }
};

template <typename T> class Contract : public Contract<void> {
public:
    // The live instances of T, in creation order. Holding them here is what keeps a contract alive.
    static std::vector<std::shared_ptr<T>>& Contracts() {
        static std::vector<std::shared_ptr<T>>* list = [] {
            static std::vector<std::shared_ptr<T>> storage;
            Resetters().push_back([] { storage.clear(); });
            return &storage;
        }();
        return *list;
    }

    static std::shared_ptr<T> Get(const Aeon::Component* component, const std::string& identifier) {
        if (!component) throw Aeon::ArgumentNullException("component");
        return Get(component->GameObjectPtr(), identifier);
    }
    static std::shared_ptr<T> Get(const Aeon::SceneObject* sceneObject, const std::string& identifier) {
        if (!sceneObject) throw Aeon::ArgumentNullException("sceneObject");
        return GetForObject(static_cast<const void*>(sceneObject), identifier);
    }
    // Returns the existing instance for (obj, identifier) or creates one: Target and Identifier are set and
    // Initialize() runs before the instance is listed, so inside Initialize() a lookup does not find it yet.
    static std::shared_ptr<T> GetForObject(const void* obj, const std::string& identifier) {
        if (!obj) throw Aeon::ArgumentNullException("obj");
        if (auto found = TryGet(obj, identifier)) return found;
        auto created = std::make_shared<T>();
        created->Target = obj;
        created->Identifier = identifier;
        created->Initialize();
        Contracts().push_back(created);
        return created;
    }
    static std::shared_ptr<T> TryGet(const void* obj, const std::string& identifier) {
        if (!obj) throw Aeon::ArgumentNullException("obj");
        for (auto& c : Contracts()) {
            if (c->Target == obj && c->Identifier == identifier) return c;
        }
        return nullptr;
    }

    // The contract of class TSub that belongs to the same owner (nested contracts that group commands).
    template <typename TSub> std::shared_ptr<TSub> GetSub(const std::string& identifier) {
        return Contract<TSub>::GetForObject(Target, identifier);
    }

    // Leaves the list; a later Get for the same owner and identifier creates a fresh instance.
    void Dispose() override {
        auto& list = Contracts();
        std::shared_ptr<T> keepAlive;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                keepAlive = std::move(*it);
                list.erase(it);
                break;
            }
        }
        Contract<void>::Dispose();
    }
};

} // namespace Orvane::Common
