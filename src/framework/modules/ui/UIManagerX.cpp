/*
 * Builds one scene object per window template on the first enable, sorts the windows into zones,
 * and then reacts to windows opening and closing and to commands on the shared contract. A window
 * reports its own opening and closing, and the manager answers by changing the stack, publishing
 * the new current window and calling the hide or show hook of the neighbour. Back runs the other
 * way: it only asks the current window's contract to close. Disabling drops the subscriptions, the
 * stack and the zone lists but keeps the loaded windows, so a later enable refills instead of
 * loading again.
 */
#include "framework/modules/ui/UIManagerX.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/extensions/ContractExtension.h"
#include "framework/modules/Modules.h"
#include "framework/modules/ui/UIBaseX.h"

namespace Orvane::Common::Modules::UI {

namespace {

// The class of the window a template holds, read from the template's own component list without building it, so
// that a window may name a template that comes later in load order.
std::optional<std::type_index> WindowClassOfTemplate(Aeon::Runtime& runtime, const std::string& path) {
    std::string error;
    const nlohmann::json* json = Aeon::PrefabLoader::ReadJson(runtime, path, error);
    if (!json || !json->is_object() || !json->contains("components") || !(*json)["components"].is_array())
        return std::nullopt;
    // Each listed component type is created on its own just to test its class, and the probe is
    // dropped at the end of the pass. The first one that is a window decides the answer.
    for (const auto& c : (*json)["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        auto probe = Aeon::ComponentRegistry::Create(c["type"].get<std::string>());
        // typeid on the dereferenced pointer gives the concrete window class, not UIBaseX, and
        // OnWindowIsClosing compares against exactly that.
        if (auto* window = dynamic_cast<UIBaseX*>(probe.get())) return std::type_index(typeid(*window));
    }
    return std::nullopt;
}
} // namespace

// Only these four members come from outside; the remaining ones are run-time state that Start and
// the window callbacks fill.
void UIManagerX::Fields(Aeon::FieldBinder& f) {
    f("_templatesFolder", _templatesFolder);
    f("_availableUIZones", _availableUIZones);
    f("_defaultUIZone", _defaultUIZone);
    f("_fadeCanvasGroup", _fadeCanvasGroup);
}

void UIManagerX::OnEnable() {
    if (!_started) {
        _started = true;
        // Start ends with BindContract, so going on to the code below would subscribe every
        // command twice.
        Start();
        return;
    }
    // Enabled again: the windows are there already; the zones list them again and the contract listens again.
    for (auto& zone : _zones) {
        zone->Windows.clear();
        for (UIBaseX* w : _allLoadedWindows) {
            if (w->InZone(*zone)) zone->Windows.push_back(w);
        }
    }
    BindContract();
}

// No window hook runs here: the stack is forgotten, not closed window by window. _currentUIZone
// and _allLoadedWindows stay, because OnEnable refills the zone lists from them without calling
// Start again.
void UIManagerX::OnDisable() {
    for (auto& zone : _zones)
        zone->Windows.clear();
    _stack.clear();
    _currentWindow = nullptr;
    _currentWindowContract = nullptr;
    _lifetimeDisposables.Clear();
}

// The order matters: InitWindowsAndZones needs both the template paths and the zones.
void UIManagerX::Start() {
    LoadTemplates();
    LoadZones();
    _stack.clear();
    // Fetched before the windows are initialised, so that a window opening during that step can
    // already be published through CurrentWindow.
    _contract = Extensions::ContractExtension::Get<CUI>(this, "");
    InitWindowsAndZones();
    Aeon::Log::Info("UIManagerX successfully inited");
    BindContract();
    if (!_registered) {
        _registered = true;
        Modules::All.Register(_contract); // kept for the whole run
    }
}

void UIManagerX::LoadTemplates() {
    _allLoadedResources.clear();
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    if (!runtime) return;
    const std::filesystem::path folder = runtime->ResourcesDir() / _templatesFolder;
    std::error_code ec;
    // The iterator does not descend, so zone files in a subfolder are not taken for templates. A
    // folder that cannot be opened gives an empty loop and sets ec, which is logged below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            _allLoadedResources.push_back(_templatesFolder + "/" + entry.path().filename().string());
    }
    if (ec)
        Aeon::Log::Error("UIManagerX: cannot read the window templates in " + folder.string() + ": " + ec.message());
    // Directory order is unspecified. Sorting fixes the order in which windows are built, added as
    // children and listed in their zones.
    std::sort(_allLoadedResources.begin(), _allLoadedResources.end());
}

void UIManagerX::LoadZones() {
    // This frees the old zones, so _currentUIZone has to be chosen again afterwards, as
    // InitWindowsAndZones does.
    _zones.clear();
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    for (const auto& asset : _availableUIZones) {
        // Zones are held by pointer because raw UIZoneX pointers are handed out and must survive
        // growth of the vector.
        auto zone = std::make_unique<UIZoneX>();
        zone->Path = asset.path;
        // The file stem is the fallback name: "Windows/Zones/Game.json" gives "Game". It stays
        // when the file has no string "name".
        zone->Name = std::filesystem::path(asset.path).stem().string();
        std::string error;
        const nlohmann::json* json = runtime ? Aeon::PrefabLoader::ReadJson(*runtime, asset.path, error) : nullptr;
        if (json && json->is_object() && json->contains("name") && (*json)["name"].is_string())
            zone->Name = (*json)["name"].get<std::string>();
        else if (!json)
            Aeon::Log::Warning("UIManagerX: zone " + asset.path + " cannot be read (" + error + "); known by its path");
        _zones.push_back(std::move(zone));
    }
}

// Paths are compared as exact strings, without normalising them. The zone stays owned by _zones.
UIZoneX* UIManagerX::Zone(const std::string& path) const {
    for (auto& z : _zones) {
        if (z->Path == path) return z.get();
    }
    return nullptr;
}

// Turns the template path a window names into the class that Init receives. An empty path means no
// skipping and is silent; a path that leads to no window is logged and then treated the same way.
std::optional<std::type_index> UIManagerX::SkipTypeOf(const UIBaseX& window) const {
    const std::string& skip = window.SkipUntilForInit().path;
    if (skip.empty()) return std::nullopt;
    if (Aeon::Runtime* runtime = Aeon::Runtime::Current()) {
        if (auto type = WindowClassOfTemplate(*runtime, skip)) return type;
    }
    Aeon::Log::Warning("UIManagerX: " + window.GameObject().Name() + " skips until " + skip +
                       ", which holds no window; it skips nothing");
    return std::nullopt;
}

void UIManagerX::InitWindowsAndZones() {
    Aeon::Runtime* runtime = Aeon::Runtime::Current();
    _allLoadedWindows.clear();
    _windowTemplates.clear();
    for (const std::string& path : _allLoadedResources) {
        if (!runtime) break;
        std::string error;
        auto built = Aeon::PrefabLoader::Build(*runtime, path, error);
        if (!built) {
            Aeon::Log::Error("UIManagerX: window template " + path + " not loaded: " + error);
            continue;
        }
        UIBaseX* window = built->GetComponent<UIBaseX>();
        if (!window) {
            Aeon::Log::Error("UIManagerX: window template " + path + " holds no window component");
            continue;
        }
        // "Windows/Shop.json" becomes "Shop". The name is set before Init because SkipTypeOf uses
        // it in its warning.
        built->SetName(std::filesystem::path(path).stem().string());
        // Ownership moves to the child list here, so from now on the object is reached only
        // through window.
        GameObject().AddChild(std::move(built));
        try {
            window->Init(this, SkipTypeOf(*window));
        } catch (const std::exception& e) {
            // One broken window must not take the whole interface down: it is left out, switched off.
            Aeon::Log::Exception(std::string(e.what()));
            window->GameObject().SetActive(false);
            continue;
        }
        // Only windows whose Init returned get this far. The zones are filled from this list, so a
        // failed window is in none of them.
        _allLoadedWindows.push_back(window);
        _windowTemplates.push_back(path);
    }

    if (_zones.empty()) {
        // Nothing says which windows belong together; one zone of every window keeps the game usable.
        Aeon::Log::Error("UIManagerX: no UI zone is set; every window is loaded as one zone");
        auto zone = std::make_unique<UIZoneX>();
        zone->Name = "Default";
        _zones.push_back(std::move(zone));
        _currentUIZone = _zones.front().get();
        _currentUIZone->Windows = _allLoadedWindows;
        for (UIBaseX* w : _allLoadedWindows)
            w->OnDefaultZoneLoaded();
        return;
    }
    // An empty default silently means the first zone, while a path that matches no zone is logged
    // first. The early return above guarantees that a first zone exists.
    _currentUIZone = _defaultUIZone.Empty() ? nullptr : Zone(_defaultUIZone.path);
    if (!_currentUIZone) {
        if (!_defaultUIZone.Empty())
            Aeon::Log::Warning("UIManagerX: default zone " + _defaultUIZone.path + " is not among the zones");
        _currentUIZone = _zones.front().get();
    }
    for (auto& zone : _zones) {
        zone->Windows.clear();
        for (UIBaseX* w : _allLoadedWindows) {
            if (w->InZone(*zone)) zone->Windows.push_back(w);
        }
        const bool isDefault = zone.get() == _currentUIZone;
        for (UIBaseX* w : zone->Windows) {
            // The window is switched on before its hook runs. Windows that belong to no zone are
            // not touched by this loop.
            if (isDefault) {
                w->GameObject().SetActive(true);
                w->OnDefaultZoneLoaded();
            } else {
                w->GameObject().SetActive(false);
            }
        }
    }
}

// The handlers capture this, so they must not outlive an enabled period: OnDisable clears them and
// each enable adds them once.
void UIManagerX::BindContract() {
    if (!_contract) return;
    _lifetimeDisposables.Add(_contract->SetZone.Subscribe([this](UIZoneX* const& zone) { SetZone(zone); }));
    _lifetimeDisposables.Add(_contract->Back.Subscribe([this] { MakeBack(); }));
    _lifetimeDisposables.Add(
        _contract->SetFadeEffectImage.Subscribe([this](const int& index) { SetFadeEffectImage(index); }));
    _lifetimeDisposables.Add(_contract->DoFadeIn.Subscribe([this](const float& d) { DoFadeIn(d); }));
    _lifetimeDisposables.Add(_contract->DoFadeOut.Subscribe([this](const float& d) { DoFadeOut(d); }));
}

// Brings the two cached pointers back in line with the stack after a pop. The closer can be null
// even when there is a window.
void UIManagerX::MakeCurrentFromTop() {
    if (_stack.empty()) {
        _currentWindow = nullptr;
        _currentWindowContract = nullptr;
        return;
    }
    _currentWindow = _stack.back().window;
    _currentWindowContract = _stack.back().closer;
}

void UIManagerX::OnWindowIsOpening(UIBaseX* window, const std::shared_ptr<Contract<>>& contract, bool rootWindow) {
    if (!window) throw Aeon::ArgumentNullException("window");
    // A root window discards the history, so Back cannot return to earlier windows. _currentWindow
    // still points to the previous one, which is therefore still hidden below.
    if (rootWindow) _stack.clear();
    // A null contract, or one without the close interface, gives null here. The window is pushed
    // all the same, and MakeBack then only warns.
    auto* closer = dynamic_cast<IWindowContract*>(contract.get());
    if (!closer)
        Aeon::Log::Error("UIManagerX: the contract of " + window->GameObject().Name() +
                         " has no close command; Back cannot close it");
    _stack.push_back({window, contract, closer});
    // This must come before the reassignment, while _currentWindow is still the window being
    // covered.
    if (_currentWindow) _currentWindow->HideOnPush();
    _currentWindow = window;
    _currentWindowContract = closer;
    if (_contract) _contract->CurrentWindow.SetValue(window);
    window->GameObject().SetAsLastSibling();
}

// Pops the closing window, then possibly more entries beneath it. Windows skipped this way get no
// hook; only the one that ends up on top is shown.
void UIManagerX::OnWindowIsClosing(UIBaseX* window) {
    if (!window) throw Aeon::ArgumentNullException("window");
    if (!_stack.empty()) _stack.pop_back();
    MakeCurrentFromTop();
    if (window->ShouldSkipOnBack()) {
        if (window->SkipCount() > 0) {
            // With A, B, C, D open and D closing with a count of 2, D is already gone and this
            // removes C and B, leaving A. A count above the depth just empties the stack. A
            // positive count takes precedence over SkipUntil.
            for (int i = 0; i < window->SkipCount() && !_stack.empty(); ++i)
                _stack.pop_back();
            MakeCurrentFromTop();
        } else if (auto skip = window->SkipUntil()) {
            // The size test keeps one entry, so _currentWindow is not null when it is
            // dereferenced, and a class that is not on the stack ends at the bottom window. The
            // current window is refreshed on each pass because the condition reads it.
            while (_stack.size() > 1 && std::type_index(typeid(*_currentWindow)) != *skip) {
                _stack.pop_back();
                MakeCurrentFromTop();
            }
        }
    }
    // Publishes null when the last window has closed, so subscribers must accept that.
    if (_contract) _contract->CurrentWindow.SetValue(_currentWindow);
    if (_currentWindow) _currentWindow->ShowOnPop();
}

// Does not touch the stack itself; the entry goes when the window reports back through
// OnWindowIsClosing.
void UIManagerX::MakeBack() {
    if (!_currentWindowContract) {
        Aeon::Log::Warning("UIManagerX: Back with no window to close");
        return;
    }
    _currentWindowContract->CloseGuarantor().Execute();
}

void UIManagerX::SetZone(UIZoneX* newZone) {
    if (!newZone) {
        Aeon::Log::Error("UIManagerX: SetZone without a zone");
        return;
    }
    if (_currentUIZone) {
        // The old zone goes off before the new one goes on, so a window that belongs to both ends
        // up active.
        for (UIBaseX* w : _currentUIZone->Windows)
            w->GameObject().SetActive(false);
    }
    for (UIBaseX* w : newZone->Windows)
        w->GameObject().SetActive(true);
    _currentUIZone = newZone;
    for (UIBaseX* w : _allLoadedWindows) {
        try {
            w->Init(this, SkipTypeOf(*w));
        } catch (const Aeon::InvalidOperationException&) {
            // A window that stayed active outside both zones is still registered: it keeps that registration.
        }
    }
}

// Shows one child of the overlay and hides its siblings. With three children, index 1 leaves only
// the second on; an index outside the range, such as -1, hides them all.
void UIManagerX::SetFadeEffectImage(int index) {
    if (!_fadeCanvasGroup) {
        Aeon::Log::Error("No fade canvas group attached");
        return;
    }
    Aeon::SceneObject& overlay = _fadeCanvasGroup->GameObject();
    for (int i = 0; i < overlay.ChildCount(); ++i)
        overlay.Child(i)->SetActive(i == index);
}

// Both fades call this first, so two tweens never write the overlay's alpha at once.
void UIManagerX::StopFade() {
    if (_fadeTweener.IsActive()) _fadeTweener.Kill();
    _fadeTweener = {};
}

// Fades the overlay in, up to alpha 1, so the screen behind it is covered. Input is blocked before
// the tween starts, and only if the contract asks for it; otherwise the flag stays as it was.
void UIManagerX::DoFadeOut(float duration) {
    if (!_fadeCanvasGroup) {
        Aeon::Log::Error("No fade canvas group attached");
        return;
    }
    Aeon::CanvasGroup* group = _fadeCanvasGroup;
    if (_contract && _contract->IsFadeEffectBlocking.Value()) group->SetBlocksRaycasts(true);
    StopFade();
    _fadeTweener = Aeon::Tween::Tweens::FloatTo([group] { return group->Alpha(); },
                                                [group](float a) { group->SetAlpha(a); }, 1.0f, duration)
                       .SetUpdate(true)
                       .SetTarget(group)
                       .SetLink(group->GameObject());
}

// Takes the overlay back to alpha 0 to reveal the screen. Raycasts are released only on
// completion, so a blocking overlay keeps blocking while it is still visible.
void UIManagerX::DoFadeIn(float duration) {
    if (!_fadeCanvasGroup) {
        Aeon::Log::Error("No fade canvas group attached");
        return;
    }
    Aeon::CanvasGroup* group = _fadeCanvasGroup;
    StopFade();
    _fadeTweener = Aeon::Tween::Tweens::FloatTo([group] { return group->Alpha(); },
                                                [group](float a) { group->SetAlpha(a); }, 0.0f, duration)
                       .SetUpdate(true)
                       .SetTarget(group)
                       .SetLink(group->GameObject())
                       .OnComplete([group] { group->SetBlocksRaycasts(false); });
}

void UIManagerX::OnApplicationPause(bool paused) {
    // Acts on resume only. An interrupted fade is not continued: the overlay is cleared at once,
    // and the tween is stopped first so that it cannot write alpha again.
    if (paused || !_fadeCanvasGroup) return;
    StopFade();
    _fadeCanvasGroup->SetAlpha(0);
    _fadeCanvasGroup->SetBlocksRaycasts(false);
}

} // namespace Orvane::Common::Modules::UI
