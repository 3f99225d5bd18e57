"""The window previews: one small template per picture a window shows (town halls, buildings, the houses of a
civilization, its three kinds of human), each a skeleton of the kit drawn in the window's layer, with the two
colours the window takes from it, and the preview lists of the view configuration that name them."""

import json

from .colour import mix
from .palette import CIV_VALUE, CIVS, pal

BUILDINGS = ["Bottom", "Center", "Upper"]
HUMANS = ["Upper", "Center", "Bottom"]
FOLDER = "Windows/Previews/"


def colours(civ):
    """A pale wash of the civilization's accent behind the picture, and a deep shade of it for the text."""
    p = pal(civ)
    back = mix(p["accent"], "#ffffff", 0.72)
    text = mix(p["accent"], "#2a1a14", 0.6)
    return back, text


def _rgba(c):
    return [round(int(c[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


def _template(name, kind, keys, civ, skeleton, skin=None):
    back, text = colours(civ)
    preview = {"_backColor": _rgba(back), "_textColor": _rgba(text), "_skeletonView": {"ref": "."}}
    preview.update(keys)
    animation = {"_skeletonData": {"asset": f"Skeletons/{skeleton}.json"}, "_animationName": "idle",
                 "_loop": True, "_unscaledTime": True}
    if kind == "UIHumanPreview":
        animation["_animationName"] = "gait"
    if skin:
        animation["_initialSkin"] = skin
    node = {
        "name": name,
        "components": [
            {"type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1],
                                                 "_sizeDelta": [-36, -36]}},
            {"type": kind, "fields": preview},
            {"type": "SkeletonAnimation", "fields": animation},
            {"type": "SkeletonGraphic", "fields": {"_fit": True}},
        ],
    }
    return json.dumps(node, indent=2) + "\n"


def write(writer):
    """Writes every template and returns the four preview lists of the view configuration."""
    lists = {"TownHallPreviews": [], "BuildingPreviews": [], "HousePreviews": [], "HumanPreviews": []}
    for civ in CIVS:
        value = CIV_VALUE[civ]
        path = FOLDER + f"TownHall_{civ}.json"
        writer._write(path, _template(f"TownHall_{civ}", "UITownHallPreview", {"CivType": value}, civ,
                                      f"townhall_{civ}"))
        lists["TownHallPreviews"].append({"Template": path, "CivType": civ})
        for i, building in enumerate(BUILDINGS):
            path = FOLDER + f"Building_{civ}_{building}.json"
            writer._write(path, _template(f"Building_{civ}_{building}", "UIBuildingPreview",
                                          {"CivilizationType": value, "BuildingType": i}, civ,
                                          f"building_{civ}_{building}"))
            lists["BuildingPreviews"].append({"Template": path, "CivilizationType": civ, "BuildingType": building})
        # The three houses of a civilization share one picture, the Left house's.
        path = FOLDER + f"House_{civ}.json"
        writer._write(path, _template(f"House_{civ}", "UIHousePreview", {"CivilizationType": value, "HouseType": 0},
                                      civ, f"house_{civ}"))
        lists["HousePreviews"].append({"Template": path, "CivilizationType": civ, "HouseType": "Left"})
        for i, human in enumerate(HUMANS):
            path = FOLDER + f"Human_{civ}_{human}.json"
            writer._write(path, _template(f"Human_{civ}_{human}", "UIHumanPreview",
                                          {"CivilizationType": value, "HumanType": i}, civ, f"human_{civ}",
                                          skin=f"Left_{human}"))
            lists["HumanPreviews"].append({"Template": path, "CivilizationType": civ, "HumanType": human})
    return lists


def view_config_text(path, lists):
    """The view configuration with the preview lists put in, everything else of it kept as it is."""
    with open(path, encoding="utf-8") as f:
        view = json.load(f)
    for key, entries in lists.items():
        view[key] = entries
    return json.dumps(view, indent=2) + "\n"


def update_view_config(path, lists):
    """Puts the preview lists into the view configuration, keeping everything else of it as it is."""
    text = view_config_text(path, lists)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
