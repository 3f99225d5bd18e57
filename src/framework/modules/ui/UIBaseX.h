#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/container/Contract.h"
#include "framework/modules/ui/UIZoneX.h"
#include "framework/modules/ui/VisibilityState.h"

namespace Orvane::Common::Modules::UI {

class UIManagerX;

// The base of every window: its visibility state, the order of its show and hide hooks, and its two sets of
// subscriptions. `LifetimeDisposables` live while the window is active (its contract's registration and the
// bindings of its commands); `ButtonBindings` live while it is shown and are cleared by every hide, silent or not.
//
// A window binds its contract's Open, Hide and Close in OnZoneLoaded, binds its buttons in OnShowEnd, and closes
// itself by executing CUI.Back. Every window class overrides GetContract.
class UIBaseX : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Ends both sets of subscriptions while the whole window still exists: they may reach into the derived class,
    // which is already gone by the time this base's own members are destroyed.
    void OnDestroy() override;

    // The window's own contract, created on first use. The base class has none and throws.
    virtual std::shared_ptr<Contract<>> GetContract();

    // Registers the contract in UIManagerX::Windows (until the window is next activated or deactivated).
    void Init(UIManagerX* manager, std::optional<std::type_index> typeForSkipping);

    void Open();
    // Opens the window, or, when it is up already, shows it anew: its shown bindings are made again for what it
    // shows now.
    void OpenOrShowAgain();
    // Hides without touching the stack; ignores `_alwaysOpened`.
    void Hide();
    // Hides and tells the manager, which pops the stack and shows the window below.
    void Close();
    // Straight to Closed with no hooks; a window that is always opened stays visible.
    void SilentHide();
    void SilentShow();
    // What the manager does to the window below when another opens over it, and when that one closes.
    void HideOnPush();
    void ShowOnPop();
    void CheckStartState();
    void OnDefaultZoneLoaded();

    VisibilityState State() const { return _state; }
    UIManagerX* Manager() const { return _manager; }
    bool IsInited() const { return _isInited; }
    bool IsEnabledOnStart() const { return _isEnabledOnStart; }
    bool ShouldSkipOnBack() const { return _shouldSkipOnBack; }
    int SkipCount() const { return _skipCount; }
    // The template named by `_skipUntil`, and the window class it stands for once the manager has looked.
    const Aeon::AssetPath& SkipUntilForInit() const { return _skipUntil; }
    std::optional<std::type_index> SkipUntil() const { return _typeForSkipping; }
    bool AlwaysOpened() const { return _alwaysOpened; }
    bool RootWindow() const { return _rootWindow; }
    const std::vector<Aeon::AssetPath>& Zones() const { return _zones; }
    bool InZone(const UIZoneX& zone) const;
    Aeon::CanvasGroup* Group() const { return _canvasGroup; }

    Aeon::Rx::CompositeDisposable& LifetimeDisposables() { return _lifetimeDisposables; }
    Aeon::Rx::CompositeDisposable& ButtonBindings() { return _buttonBindings; }

    virtual void OnShowBegin() {}
    virtual void OnHideBegin() {}
    virtual void OnShowEnd() {}
    virtual void OnHideEnd() {}
    virtual void OnZoneLoaded() {}
    virtual void OnZoneUnloaded() {}

protected:
    // Binds a contract's argument-less Open, Hide and Close to this window's own, for the window's lifetime.
    template <typename C> void BindWindowCommands(C& contract) {
        _lifetimeDisposables.Add(contract.Open.Subscribe([this] { Open(); }));
        _lifetimeDisposables.Add(contract.Hide.Subscribe([this] { Hide(); }));
        _lifetimeDisposables.Add(contract.Close.Subscribe([this] { Close(); }));
    }
    // Binds a contract's Hide to this window's own and its Close (what the back key runs) to Close followed by
    // `closed`, for the window's lifetime: a window that shows something of the world lets go of it there.
    template <typename C> void BindHideAndClose(C& contract, std::function<void()> closed) {
        BindHideAndClose(contract, nullptr, std::move(closed));
    }
    // The same, with a Close that is refused while `mayClose` answers false: the window stays open and current.
    template <typename C>
    void BindHideAndClose(C& contract, std::function<bool()> mayClose, std::function<void()> closed) {
        _lifetimeDisposables.Add(contract.Hide.Subscribe([this] { Hide(); }));
        _lifetimeDisposables.Add(
            contract.Close.Subscribe([this, mayClose = std::move(mayClose), closed = std::move(closed)] {
                if (mayClose && !mayClose()) return;
                Close();
                closed();
            }));
    }

private:
    void SetGroupShown(bool shown);

    bool _isEnabledOnStart = false;
    Aeon::CanvasGroup* _canvasGroup = nullptr;
    bool _alwaysOpened = false;
    bool _rootWindow = false;
    std::vector<Aeon::AssetPath> _zones;
    bool _shouldSkipOnBack = false;
    int _skipCount = 0;
    Aeon::AssetPath _skipUntil;

    VisibilityState _state = VisibilityState::Closed;
    UIManagerX* _manager = nullptr;
    bool _isInited = false;
    std::optional<std::type_index> _typeForSkipping;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    Aeon::Rx::CompositeDisposable _buttonBindings;
};

} // namespace Orvane::Common::Modules::UI
