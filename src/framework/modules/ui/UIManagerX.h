#pragma once
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/container/Container.h"
#include "framework/modules/ui/CUI.h"
#include "framework/modules/ui/IWindowContract.h"
#include "framework/modules/ui/UIZoneX.h"

namespace Orvane::Common::Modules::UI {

class UIBaseX;

// The window manager: creates every window from the templates in "Windows/", registers each window's contract in
// `Windows`, keeps the stack of open windows (the top is the current one) and owns a full-screen fade overlay.
// Opening a window pushes it and hides the one below; closing the current one pops it and shows the one below.
class UIManagerX : public Aeon::Component {
public:
    // The contracts of the windows; lives for the whole process.
    static inline Container Windows;
    static Container& WindowsContainer() { return Windows; }

    struct StackEntry {
        UIBaseX* window = nullptr;
        std::shared_ptr<Contract<>> contract;
        IWindowContract* closer = nullptr;
    };

    void Fields(Aeon::FieldBinder& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Called by a window as it opens (before its show hooks) and as it closes (after its hide hooks).
    void OnWindowIsOpening(UIBaseX* window, const std::shared_ptr<Contract<>>& contract, bool rootWindow);
    void OnWindowIsClosing(UIBaseX* window);
    void SetZone(UIZoneX* newZone);
    // Executes the current window's CloseGuarantor.
    void MakeBack();

    const std::vector<StackEntry>& Stack() const { return _stack; }
    UIBaseX* CurrentWindow() const { return _currentWindow; }
    const std::vector<UIBaseX*>& LoadedWindows() const { return _allLoadedWindows; }
    const std::vector<std::string>& LoadedResources() const { return _allLoadedResources; }
    // The zone of this asset path among the available ones, or null.
    UIZoneX* Zone(const std::string& path) const;
    UIZoneX* CurrentZone() const { return _currentUIZone; }
    // The loaded window of this class, or null.
    template <typename T> T* Window() const {
        for (UIBaseX* w : _allLoadedWindows) {
            if (auto* t = dynamic_cast<T*>(w)) return t;
        }
        return nullptr;
    }

private:
    void Start();
    void LoadTemplates();
    void LoadZones();
    void InitWindowsAndZones();
    std::optional<std::type_index> SkipTypeOf(const UIBaseX& window) const;
    void MakeCurrentFromTop();
    void BindContract();
    void SetFadeEffectImage(int index);
    void DoFadeOut(float duration);
    void DoFadeIn(float duration);
    void StopFade();

    // Where the window templates are, under the resources folder (a test may name a folder of its own).
    std::string _templatesFolder = "Windows";
    std::vector<Aeon::AssetPath> _availableUIZones;
    Aeon::AssetPath _defaultUIZone;
    Aeon::CanvasGroup* _fadeCanvasGroup = nullptr;

    std::vector<std::string> _allLoadedResources;
    std::vector<UIBaseX*> _allLoadedWindows;
    std::vector<std::string> _windowTemplates; // the template each loaded window came from, by index
    std::vector<std::unique_ptr<UIZoneX>> _zones;
    std::vector<StackEntry> _stack;
    UIBaseX* _currentWindow = nullptr;
    IWindowContract* _currentWindowContract = nullptr;
    UIZoneX* _currentUIZone = nullptr;
    std::shared_ptr<CUI> _contract;
    Aeon::Tween::Tweener _fadeTweener;
    Aeon::Rx::CompositeDisposable _lifetimeDisposables;
    bool _started = false;
    bool _registered = false;
};

} // namespace Orvane::Common::Modules::UI
