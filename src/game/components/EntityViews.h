#pragma once
#include "engine/core/Component.h"

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;
class BuildingInfo;
class HouseInfo;

// What the systems need of the presentation of a civilization, a building and a house: each view is bound once,
// by the system that binds its entity. The views themselves (lock panels, skins, badges, effects) derive from
// these and are set in the editor; an entity without a view simply has nothing to bind.
class ICivilizationView : public Aeon::Component {
public:
    virtual void Bind(CivilizationInfo& civilization) = 0;
};

class IBuildingView : public Aeon::Component {
public:
    virtual void Bind(BuildingInfo& building) = 0;
};

class IHouseView : public Aeon::Component {
public:
    virtual void Bind(HouseInfo& house) = 0;
};

} // namespace Tessel::Aeonfold::Components
