#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

// Markers for the scene objects under which the application, its managers, modules, systems, infos and windows
// are placed. They have no behaviour; they keep a scene readable.
namespace Orvane::Common::Creator {

class AppCreator : public Aeon::Component {};
class AppManagersCreator : public Aeon::Component {};
class ModuleManagersCreator : public Aeon::Component {};
class SystemsCreator : public Aeon::Component {};
class InfosCreator : public Aeon::Component {};
class CreatorShared : public Aeon::Component {};

// Used only while windows are authored; nothing reads it at run time.
struct NewUICreationParams {
    std::string Name;
    void Fields(Aeon::FieldBinder& f) { f("Name", Name); }
};

class UIWindowsCreator : public Aeon::Component {
public:
    NewUICreationParams NewUI;
    void Fields(Aeon::FieldBinder& f) override { f("NewUI", NewUI); }
};

} // namespace Orvane::Common::Creator
