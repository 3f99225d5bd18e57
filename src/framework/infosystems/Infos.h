#pragma once
#include <map>
#include <typeindex>
#include <utility>

#include "engine/core/FieldBinder.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveCommand.h"
#include "framework/infosystems/BaseInfo.h"
#include "framework/infosystems/Singleton.h"

namespace Orvane::Common::InfoSystems::SystemImplementation {

// (info class, info)
using InfoEvent = std::pair<std::type_index, BaseInfo<>*>;

// The registry of live infos: per info class, a list in registration order. Every addition and removal is
// announced, after the list has changed.
class Infos : public Singleton<Infos> {
public:
    Aeon::Rx::ReactiveCommand<InfoEvent> NewInfoAdded;
    Aeon::Rx::ReactiveCommand<InfoEvent> InfoRemoved;

    void Fields(Aeon::FieldBinder& f) override { f("_logDebug", _logDebug); }
    void SetLogDebug(bool on) { _logDebug = on; }

    template <typename T> void AddInfo(BaseInfo<>* newInfo, InfoList::iterator& listNode) {
        InfoList& list = _infos[std::type_index(typeid(T))];
        listNode = list.insert(list.end(), newInfo);
        NewInfoAdded.Execute(InfoEvent(std::type_index(typeid(T)), newInfo));
        if (_logDebug) Aeon::Log::Info("[Infos]:\tAdded info of type #" + Aeon::FullTypeName<T>() + "#");
    }
    template <typename T> void RemoveInfo(BaseInfo<>* info, InfoList::iterator listNode) {
        auto it = _infos.find(std::type_index(typeid(T)));
        if (it == _infos.end()) return;
        it->second.erase(listNode);
        InfoRemoved.Execute(InfoEvent(std::type_index(typeid(T)), info));
        if (_logDebug) Aeon::Log::Info("[Infos]:\tRemoved info of type #" + Aeon::FullTypeName<T>() + "#");
    }
    // Null when that class never registered; an empty list once all its infos left.
    InfoList* GetInfosOfType(std::type_index infoType) {
        auto it = _infos.find(infoType);
        return it == _infos.end() ? nullptr : &it->second;
    }

private:
    bool _logDebug = false;
    std::map<std::type_index, InfoList> _infos;
};

} // namespace Orvane::Common::InfoSystems::SystemImplementation

namespace Orvane::Common::InfoSystems {

// An info of class T: it joins the registry each time it is enabled, once OnInfoEnable() has finished, and leaves
// it when disabled. A wait in OnInfoEnable() that has not finished when the info is disabled never leads to joining.
template <typename T> class BaseInfo : public BaseInfo<void> {
public:
    void Awake() override { infos = SystemImplementation::Singleton<SystemImplementation::Infos>::Instance(); }
    void OnEnable() override { LifetimeDisposables.Add(JoinRegistry()); }
    void OnDisable() override {
        LifetimeDisposables.Clear();
        if (_nodeInContainer && infos) {
            auto node = *_nodeInContainer;
            _nodeInContainer.reset();
            infos->template RemoveInfo<T>(this, node);
        }
    }

protected:
    // Asynchronous work before joining; the base finishes at once.
    virtual Aeon::Async::Task OnInfoEnable() { co_return; }

    SystemImplementation::Infos* infos = nullptr;
    std::optional<InfoList::iterator> _nodeInContainer;

private:
    Aeon::Async::Task JoinRegistry() {
        co_await OnInfoEnable();
        if (!infos) co_return;
        _nodeInContainer.emplace();
        infos->template AddInfo<T>(this, *_nodeInContainer);
    }
};

} // namespace Orvane::Common::InfoSystems
