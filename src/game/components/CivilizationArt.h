/*
 * Holds the asset paths that give a civilization its look, filled through Fields and read through
 * the getters. It loads nothing itself: CivilizationRuler takes the ruler path from here and loads
 * the skeleton, and CivilizationView uses the background path to find the name ribbon. Both look
 * for this component on their own object and carry on without it.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldBinder.h"

namespace Tessel::Aeonfold::Components {

// The look of one civilization: the shared art kit's pictures and skeletons in this civilization's palette. One
// civilization layout serves all eight; only these paths differ between them.
class CivilizationArt : public Aeon::Component {
public:
    void Fields(Aeon::FieldBinder& f) override {
        f("_background", _background);
        f("_road", _road);
        f("_townHallSkeleton", _townHallSkeleton);
        f("_bottomBuildingSkeleton", _bottomBuildingSkeleton);
        f("_centerBuildingSkeleton", _centerBuildingSkeleton);
        f("_upperBuildingSkeleton", _upperBuildingSkeleton);
        f("_houseSkeleton", _houseSkeleton);
        f("_humanSkeleton", _humanSkeleton);
        f("_rulerSkeleton", _rulerSkeleton);
        f("_creatureSkeleton", _creatureSkeleton);
    }

    // CivilizationView also looks for name_ribbon.svg in this picture's folder, so moving the
    // background means moving the ribbon with it.
    const Aeon::AssetPath& Background() const { return _background; }
    const Aeon::AssetPath& Road() const { return _road; }
    const Aeon::AssetPath& TownHallSkeleton() const { return _townHallSkeleton; }
    const Aeon::AssetPath& BottomBuildingSkeleton() const { return _bottomBuildingSkeleton; }
    const Aeon::AssetPath& CenterBuildingSkeleton() const { return _centerBuildingSkeleton; }
    const Aeon::AssetPath& UpperBuildingSkeleton() const { return _upperBuildingSkeleton; }
    const Aeon::AssetPath& HouseSkeleton() const { return _houseSkeleton; }
    const Aeon::AssetPath& HumanSkeleton() const { return _humanSkeleton; }
    // When this is empty, CivilizationRuler loads no skeleton and its figure stays undressed.
    const Aeon::AssetPath& RulerSkeleton() const { return _rulerSkeleton; }
    const Aeon::AssetPath& CreatureSkeleton() const { return _creatureSkeleton; }

private:
    // The getters return references to these members, so a caller must not keep one beyond the
    // component's life.
    Aeon::AssetPath _background;
    Aeon::AssetPath _road;
    Aeon::AssetPath _townHallSkeleton;
    Aeon::AssetPath _bottomBuildingSkeleton;
    Aeon::AssetPath _centerBuildingSkeleton;
    Aeon::AssetPath _upperBuildingSkeleton;
    Aeon::AssetPath _houseSkeleton;
    Aeon::AssetPath _humanSkeleton;
    Aeon::AssetPath _rulerSkeleton;
    Aeon::AssetPath _creatureSkeleton;
};

} // namespace Tessel::Aeonfold::Components
