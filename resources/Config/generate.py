#!/usr/bin/env python3
"""Writes the player level table and the eight civilization tables of this folder from the formulas below.

    python3 resources/Config/generate.py            rewrite PlayerLevels.json, Civilizations/*.json and the camera's
                                                    clamp in Core.json (from CivilizationList.json)
    python3 resources/Config/generate.py --check    exit 1 when the files differ from what the formulas give
    python3 resources/Config/generate.py --report   simulate a greedy player on the tables and print the pacing

The JSON files are what the game reads; this script is only the designer's calculator. README.md explains the
formulas and which constant to turn for which effect. Every other asset of this folder is written by hand.
"""
import copy
import json
import math
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The civilizations from the bottom of the world upwards: one list, which the art generator reads too and the
# game's enumeration is checked against.
CIVILIZATIONS = json.loads((HERE / "CivilizationList.json").read_text())["civilizations"]
# World units between two stacked civilizations: the camera's upper clamp is one step per civilization above the
# first.
CIVILIZATION_SPACING = 10.08

# ---- The balance constants ------------------------------------------------------------------------------------
PLAYER_LEVELS = 40
LEVELS_PER_CIVILIZATION = 5          # civilization c unlocks at player level 1 + 5c
BUILDING_LEVELS = 20                 # town hall and the three buildings; stage advances at 5, 10, 15
HOUSE_LEVELS = 3                     # each house level opens five human levels
HUMAN_LEVELS = 5 * HOUSE_LEVELS

INCOME_STEP = 10.0                   # base income of civilization c: INCOME_STEP ** c
COST_STEP = 15.0                     # price scale of civilization c: COST_STEP ** c

HUMAN_PRICE_GROWTH = 1.9             # each human level costs this much more than the one before
BUILDING_PRICE_GROWTH = 1.6          # the same for buildings and the town hall (20 levels instead of 15)

# The nine humans of a civilization, in table order (Left house Upper, Center, Bottom, then Center and Right house).
HUMAN_INCOME_WEIGHT = [1, 1.5, 2, 3, 4, 5, 7, 9, 12]
HUMAN_PRICE_WEIGHT = [1, 1.6, 2.5, 4, 6, 9, 14, 20, 30]
FIRST_HUMAN_UPGRADE = 3.0            # price of level 2 of the first human: reachable within the first minute

BUILDING_PRICE = [40.0, 120.0, 360.0]  # purchase price of Bottom, Center, Upper in the first civilization
BUILDING_FACTOR_STEP = 0.1             # income factor of a building at level L: 1 + 0.1 L
TOWN_HALL_PRICE = 80.0                 # price of town-hall level 2 in the first civilization
SPEED_STEP = 0.04                      # walking-speed factor at town-hall level L: 1 + 0.04 (L - 1)

HOUSE_PRICE = [0.0, 300.0, 3000.0]     # Left (free: it comes with the civilization), Center, Right
UNLOCK_PRICE = 60000.0                 # unlock price of civilization c >= 1: UNLOCK_PRICE * COST_STEP ** c

# Unlock levels inside a civilization's five player levels, counted from its own unlock level.
CENTER_HOUSE_OFFSET, RIGHT_HOUSE_OFFSET = 1, 3
BOTTOM_BUILDING_OFFSET, CENTER_BUILDING_OFFSET, UPPER_BUILDING_OFFSET = 1, 2, 4

# Experience from level L - 1 to L: EXPERIENCE_BASE * EXPERIENCE_GROWTH ** (L - 2) * (L - 1) ** EXPERIENCE_POWER.
# The power term makes the first levels come quickly while the first civilization ramps up from nothing; the
# geometric term keeps pace with the tenfold incomes of later civilizations.
EXPERIENCE_BASE = 5.0
EXPERIENCE_GROWTH = 1.45
EXPERIENCE_POWER = 4.0
LEVEL_UP_BONUS_SHARE = 2.0             # level-up bonus = 2 x the level's experience = a fifth of what it took to earn
FIRST_LEVEL_BONUS = 10.0               # row 0 is never paid by a level-up; a storm at level 1 pays half of it


def nice(x, digits=2):
    """Rounds to a number of significant digits, so that the tables read like a designer wrote them."""
    if x == 0:
        return 0.0
    return float(f"{x:.{digits}g}")


def human_price(c, n, level):
    """Price of level `level` of human n in civilization c; level 1 is the purchase. The Upper human of a house
    comes with the house, so its purchase price is 0."""
    if level == 1 and n % 3 == 0:
        return 0.0
    return nice(FIRST_HUMAN_UPGRADE * HUMAN_PRICE_WEIGHT[n] * COST_STEP ** c * HUMAN_PRICE_GROWTH ** (level - 2))


def human_income(n, level):
    return round(HUMAN_INCOME_WEIGHT[n] * ((level + 1) / 2) ** 2, 4)


def building_price(c, b, level):
    return nice(BUILDING_PRICE[b] * COST_STEP ** c * BUILDING_PRICE_GROWTH ** (level - 1))


def town_hall_price(c, level):
    if level == 1:
        return unlock_price(c)
    return nice(TOWN_HALL_PRICE * COST_STEP ** c * BUILDING_PRICE_GROWTH ** (level - 2))


def unlock_price(c):
    return 0.0 if c == 0 else nice(UNLOCK_PRICE * COST_STEP ** c)


def unlock_level(c):
    return 1 + LEVELS_PER_CIVILIZATION * c


def required_experience(level):
    if level == 1:
        return 0.0
    return nice(EXPERIENCE_BASE * EXPERIENCE_GROWTH ** (level - 2) * (level - 1) ** EXPERIENCE_POWER)


HUMAN_COLUMNS = [f"house{h}man{m}{kind}" for h in (1, 2, 3) for m in (1, 2, 3) for kind in ("cost", "income")]
LEVEL_COLUMNS = ["civilizationUnlockLevel", "civilizationUnlockCost", "civilizationBaseIncome", "house1UnlockCost",
                 "house2UnlockLevel", "house2UnlockCost", "house3UnlockLevel", "house3UnlockCost",
                 "bottomBuildingUnlockLevel", "centerBuildingUnlockLevel", "upperBuildingUnlockLevel",
                 "civilizationLocalizationID"]
BUILDING_COLUMNS = ["palaceCost", "palaceSpeedMultiplier", "bottomBuildingCost", "centerBuildingCost",
                    "upperBuildingCost", "buildingsIncomeCoef", "palaceResetCost", "bottomResetCost",
                    "centerResetCost", "upperResetCost"]


def civilization_table(c):
    u = unlock_level(c)
    rows = []
    for i in range(HOUSE_LEVELS):
        # Only row 0 carries the civilization-wide values. The house columns of later rows are the prices of the
        # house upgrades, which are earned by bringing all three humans to the cap and cost nothing.
        if i == 0:
            rows.append([u, unlock_price(c), INCOME_STEP ** c, HOUSE_PRICE[0] * COST_STEP ** c,
                         u + CENTER_HOUSE_OFFSET, nice(HOUSE_PRICE[1] * COST_STEP ** c),
                         u + RIGHT_HOUSE_OFFSET, nice(HOUSE_PRICE[2] * COST_STEP ** c),
                         u + BOTTOM_BUILDING_OFFSET, u + CENTER_BUILDING_OFFSET, u + UPPER_BUILDING_OFFSET, c + 1])
        else:
            rows.append([0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])
    buildings = []
    for level in range(1, BUILDING_LEVELS + 1):
        # Stage advances are free in the windows, so the reset columns hold 0.
        buildings.append([town_hall_price(c, level), round(1 + SPEED_STEP * (level - 1), 4),
                          building_price(c, 0, level), building_price(c, 1, level), building_price(c, 2, level),
                          round(1 + BUILDING_FACTOR_STEP * level, 4), 0, 0, 0, 0])
    humans = []
    for level in range(1, HUMAN_LEVELS + 1):
        row = []
        for n in range(9):
            row += [human_price(c, n, level), human_income(n, level)]
        humans.append(row)
    return {
        "LEVEL_REQUIREMENTS_AND_INCOME": {"columns": LEVEL_COLUMNS, "rows": rows},
        "BUILDINGS": {"columns": BUILDING_COLUMNS, "rows": buildings},
        "HUMANS": {"columns": HUMAN_COLUMNS, "rows": humans},
    }


def player_levels():
    rows = []
    for level in range(1, PLAYER_LEVELS + 1):
        exp = required_experience(level)
        bonus = FIRST_LEVEL_BONUS if level == 1 else nice(LEVEL_UP_BONUS_SHARE * exp)
        rows.append([level, exp, bonus])
    return {"Levels": {"columns": ["level", "requiredExperience", "levelUpBonus"], "rows": rows}}


# ---- Writing --------------------------------------------------------------------------------------------------
def number(x):
    if isinstance(x, int):
        return str(x)
    return format(x, ".15g") if abs(x) < 1e15 else format(x, ".6g")


def dump_table_asset(asset):
    """JSON with one table row per line, so that a table reads like a sheet."""
    out = ["{"]
    keys = list(asset)
    for k_index, key in enumerate(keys):
        table = asset[key]
        out.append(f'  "{key}": {{')
        out.append('    "columns": [' + ", ".join(f'"{c}"' for c in table["columns"]) + "],")
        out.append('    "rows": [')
        rows = table["rows"]
        for r_index, row in enumerate(rows):
            comma = "," if r_index + 1 < len(rows) else ""
            out.append("      [" + ", ".join(number(v) for v in row) + "]" + comma)
        out.append("    ]")
        out.append("  }" + ("," if k_index + 1 < len(keys) else ""))
    out.append("}")
    return "\n".join(out) + "\n"


def core_with_clamp():
    """Core.json as written by hand, with CamClampMaxY following the number of civilizations."""
    text = (HERE / "Core.json").read_text()
    clamp = round(CIVILIZATION_SPACING * (len(CIVILIZATIONS) - 1), 2)
    return re.sub(r'("CamClampMaxY":\s*)[-0-9.eE+]+', lambda m: m.group(1) + f"{clamp:g}", text, count=1)


def outputs():
    files = {HERE / "PlayerLevels.json": dump_table_asset(player_levels()), HERE / "Core.json": core_with_clamp()}
    for c, name in enumerate(CIVILIZATIONS):
        files[HERE / "Civilizations" / f"{name}.json"] = dump_table_asset(civilization_table(c))
    return files


# ---- Pacing simulation ----------------------------------------------------------------------------------------
# A player who always buys what pays back fastest, and unlocks the next civilization as soon as it can be paid
# within five minutes of income. Trips take TRIP_SECONDS at walking-speed factor 1; bonuses, boosters, creatures and
# offline earnings are left out, so real play is faster than this.
TRIP_SECONDS = 10.0
FADE_SECONDS = 0.25
RELEASE_PERIOD = 0.75
RESOURCES_FOR_EXPERIENCE = 10.0
TUTORIAL_SECONDS = 90.0
UNLOCK_HORIZON = 300.0


def load_tables():
    def table(path, key):
        data = json.loads(path.read_text())[key]
        return [dict(zip(data["columns"], row)) for row in data["rows"]]
    levels = table(HERE / "PlayerLevels.json", "Levels")
    civs = []
    for name in CIVILIZATIONS:
        path = HERE / "Civilizations" / f"{name}.json"
        civs.append({k: table(path, k) for k in ("LEVEL_REQUIREMENTS_AND_INCOME", "BUILDINGS", "HUMANS")})
    return levels, civs


class World:
    def __init__(self, civs):
        self.civs = civs
        self.unlocked = [False] * 8
        self.town_hall = [0] * 8
        self.buildings = [[0] * 3 for _ in range(8)]
        self.houses = [[0] * 3 for _ in range(8)]
        self.humans = [[0] * 9 for _ in range(8)]
        self.unlocked[0], self.town_hall[0], self.houses[0][0], self.humans[0][0] = True, 1, 1, 1

    def trial(self):
        """A copy of the player's state that shares the (read-only) tables."""
        other = copy.copy(self)
        other.unlocked, other.town_hall = list(self.unlocked), list(self.town_hall)
        other.buildings = [list(x) for x in self.buildings]
        other.houses = [list(x) for x in self.houses]
        other.humans = [list(x) for x in self.humans]
        return other

    def income(self):
        total = 0.0
        for c in range(8):
            if not self.unlocked[c]:
                continue
            t = self.civs[c]
            r0 = t["LEVEL_REQUIREMENTS_AND_INCOME"][0]
            speed = t["BUILDINGS"][self.town_hall[c] - 1]["palaceSpeedMultiplier"]
            walkers = sum(1 for level in self.humans[c] if level > 0)
            cycle = TRIP_SECONDS / speed + FADE_SECONDS + RELEASE_PERIOD / 2
            rate = min(1 / cycle, 1 / RELEASE_PERIOD / max(walkers, 1))
            factor = 1.0
            for level in self.buildings[c]:
                if level > 0:
                    factor *= t["BUILDINGS"][level - 1]["buildingsIncomeCoef"]
            for n, level in enumerate(self.humans[c]):
                if level > 0:
                    h, m = n // 3 + 1, n % 3 + 1
                    total += r0["civilizationBaseIncome"] * t["HUMANS"][level - 1][f"house{h}man{m}income"] * factor * rate
        return total

    def settle_houses(self):
        for c in range(8):
            for h in range(3):
                level = self.houses[c][h]
                if 1 <= level < HOUSE_LEVELS and all(self.humans[c][3 * h + m] >= 5 * level for m in range(3)):
                    self.houses[c][h] += 1

    def offers(self, player_level):
        found = []
        for c in range(8):
            t = self.civs[c]
            r0 = t["LEVEL_REQUIREMENTS_AND_INCOME"][0]
            if not self.unlocked[c]:
                if self.unlocked[c - 1] and player_level >= r0["civilizationUnlockLevel"]:
                    def unlock(w, c=c):
                        w.unlocked[c], w.town_hall[c], w.houses[c][0], w.humans[c][0] = True, 1, 1, 1
                    found.append((r0["civilizationUnlockCost"], unlock, ("unlock", c)))
                continue
            if self.town_hall[c] < BUILDING_LEVELS and player_level >= r0["civilizationUnlockLevel"]:
                def hall(w, c=c):
                    w.town_hall[c] += 1
                found.append((t["BUILDINGS"][self.town_hall[c]]["palaceCost"], hall, ("hall", c)))
            for b, name in enumerate(("bottom", "center", "upper")):
                level = self.buildings[c][b]
                if level < BUILDING_LEVELS and player_level >= r0[f"{name}BuildingUnlockLevel"]:
                    def build(w, c=c, b=b):
                        w.buildings[c][b] += 1
                    found.append((t["BUILDINGS"][level][f"{name}BuildingCost"], build, ("building", c)))
            for h in range(3):
                level = self.houses[c][h]
                if level == 0:
                    need = r0["civilizationUnlockLevel"] if h == 0 else r0[f"house{h + 1}UnlockLevel"]
                    if player_level >= need:
                        def house(w, c=c, h=h):
                            w.houses[c][h], w.humans[c][3 * h] = 1, 1
                        found.append((r0[f"house{h + 1}UnlockCost"], house, ("house", c)))
                    continue
                for m in range(3):
                    n = 3 * h + m
                    hl = self.humans[c][n]
                    if hl < HUMAN_LEVELS and hl < 5 * level:
                        def human(w, c=c, n=n):
                            w.humans[c][n] += 1
                        found.append((t["HUMANS"][hl][f"house{h + 1}man{m + 1}cost"], human, ("human", c)))
        return found


def simulate(levels, civs, limit_hours=400):
    world, resources, earned, level, now = World(civs), 1.0, 0.0, 1, 0.0
    threshold = [0.0] * (len(levels) + 1)   # threshold[L]: experience at which level L begins
    for L in range(2, len(levels) + 1):
        threshold[L] = threshold[L - 1] + levels[L - 1]["requiredExperience"]
    events = {"level": {1: 0.0}, "unlock": {0: 0.0}, "first upgrade": None}
    while now < limit_hours * 3600:
        income = world.income()
        offers = world.offers(level)
        choice = None
        for cost, apply, tag in offers:
            if tag[0] == "unlock" and cost <= resources + income * UNLOCK_HORIZON:
                choice = (cost, apply, tag)
        if choice is None and offers:
            best = -1.0
            for cost, apply, tag in offers:
                trial = world.trial()
                apply(trial)
                trial.settle_houses()
                score = math.inf if cost <= 0 else (trial.income() - income) / cost
                if score > best:
                    best, choice = score, (cost, apply, tag)
        if choice is None and level >= len(levels):
            break
        cost = choice[0] if choice else math.inf
        while resources < cost:
            dt = (cost - resources) / income
            if level < len(levels):
                if now < TUTORIAL_SECONDS:
                    dt = min(dt, TUTORIAL_SECONDS - now + 1e-6)
                else:
                    dt = min(dt, (threshold[level + 1] * RESOURCES_FOR_EXPERIENCE - earned) / income + 1e-6)
            resources += income * dt
            if now >= TUTORIAL_SECONDS:
                earned += income * dt
            now += dt
            raised = False
            while level < len(levels) and earned / RESOURCES_FOR_EXPERIENCE >= threshold[level + 1]:
                level += 1
                resources += levels[level - 1]["levelUpBonus"]
                events["level"][level] = now
                raised = True
            if raised:
                break
        if choice is None or resources < cost:
            continue
        resources -= cost
        choice[1](world)
        world.settle_houses()
        if choice[2] == ("human", 0) and events["first upgrade"] is None:
            events["first upgrade"] = now
        if choice[2][0] == "unlock":
            events["unlock"][choice[2][1]] = now
    events["end"] = now
    return events


def report():
    levels, civs = load_tables()
    events = simulate(levels, civs)
    def clock(t):
        return f"{t / 3600:5.1f} h" if t >= 3600 else f"{t / 60:5.1f} min"
    print(f"first human upgrade bought after {events['first upgrade']:.0f} s")
    for c, name in enumerate(CIVILIZATIONS):
        t = events["unlock"].get(c)
        print(f"{name:<11} unlocked at {clock(t) if t is not None else 'never'}"
              f"  (player level {civs[c]['LEVEL_REQUIREMENTS_AND_INCOME'][0]['civilizationUnlockLevel']})")
    print("player levels reached:")
    print("  " + ", ".join(f"{L}: {clock(t).strip()}" for L, t in sorted(events["level"].items())))
    print(f"everything bought after {clock(events['end'])}")


def main(argv):
    if "--report" in argv:
        report()
        return 0
    files = outputs()
    if "--check" in argv:
        stale = [str(p.relative_to(HERE)) for p, text in files.items() if not p.exists() or p.read_text() != text]
        if stale:
            print("differs from the formulas: " + ", ".join(stale))
            return 1
        return 0
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
