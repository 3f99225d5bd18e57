/*
 * Lists what can be bought or advanced next and estimates how soon each purchase pays for itself.
 * World::Find gathers pointers to the entities once; CollectGoals then reads their current levels
 * and tables and fills a list of goals with price, required player level and income gain.
 * Goal::Payback turns price and gain into one comparable number. The goals are a snapshot, so
 * CollectGoals has to run again after levels or incomes change. Nothing here checks whether the
 * player can afford a goal or has the level for it.
 */
#include "game/bot/BotGoals.h"

#include <algorithm>
#include <limits>

#include "engine/core/Scene.h"
#include "game/Enums.h"
#include "game/components/BuildingInfo.h"
#include "game/components/CivilizationInfo.h"
#include "game/components/HouseInfo.h"
#include "game/components/HumanInfo.h"

namespace Tessel::Aeonfold::Bot {

using Components::BuildingInfo;
using Components::CivilizationInfo;
using Components::HouseInfo;
using Components::HumanInfo;

namespace {

// Each house level opens five more human levels.
constexpr int HumanLevelsPerHouseLevel = 5;
// A trip's length when no human of the civilization walks yet to tell it.
constexpr double DefaultTripSeconds = 10;

struct CivilizationIncome {
    double perSec = 0;      // what its humans earn, with the buildings' factor
    double tripSeconds = 0; // one trip of its humans
};

// Sums the unlocked humans of one civilization, matched by address. A trip's length is derived
// from income per trip over income per second: 50 per trip at 5 per second makes 10 seconds.
// Humans that earn nothing are left out of the average, which also avoids dividing by zero.
CivilizationIncome IncomeOf(const CivilizationInfo& civ, const std::vector<HumanInfo*>& humans) {
    CivilizationIncome income;
    double tripSum = 0;
    int walking = 0;
    for (const HumanInfo* h : humans) {
        if (h->CivilizationInfo.Value() != &civ || !h->IsUnlocked.Value()) continue;
        income.perSec += h->ResourcesPerSec.Value() * civ.BuildingsMultiplier.Value();
        if (h->ResourcesPerSec.Value() > 0) {
            tripSum += h->ResourcesIncome.Value() / h->ResourcesPerSec.Value();
            ++walking;
        }
    }
    // The default keeps the trip above zero when nobody earns, since HumanIncomePerSec divides by
    // it.
    income.tripSeconds = walking > 0 ? tripSum / walking : DefaultTripSeconds;
    return income;
}

// What a human of this civilization earns per second at a level entry.
double HumanIncomePerSec(const CivilizationInfo& civ, float multiplier, double tripSeconds) {
    const auto* config = civ.Config();
    if (!config) return 0;
    // With a base of 10, a multiplier of 2, a buildings' factor of 1.5 and a trip of 10 seconds
    // this gives 3 per second. The multiplier may also be the difference between two levels, which
    // gives the gain of an upgrade.
    return double(config->BaseIncomePerEnter()) * multiplier * civ.BuildingsMultiplier.Value() / tripSeconds;
}

} // namespace

double Goal::Payback() const {
    switch (kind) {
    case Kind::UnlockCivilization:
    case Kind::AdvanceTownHall:
    case Kind::AdvanceBuilding:
    case Kind::UpgradeHouse:
        return 0; // they open what comes next and cost nothing more than they are
    default:
        break;
    }
    // The negated test also catches a NaN gain. A goal without a gain gets infinity and so ranks
    // behind any that pays back; a price of 600 with a gain of 3 gives 200 seconds.
    if (!(gainPerSec > 0)) return std::numeric_limits<double>::infinity();
    return price / gainPerSec;
}

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// new Kind without a name.
const char* Goal::KindName(Kind kind) {
    switch (kind) {
    case Kind::UnlockCivilization:
        return "unlock-civilization";
    case Kind::UpgradeTownHall:
        return "upgrade-town-hall";
    case Kind::AdvanceTownHall:
        return "advance-town-hall";
    case Kind::UnlockBuilding:
        return "unlock-building";
    case Kind::UpgradeBuilding:
        return "upgrade-building";
    case Kind::AdvanceBuilding:
        return "advance-building";
    case Kind::UnlockHouse:
        return "unlock-house";
    case Kind::UpgradeHouse:
        return "upgrade-house";
    case Kind::UnlockHuman:
        return "unlock-human";
    case Kind::UpgradeHuman:
        return "upgrade-human";
    }
    return "?";
}

// Adds only the entities the goal refers to, from the widest to the narrowest, so a human's goal
// reads as kind, civilization, house, human.
std::string Goal::Label() const {
    std::string label = KindName(kind);
    auto word = [&label](std::string_view name) {
        label += ' ';
        label.append(name);
    };
    if (civilization) word(NameOf(civilization->CivilizationType()));
    if (building) word(NameOf(building->BuildingType()));
    if (house) word(NameOf(house->HouseType()));
    if (human) word(NameOf(human->HumanType()));
    return label;
}

// The lists hold plain pointers into the scene, so a World must not be used after its objects are
// gone.
World World::Find(const Aeon::Scene& scene) {
    // Switched-off objects too: what is not bought yet may be hidden.
    World w;
    for (const auto& root : scene.Roots()) {
        root->CollectInChildren(w.civilizations, true);
        root->CollectInChildren(w.buildings, true);
        root->CollectInChildren(w.houses, true);
        root->CollectInChildren(w.humans, true);
    }
    return w;
}

// Clears the list first, so a reused vector holds only this call's goals. In the level tables,
// entry level - 1 describes the current level and entry level the next one, which is why the next
// price is read at index level.
void CollectGoals(const World& world, std::vector<Goal>& out) {
    out.clear();
    const auto& civilizations = world.civilizations;
    const auto& buildings = world.buildings;
    const auto& houses = world.houses;
    const auto& humans = world.humans;

    // The next civilization up is the one to open; the rest wait behind it.
    for (CivilizationInfo* civ : civilizations) {
        const auto* config = civ->Config();
        // A civilization without a table is passed over without ending the search, so a later
        // locked one can still be offered.
        if (!config || config->LevelData().empty()) continue;
        const auto& levels = config->LevelData();
        if (!civ->IsUnlocked.Value()) {
            Goal g;
            g.kind = Goal::Kind::UnlockCivilization;
            g.civilization = civ;
            g.price = config->UnlockCost();
            g.requiredLevel = levels[0].requiredLevel;
            out.push_back(g);
            // Stopping here relies on the list being in opening order: with the first open and the
            // second and third locked, only the second gets an unlock goal.
            break;
        }
        const CivilizationIncome income = IncomeOf(*civ, humans);
        const int level = civ->Level.Value();
        const int prestige = civ->Prestige.Value();
        // At the last level of a stage only the advance is offered, not the next paid level. At
        // prestige 1 and level 5 it is an advance; at prestige 2 and level 5 it is an ordinary
        // upgrade. Price and gain stay 0, and Payback ranks it first by its kind.
        if ((prestige == 1 && level == 5) || (prestige == 2 && level == 10) || (prestige == 3 && level == 15)) {
            Goal g;
            g.kind = Goal::Kind::AdvanceTownHall;
            g.civilization = civ;
            out.push_back(g);
        } else if (level < int(levels.size())) {
            Goal g;
            g.kind = Goal::Kind::UpgradeTownHall;
            g.civilization = civ;
            g.price = levels[size_t(level)].price;
            g.requiredLevel = levels[size_t(level)].requiredLevel;
            // Level 0 has no entry of its own and counts as normal speed. An income of 50 per
            // second and a step from 1.0 to 1.25 give a gain of 12.5.
            const float now = level > 0 ? levels[size_t(level - 1)].moveSpeedMultiplier : 1.0f;
            const float next = levels[size_t(level)].moveSpeedMultiplier;
            // Faster humans make more trips.
            if (now > 0) g.gainPerSec = income.perSec * (double(next) / now - 1);
            out.push_back(g);
        }
    }

    for (BuildingInfo* b : buildings) {
        CivilizationInfo* civ = b->CivilizationInfo.Value();
        const auto* config = b->Config();
        if (!civ || !civ->IsUnlocked.Value() || !config || config->LevelData().empty()) continue;
        const auto& levels = config->LevelData();
        const int level = b->Level.Value();
        const int prestige = b->Prestige.Value();
        const CivilizationIncome income = IncomeOf(*civ, humans);
        Goal g;
        g.civilization = civ;
        g.building = b;
        // A locked building is taken as a factor of 1, so a first entry of 1.5 on an income of 40
        // gains 20 per second.
        if (!b->IsUnlocked.Value()) {
            g.kind = Goal::Kind::UnlockBuilding;
            g.price = levels[0].price;
            g.requiredLevel = levels[0].requiredLevelForUnlock;
            g.gainPerSec = income.perSec * (double(levels[0].baseBonusMultiplier) - 1);
        } else if ((prestige == 1 && level == 5) || (prestige == 2 && level == 10) || (prestige == 3 && level == 15)) {
            g.kind = Goal::Kind::AdvanceBuilding;
        } else if (level < int(levels.size())) {
            g.kind = Goal::Kind::UpgradeBuilding;
            g.price = levels[size_t(level)].price;
            g.requiredLevel = levels[size_t(level)].requiredLevelForUnlock;
            // The current factor comes from the building itself, the next from its table. If the
            // current one is not positive, the gain stays 0 and Payback gives infinity.
            const float now = b->ResourcesMultiplier();
            if (now > 0) g.gainPerSec = income.perSec * (double(levels[size_t(level)].baseBonusMultiplier) / now - 1);
        } else {
            // Past the last table entry there is nothing left to buy, so no goal is added.
            continue;
        }
        out.push_back(g);
    }

    for (HouseInfo* house : houses) {
        CivilizationInfo* civ = house->CivilizationInfo.Value();
        const auto* config = house->Config();
        if (!civ || !civ->IsUnlocked.Value() || !config || config->LevelData().empty()) continue;
        const CivilizationIncome income = IncomeOf(*civ, humans);
        if (!house->IsUnlocked.Value()) {
            Goal g;
            g.kind = Goal::Kind::UnlockHouse;
            g.civilization = civ;
            g.house = house;
            g.price = config->LevelData()[0].price;
            g.requiredLevel = config->LevelData()[0].requiredLevelForUnlock;
            // The house comes with its first human.
            for (const HumanInfo* h : house->Humans()) {
                // Only the first human with a table counts, at its first level. If there is none,
                // the gain stays 0 and the house ranks last.
                if (h && h->Config() && !h->Config()->LevelData().empty()) {
                    g.gainPerSec =
                        HumanIncomePerSec(*civ, h->Config()->LevelData()[0].resourcesMultiplier, income.tripSeconds);
                    break;
                }
            }
            out.push_back(g);
            // The humans of a locked house are not offered until the house is open.
            continue;
        }
        // CanUpgrade alone opens this step, and the goal has no price; the humans below are still
        // offered in the same pass.
        if (house->CanUpgrade.Value() && house->Level.Value() < int(config->LevelData().size())) {
            Goal g;
            g.kind = Goal::Kind::UpgradeHouse;
            g.civilization = civ;
            g.house = house;
            out.push_back(g);
        }
        // A house at level 2 lets its humans rise to level 10: one at 9 gets a goal, one at 10
        // waits for the house.
        const int cap = house->Level.Value() * HumanLevelsPerHouseLevel;
        for (HumanInfo* h : house->Humans()) {
            if (!h || !h->Config() || h->Config()->LevelData().empty()) continue;
            const auto& levels = h->Config()->LevelData();
            const int level = h->Level.Value();
            // Level 0 is exempt from the cap, so a human not yet unlocked is offered whatever the
            // house's level.
            if (level >= int(levels.size()) || (level > 0 && level >= cap)) continue;
            Goal g;
            g.civilization = civ;
            g.house = house;
            g.human = h;
            g.price = levels[size_t(level)].price;
            const float next = levels[size_t(level)].resourcesMultiplier;
            // Counting from 0 gives an unlock the full multiplier as its gain. With entries of 1.0
            // and 1.5, the unlock is worth 1.0 and the first upgrade 0.5.
            const float now = level > 0 ? levels[size_t(level - 1)].resourcesMultiplier : 0.0f;
            g.kind = level == 0 ? Goal::Kind::UnlockHuman : Goal::Kind::UpgradeHuman;
            g.gainPerSec = HumanIncomePerSec(*civ, next - now, income.tripSeconds);
            // The required level stays 0 for humans; the house's cap is what holds them back.
            out.push_back(g);
        }
    }
}

} // namespace Tessel::Aeonfold::Bot
