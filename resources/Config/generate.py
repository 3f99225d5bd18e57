#!/usr/bin/env python3
"""Writes the player level table and the eight civilization tables of this folder from the formulas below.

    python3 resources/Config/generate.py            rewrite PlayerLevels.json, Civilizations/*.json, the camera's
                                                    clamp in Core.json, the world's scenes and the game's
                                                    enumeration (all from CivilizationList.json)
    python3 resources/Config/generate.py --check    exit 1 when the files differ from what the formulas and the
                                                    list give, or a civilization lacks its texts
    python3 resources/Config/generate.py --report [DIR]  let the game's bot play the tables (greedy, casual, idle)
                                                        and print its summaries; charts in DIR

The JSON files are what the game reads; this script is only the designer's calculator. README.md explains the
formulas and which constant to turn for which effect. Every other asset of this folder is written by hand.
"""
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
RESOURCES = HERE.parent
SOURCES = RESOURCES.parent / "src"


def read_civilization_list():
    """The civilizations from the bottom of the world upwards, each with the number saves store it as. The one
    list: the art generator reads it too, and the game's enumeration and the world's scenes are written from it."""
    path = HERE / "CivilizationList.json"
    entries = json.loads(path.read_text())["civilizations"]
    names, values = [], []
    for i, entry in enumerate(entries):
        name, value = entry.get("name"), entry.get("value")
        if not isinstance(name, str) or not re.fullmatch(r"[A-Z][A-Za-z0-9]*", name) or name == "None":
            sys.exit(f"{path.name}: civilizations[{i}]: the name must be a word starting with a capital letter "
                     f"(it becomes a name in the code), found {name!r}")
        if not isinstance(value, int) or isinstance(value, bool) or value < 0:
            sys.exit(f"{path.name}: civilizations[{i}] ({name}): the value must be a whole number from 0, "
                     f"found {value!r}")
        if name in names:
            sys.exit(f"{path.name}: civilizations[{i}]: {name} is listed twice")
        if value in values:
            sys.exit(f"{path.name}: civilizations[{i}] ({name}): value {value} is already "
                     f"{names[values.index(value)]}'s; saves tell civilizations apart by it")
        names.append(name)
        values.append(value)
    if not names:
        sys.exit(f"{path.name}: the list of civilizations is empty")
    return names, values


CIVILIZATIONS, CIVILIZATION_VALUES = read_civilization_list()
# World units between two stacked civilizations: the camera's upper clamp is one step per civilization above the
# first.
CIVILIZATION_SPACING = 10.08
WORLD_WIDTH = 5.67

# ---- The balance constants ------------------------------------------------------------------------------------
LEVELS_PER_CIVILIZATION = 5          # civilization c unlocks at player level 1 + 5c
PLAYER_LEVELS = LEVELS_PER_CIVILIZATION * len(CIVILIZATIONS)  # the last civilization's five levels end the table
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


def civilization_y(c):
    return round(CIVILIZATION_SPACING * c, 2)


def vector(*values):
    return "[" + ", ".join(number(v) for v in values) + "]"


def enumeration_list():
    """The names and stored values of the game's enumeration of civilizations, included by src/game/Enums.h."""
    lines = ["// Written by resources/Config/generate.py from resources/Config/CivilizationList.json: run it after",
             "// changing the list, and do not edit this file. One line a civilization, from the bottom of the world",
             "// upwards: AEON_CIVILIZATION(name, the number saves store it as).",
             "// clang-format off"]
    lines += [f"AEON_CIVILIZATION({name}, {value})" for name, value in zip(CIVILIZATIONS, CIVILIZATION_VALUES)]
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


def world_scene():
    """The world: one instance of the civilization layout per civilization, stacked from the bottom, and the
    collider that takes the camera's drags over all of them. The game scene adds the world's behaviour."""
    height = CIVILIZATION_SPACING * len(CIVILIZATIONS)
    out = ["{",
           '  "name": "World",',
           '  "components": [',
           '    { "type": "BoxCollider2D", "fields": { "_size": ' + vector(WORLD_WIDTH, round(height, 2)) +
           ', "_offset": ' + vector(0, round((height - CIVILIZATION_SPACING) / 2, 2)) + " } }",
           "  ],",
           '  "children": [',
           '    { "name": "Preview", "prefab": "Scenes/WorldPreview.json" },']
    civs = []
    for c, (name, value) in enumerate(zip(CIVILIZATIONS, CIVILIZATION_VALUES)):
        art = [("_background", f"Art/Civs/{name}/background.svg"), ("_road", f"Art/Civs/{name}/road.svg"),
               ("_townHallSkeleton", f"Skeletons/townhall_{name}.json")]
        art += [(f"_{b.lower()}BuildingSkeleton", f"Skeletons/building_{name}_{b}.json")
                for b in ("Bottom", "Center", "Upper")]
        art += [(f"_{kind}Skeleton", f"Skeletons/{kind}_{name}.json") for kind in ("house", "human", "ruler", "creature")]
        block = ["    {",
                 '      "prefab": "Scenes/Civilization.json",',
                 f'      "name": "{name}",',
                 f'      "transform": {{"position": {vector(0, civilization_y(c), 0)}}},',
                 '      "overrides": {',
                 '        "": {',
                 f'          "CivilizationInfo": {{"_civilizationType": {value}, '
                 f'"_civilizationData": {{"asset": "Config/Civilizations/{name}.json"}}}},',
                 '          "CivilizationArt": {']
        block += [f'            "{field}": {{"asset": "{asset}"}}' + ("," if i + 1 < len(art) else "")
                  for i, (field, asset) in enumerate(art)]
        block += ["          }", "        }", "      }", "    }"]
        civs.append("\n".join(block))
    out.append(",\n".join(civs))
    out += ["  ]", "}"]
    return "\n".join(out) + "\n"


def world_preview_scene():
    """The pictures of every civilization's ground and road, stacked like the world."""
    sprite = ('{{"name": "{part}", "components": [{{"type": "SpriteRenderer", "fields": {{"_sprite": {{"asset": '
              '"Art/Civs/{name}/{file}.svg"}}, "_size": ' + vector(WORLD_WIDTH, CIVILIZATION_SPACING) +
              ', "_sortingOrder": {order}}}}}]}}')
    civs = []
    for c, name in enumerate(CIVILIZATIONS):
        civs.append("\n".join([
            "    {",
            f'      "name": "{name}", "transform": {{"position": {vector(0, civilization_y(c), 0)}}},',
            '      "children": [',
            "        " + sprite.format(part="Background", name=name, file="background", order=-1000) + ",",
            "        " + sprite.format(part="Road", name=name, file="road", order=-900),
            "      ]",
            "    }"]))
    return "\n".join(["{", '  "name": "WorldPreview",', '  "children": [', ",\n".join(civs), "  ]", "}"]) + "\n"


# The texts every civilization has in the sheet, after "KEY_CIVA_<order number>".
CIVILIZATION_TEXTS = (["_NAME", "_MAIN_BUILDING", "_MAIN_BUILDING_DESC", "_HOUSE"] +
                      [f"_BUILDING_{b}{d}" for b in (1, 2, 3) for d in ("", "_DESC")] +
                      [f"_HUMAN_{h}" for h in range(1, 10)])


def localization_problems():
    """What the civilizations' sheet lacks or holds beyond the list: every civilization needs each of its texts in
    every language, keyed by its order number, and no texts of a civilization the list does not have."""
    sheet = RESOURCES / "Localization" / "Civilizations.csv"
    with sheet.open(newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    if not rows:
        return [f"{sheet.name}: empty"]
    languages = rows[0][1:]
    texts = {row[0]: row[1:] for row in rows[1:] if row}
    problems = []
    wanted = set()
    for c, name in enumerate(CIVILIZATIONS):
        keys = [f"KEY_CIVA_{c + 1}{suffix}" for suffix in CIVILIZATION_TEXTS]
        wanted.update(keys)
        if not any(key in texts for key in keys):
            problems.append(f"{sheet.name}: {name} has none of its texts ({keys[0]} ... {keys[-1]})")
            continue
        for key in keys:
            row = texts.get(key)
            if row is None:
                problems.append(f"{sheet.name}: {name} has no {key}")
                continue
            for language, text in zip(languages, row + [""] * (len(languages) - len(row))):
                if not text.strip():
                    problems.append(f"{sheet.name}: {key} ({name}) has no {language} text")
    for key in texts:
        if re.fullmatch(r"KEY_CIVA_\d+_.*", key) and key not in wanted:
            problems.append(f"{sheet.name}: {key} belongs to no civilization of the list")
    return problems


def outputs():
    files = {HERE / "PlayerLevels.json": dump_table_asset(player_levels()), HERE / "Core.json": core_with_clamp(),
             SOURCES / "game" / "CivilizationList.inc": enumeration_list(),
             RESOURCES / "Scenes" / "World.json": world_scene(),
             RESOURCES / "Scenes" / "WorldPreview.json": world_preview_scene()}
    for c, name in enumerate(CIVILIZATIONS):
        files[HERE / "Civilizations" / f"{name}.json"] = dump_table_asset(civilization_table(c))
    return files


def stale_tables():
    """Tables of civilizations that are no longer listed: the game would not read them, so they only mislead."""
    listed = {f"{name}.json" for name in CIVILIZATIONS}
    return sorted(p for p in (HERE / "Civilizations").glob("*.json") if p.name not in listed)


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
    problems = localization_problems()
    problems += [f"{p.relative_to(HERE)}: not a civilization of the list; remove it" for p in stale_tables()]
    if "--check" in argv:
        stale = [str(p.relative_to(RESOURCES.parent)) for p, text in files.items()
                 if not p.exists() or p.read_text() != text]
        if stale:
            problems.insert(0, "differs from the formulas and the list (run resources/Config/generate.py): " +
                            ", ".join(stale))
    else:
        for path, text in files.items():
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
