#pragma once
#include "game/components/EntityView.h"

namespace Tessel::Aeonfold::Components {

class CivilizationInfo;
class BuildingInfo;
class HouseInfo;

// What the systems and the windows need of the presentation of a civilization, a building and a house: each view
// is bound once, by the system that binds its entity, and the windows play its upgrade effect. An entity without a
// view simply has nothing to bind.
class ICivilizationView : public EntityView {
public:
    virtual void Bind(CivilizationInfo& civilization) = 0;
};

class IBuildingView : public EntityView {
public:
    virtual void Bind(BuildingInfo& building) = 0;
};

class IHouseView : public EntityView {
public:
    virtual void Bind(HouseInfo& house) = 0;
};

} // namespace Tessel::Aeonfold::Components
