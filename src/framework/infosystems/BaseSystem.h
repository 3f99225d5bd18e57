#pragma once
#include <array>
#include <tuple>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveProperty.h"
#include "framework/infosystems/Infos.h"

namespace Orvane::Common::InfoSystems {

// Markers: a system class that implements one receives per-frame (or per-physics-step) calls with its lists.
struct ISystemWithUpdate {
    virtual ~ISystemWithUpdate() = default;
};
struct ISystemWithFixedUpdate {
    virtual ~ISystemWithFixedUpdate() = default;
};

namespace SystemImplementation {

template <typename... Ts> class BaseSystemCore;

// The system without info classes: set-up, the initialized flag and the frame calls.
template <> class BaseSystemCore<> : public Aeon::Component {
public:
    Aeon::Rx::CompositeDisposable LifetimeDisposables;

    Aeon::Rx::ReactiveProperty<bool>& Initialized() { return _initialized; }
    bool WithUpdate() const { return _withUpdate; }
    bool WithFixedUpdate() const { return _withFixedUpdate; }

    void Awake() override {
        _withUpdate = dynamic_cast<ISystemWithUpdate*>(this) != nullptr;
        _withFixedUpdate = dynamic_cast<ISystemWithFixedUpdate*>(this) != nullptr;
        CreationStep();
    }
    void OnEnable() override { EnablingStep(); }
    void OnDisable() override {
        OnSystemDisable();
        LifetimeDisposables.Clear();
    }
    void Update() override {
        if (_withUpdate && _initialized.Value()) FrameCall();
    }
    void FixedUpdate() override {
        if (_withFixedUpdate && _initialized.Value()) FixedFrameCall();
    }

protected:
    virtual void CreationStep() {}
    virtual void EnablingStep() {
        _initialized.SetValue(false);
        LifetimeDisposables.Add(RunSetup());
    }
    // Asynchronous set-up; until it finishes the system is not initialized.
    virtual Aeon::Async::Task OnSystemEnable() { co_return; }
    virtual void OnSystemDisable() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void FrameCall() { OnUpdate(); }
    virtual void FixedFrameCall() { OnFixedUpdate(); }

    Aeon::Rx::ReactiveProperty<bool> _initialized{false};
    bool _withUpdate = false;
    bool _withFixedUpdate = false;

private:
    Aeon::Async::Task RunSetup() {
        co_await OnSystemEnable();
        _initialized.SetValue(true);
    }
};

// Per info class: what a concrete system overrides for it.
template <typename T> class InfoHandler {
public:
    virtual ~InfoHandler() = default;
    virtual void OnInfoRegistered(T* /*info*/) {}
    virtual void OnInfoRemoved(T* /*info*/) {}
};

template <typename> using ListOf = InfoList;

// A system over up to five info classes. When enabled it is offered every registered info of its classes whose
// object is active (grouped by class, in list order), then every info that registers later and every one that
// leaves. Infos arriving before the set-up has finished are held back (the wait belongs to the info) and
// delivered afterwards. Each frame it gets the registry's own lists, one per class, in class order.
template <typename... Ts> class BaseSystemCore : public BaseSystemCore<>, public InfoHandler<Ts>... {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 5, "a system handles one to five info classes");
    static constexpr size_t N = sizeof...(Ts);

public:
    Infos* InfosContainer() const { return _infosContainer; }
    std::type_index TypeAt(size_t k) const { return _types[k]; }
    const InfoList& EmptyList(size_t k) const { return _emptyLists[k]; }
    // The registry's list for class k, or that class's empty list.
    InfoList& InfoListAt(size_t k) {
        InfoList* l = _infosContainer ? _infosContainer->GetInfosOfType(_types[k]) : nullptr;
        return l ? *l : _emptyLists[k];
    }

protected:
    virtual void OnNewInfoAdded(const InfoEvent& infoData) { Dispatch(infoData, true); }
    virtual void OnInfoRemovedEvent(const InfoEvent& infoData) { Dispatch(infoData, false); }
    // The list-less callbacks of the base stay visible beside these.
    using BaseSystemCore<>::OnUpdate;
    using BaseSystemCore<>::OnFixedUpdate;
    virtual void OnUpdate(ListOf<Ts>&... /*lists*/) {}
    virtual void OnFixedUpdate(ListOf<Ts>&... /*lists*/) {}

    void CreationStep() override { _infosContainer = Singleton<Infos>::Instance(); }

    void EnablingStep() override {
        BaseSystemCore<>::EnablingStep();
        OfferExisting(0);
        if (_infosContainer) {
            LifetimeDisposables.Add(_infosContainer->NewInfoAdded.Subscribe([this](const InfoEvent& e) {
                if (_initialized.Value()) {
                    OnNewInfoAdded(e);
                    return;
                }
                if (!Handles(e.first)) return;
                WhenInitialized(e.second, [this, e] { OnNewInfoAdded(e); });
            }));
            LifetimeDisposables.Add(_infosContainer->InfoRemoved.Subscribe([this](const InfoEvent& e) {
                if (!_initialized.Value()) return;
                OnInfoRemovedEvent(e);
            }));
        }
        for (size_t k = 1; k < N; ++k)
            OfferExisting(k);
    }

    void FrameCall() override {
        CallWithLists([this](auto&... l) { this->OnUpdate(l...); });
    }
    void FixedFrameCall() override {
        CallWithLists([this](auto&... l) { this->OnFixedUpdate(l...); });
    }

private:
    template <typename F> void CallWithLists(F f) { CallWithListsImpl(f, std::make_index_sequence<N>{}); }
    template <typename F, size_t... I> void CallWithListsImpl(F f, std::index_sequence<I...>) { f(InfoListAt(I)...); }

    bool Handles(std::type_index t) const {
        for (auto& k : _types) {
            if (k == t) return true;
        }
        return false;
    }

    void WhenInitialized(BaseInfo<>* info, std::function<void()> deliver) {
        info->LifetimeDisposables.Add(
            Aeon::Rx::FirstTrueStream(_initialized.AsObservable()).Subscribe([deliver](bool) { deliver(); }));
    }

    void OfferExisting(size_t k) {
        if (!_infosContainer) return;
        InfoList* list = _infosContainer->GetInfosOfType(_types[k]);
        if (!list) return;
        for (BaseInfo<>* info : *list) {
            if (!info->GameObject().ActiveInHierarchy()) continue;
            if (_initialized.Value()) {
                Deliver(k, info, true);
            } else {
                WhenInitialized(info, [this, k, info] {
                    if (info->GameObject().ActiveInHierarchy()) Deliver(k, info, true);
                });
            }
        }
    }

    void Dispatch(const InfoEvent& e, bool added) {
        for (size_t k = 0; k < N; ++k) {
            if (e.first != _types[k]) continue;
            if (added && !e.second->GameObject().ActiveInHierarchy()) continue;
            Deliver(k, e.second, added);
        }
    }

    void Deliver(size_t k, BaseInfo<>* info, bool added) { DeliverImpl<0, Ts...>(k, info, added); }
    template <size_t I, typename T, typename... Rest> void DeliverImpl(size_t k, BaseInfo<>* info, bool added) {
        if (k == I) {
            T* typed = dynamic_cast<T*>(info);
            if (!typed) return;
            if (added)
                static_cast<InfoHandler<T>*>(this)->OnInfoRegistered(typed);
            else
                static_cast<InfoHandler<T>*>(this)->OnInfoRemoved(typed);
            return;
        }
        if constexpr (sizeof...(Rest) > 0) DeliverImpl<I + 1, Rest...>(k, info, added);
    }

    Infos* _infosContainer = nullptr;
    std::array<std::type_index, N> _types{std::type_index(typeid(Ts))...};
    std::array<InfoList, N> _emptyLists{};
};

} // namespace SystemImplementation

// What concrete systems derive from: `class SHealth : public BaseSystem<HealthInfo>, public ISystemWithUpdate`.
template <typename... Ts> class BaseSystem : public SystemImplementation::BaseSystemCore<Ts...> {};

} // namespace Orvane::Common::InfoSystems
