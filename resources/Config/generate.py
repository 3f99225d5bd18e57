#!/usr/bin/env python3
"""Writes the player level table and the eight civilization tables of this folder from the formulas below.

    python3 resources/Config/generate.py            rewrite PlayerLevels.json, Civilizations/*.json and the camera's
                                                    clamp in Core.json (from CivilizationList.json)
    python3 resources/Config/generate.py --check    exit 1 when the files differ from what the formulas give
    python3 resources/Config/generate.py --report [DIR]  let the game's bot play the tables (greedy, casual, idle)
                                                        and print its summaries; charts in DIR

The JSON files are what the game reads; this script is only the designer's calculator. README.md explains the
formulas and which constant to turn for which effect. Every other asset of this folder is written by hand.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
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

INCOME_STEP = 7.75                   # base income of civilization c: INCOME_STEP ** c
COST_STEP = 19.0                     # price scale of civilization c: COST_STEP ** c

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
UNLOCK_PRICE = 400000.0                # unlock price of civilization c >= 1: UNLOCK_PRICE * COST_STEP ** c

# Unlock levels inside a civilization's five player levels, counted from its own unlock level.
CENTER_HOUSE_OFFSET, RIGHT_HOUSE_OFFSET = 1, 3
BOTTOM_BUILDING_OFFSET, CENTER_BUILDING_OFFSET, UPPER_BUILDING_OFFSET = 1, 2, 4

# Experience from level L - 1 to L: EXPERIENCE_BASE * EXPERIENCE_GROWTH ** (L - 2) * (L - 1) ** EXPERIENCE_POWER.
# The power term makes the first levels come quickly while the first civilization ramps up from nothing; the
# geometric term keeps pace with the incomes of later civilizations, each about eight times the one below.
EXPERIENCE_BASE = 5.0
EXPERIENCE_GROWTH = 1.377
EXPERIENCE_POWER = 4.0
LEVEL_UP_BONUS_SHARE = 0.25            # level-up bonus = a quarter of the level's experience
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


# ---- Pacing ---------------------------------------------------------------------------------------------------
# The pacing is measured by the game itself: its player bot plays the real scene with these tables, events and
# offline earnings included. A model of the game beside it disagreed with the game on what the events are worth, so
# there is none here any more; --report runs the bot.
REPORT_RUNS = [("greedy", "--seconds", "1800"), ("greedy", "--days", "7"), ("casual", "--days", "14"),
               ("idle", "--days", "14")]


def find_program():
    for candidate in (os.environ.get("AEONFOLD_BINARY"), HERE.parent.parent / "build" / "aeonfold"):
        if candidate and Path(candidate).is_file():
            return Path(candidate)
    return None


def report(out_dir=None):
    program = find_program()
    if not program:
        print("no built game: build it (build/aeonfold) or name it in AEONFOLD_BINARY", file=sys.stderr)
        return 1
    root = Path(out_dir) if out_dir else Path(tempfile.mkdtemp(prefix="aeonfold-pacing-"))
    env = dict(os.environ, AEONFOLD_RESOURCES=str(HERE.parent))
    runs = []
    for strategy, unit, amount in REPORT_RUNS:
        name = f"{strategy}-{amount}{'s' if unit == '--seconds' else 'd'}"
        data, chart = root / name / "data", root / name
        shutil.rmtree(data, ignore_errors=True)
        args = [str(program), "--headless", "--bot", strategy, unit, amount, "--report", str(chart), "--data-dir",
                str(data)]
        runs.append((name, subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)))
    failed = 0
    for name, process in runs:
        if process.wait() != 0:
            print(f"{name}: the bot's run failed (exit {process.returncode}); see {root / name / 'data'}")
            failed = 1
            continue
        print(f"== {name}")
        print((root / name / "summary.txt").read_text())
    print(f"timelines and charts in {root}")
    return failed


def main(argv):
    if "--report" in argv:
        rest = argv[argv.index("--report") + 1:]
        return report(rest[0] if rest else None)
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
