#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Observable.h"
#include "framework/container/Contract.h"

namespace Orvane::Common {

// Contracts by class. The owners register; everyone else resolves, at once or by waiting for the registration.
// A container only refers to contracts; it never disposes one.
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Registers under the contract's own run-time class.
    Aeon::Rx::Disposable Register(const std::shared_ptr<Contract<>>& contract) {
        if (!contract) throw Aeon::ArgumentNullException("contract");
        const Contract<>& object = *contract;
        return Register(contract, &typeid(object));
    }
    Aeon::Rx::Disposable Register(const std::shared_ptr<Contract<>>& contract, const std::type_info* type) {
        if (!type) throw Aeon::ArgumentNullException("type");
        auto local = std::make_shared<Aeon::Rx::Disposable>(RegisterLocal(contract, *type));
        return Aeon::Rx::Disposable([local] { local->Dispose(); });
    }
    // Fails, changing nothing, when the class is taken or this very contract is already held under any class.
    Aeon::Rx::Disposable RegisterLocal(const std::shared_ptr<Contract<>>& contract, const std::type_info& type) {
        if (!contract) throw Aeon::ArgumentNullException("contract");
        bool taken = _contracts.count(std::type_index(type)) != 0;
        for (auto& [key, held] : _contracts)
            taken = taken || held == contract;
        if (taken)
            throw Aeon::InvalidOperationException("Current type " + Aeon::FullTypeName(type) +
                                                  " of contract is exists in container");
        const std::type_index key(type);
        _contracts.emplace(key, contract);
        _newContract.OnNext(contract);
        return Aeon::Rx::Disposable([this, key] { Unregister(key); });
    }

    // Removes whatever is registered under the class at this moment; nothing is emitted.
    void Unregister(std::type_index type) { _contracts.erase(type); }
    template <typename T> void Unregister() { Unregister(std::type_index(typeid(T))); }

    // Exactly the class T (not a base class); null when absent. Never waits.
    template <typename T> std::shared_ptr<T> Resolve() const {
        auto it = _contracts.find(std::type_index(typeid(T)));
        if (it == _contracts.end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }

    // One value, then completion. Registered already: delivered during the subscription. Otherwise the first
    // contract registered later that is a T (or derives from T).
    template <typename T> Aeon::Rx::Observable<std::shared_ptr<T>> ResolveAsync() {
        return Aeon::Rx::Observable<std::shared_ptr<T>>([this](Aeon::Rx::Observer<std::shared_ptr<T>> o) {
            if (auto found = Resolve<T>()) {
                o.Next(found);
                o.Completed();
                return Aeon::Rx::Disposable();
            }
            struct State {
                bool done = false;
                Aeon::Rx::Disposable sub;
            };
            auto state = std::make_shared<State>();
            state->sub = _newContract.Subscribe([o, state](const std::shared_ptr<Contract<>>& c) {
                if (state->done) return;
                auto typed = std::dynamic_pointer_cast<T>(c);
                if (!typed) return;
                state->done = true;
                state->sub.Dispose();
                o.Next(typed);
                o.Completed();
            });
            return Aeon::Rx::Disposable([state] {
                state->done = true;
                state->sub.Dispose();
            });
        });
    }

    // Empties the container; nothing is emitted and waiting subscribers keep waiting.
    void Dispose() { _contracts.clear(); }
    size_t Count() const { return _contracts.size(); }

private:
    std::map<std::type_index, std::shared_ptr<Contract<>>> _contracts;
    Aeon::Rx::Subject<std::shared_ptr<Contract<>>> _newContract;
};

} // namespace Orvane::Common
