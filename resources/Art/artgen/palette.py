"""Per-civilization palettes. Every sprite of a civilization takes its colours from here, so a change of a
value below changes the whole civilization consistently once `generate.py` is run again."""

import json
from pathlib import Path

# The civilizations from the bottom of the world upwards, from the configuration's one list; each needs a palette
# below. CIV_VALUE is the number a civilization is stored as (in saves and in the view configuration).
_LISTED = json.loads((Path(__file__).resolve().parents[2] / "Config" / "CivilizationList.json").read_text())[
    "civilizations"]
CIVS = [entry["name"] for entry in _LISTED]
CIV_VALUE = {entry["name"]: entry["value"] for entry in _LISTED}

# Colours shared by every civilization.
COMMON = {
    "glass": "#ffe39a",        # lit window glass (top of its gradient)
    "glass2": "#f3a93e",       # lit window glass (bottom)
    "shadow": "#1d2a1a",       # ground shadows (drawn translucent)
    "gold": "#f4c23c",
    "gold2": "#c98a16",
    "white": "#ffffff",
    "ink": "#3b2a22",          # eyes, fine lines
    "skin": ["#f6cfa5", "#dea57a", "#b87a52"],
}

PALETTES = {
    "CroMagnons": {
        "title": "stone and ochre",
        "wall": "#c7b49a", "wall2": "#a8977f", "stone": "#b3a796",
        "roof": "#c98f55", "roof2": "#a66c38",
        "wood": "#8a5a34", "accent": "#d9762b", "accent2": "#e9c46a", "trim": "#efe4cc",
        "metal": "#efe4cc",
        "ground": "#b6bd6a", "ground2": "#97a452", "grass": "#7f9441", "dirt": "#c9a36a",
        "road": "#d8b77e", "road2": "#b38d55",
        "sky": "#f8e2b6", "sky2": "#bcdcec", "far": "#c9a88c", "far2": "#b08d72",
        "water": "#7fc3d8", "leaf": "#6f9a3e", "leaf2": "#4f7a2c", "trunk": "#7a5230",
        "cloth": ["#b5733c", "#8f6a45", "#c9a46a"], "hair": ["#6b3f22", "#3d2a1c", "#8c5a2b"],
        "creature": "#8a5a3a", "creature2": "#c49a6c",
    },
    "Vikings": {
        "title": "wood and ice blue",
        "wall": "#b07a48", "wall2": "#8c5a32", "stone": "#9aa4ad",
        "roof": "#5d6d86", "roof2": "#45536a",
        "wood": "#7a4a2a", "accent": "#6cc4e6", "accent2": "#c8473d", "trim": "#e6f4fb",
        "metal": "#b8c6d0",
        "ground": "#cfe2d6", "ground2": "#aecdbd", "grass": "#8db7a0", "dirt": "#d7dde0",
        "road": "#a9a29a", "road2": "#857d75",
        "sky": "#e6f5fc", "sky2": "#9fd6f2", "far": "#a7c7dc", "far2": "#f4fbff",
        "water": "#5fb6df", "leaf": "#3f7a5e", "leaf2": "#2c5c46", "trunk": "#6a4428",
        "cloth": ["#5a86b8", "#9c4a3c", "#6f8f5a"], "hair": ["#e8c36a", "#c7652e", "#8a5a32"],
        "creature": "#9b6e48", "creature2": "#e8dccb",
    },
    "Aztecs": {
        "title": "jade and gold",
        "wall": "#d8c8a4", "wall2": "#b9a680", "stone": "#c4b594",
        "roof": "#2fa37a", "roof2": "#1f7d5c",
        "wood": "#8c5b34", "accent": "#2fa37a", "accent2": "#d2452f", "trim": "#f4c23c",
        "metal": "#f4c23c",
        "ground": "#79bb5c", "ground2": "#5c9e45", "grass": "#468a36", "dirt": "#c79a5e",
        "road": "#d9c195", "road2": "#b39a6b",
        "sky": "#dff6e6", "sky2": "#9fe0d2", "far": "#5fa77c", "far2": "#3f8562",
        "water": "#48b8c8", "leaf": "#3f9a48", "leaf2": "#2a7434", "trunk": "#7a5030",
        "cloth": ["#f0f0e4", "#d2452f", "#2fa37a"], "hair": ["#2a1e1a", "#3a2a20", "#1e1612"],
        "creature": "#e8a93a", "creature2": "#5a3a22",
    },
    "Egyptians": {
        "title": "sand and lapis",
        "wall": "#ecd39a", "wall2": "#d4b274", "stone": "#e3c585",
        "roof": "#2e5aac", "roof2": "#1f3f80",
        "wood": "#8c6238", "accent": "#2e5aac", "accent2": "#3db7b0", "trim": "#f4c23c",
        "metal": "#f4c23c",
        "ground": "#efd695", "ground2": "#dcbc73", "grass": "#8fb04c", "dirt": "#e5c47c",
        "road": "#fbf4e2", "road2": "#b8935a",
        "sky": "#fdf0c9", "sky2": "#a6dcf0", "far": "#e6c27a", "far2": "#d1a75c",
        "water": "#3fa7d6", "leaf": "#5f9a3a", "leaf2": "#42782a", "trunk": "#8a6a3a",
        "cloth": ["#fbf6e8", "#3db7b0", "#2e5aac"], "hair": ["#1e1a22", "#2a2226", "#151218"],
        "creature": "#d9a75a", "creature2": "#3a2e2a",
    },
    "Indians": {
        "title": "saffron and teal",
        "wall": "#f6e2bc", "wall2": "#e7c692", "stone": "#e8b48f",
        "roof": "#f39a1e", "roof2": "#cf7410",
        "wood": "#8c5030", "accent": "#1e9c9c", "accent2": "#e4577a", "trim": "#1e9c9c",
        "metal": "#f4c23c",
        "ground": "#97c95a", "ground2": "#79ad44", "grass": "#5f9636", "dirt": "#d9a36a",
        "road": "#e9b98a", "road2": "#c8925e",
        "sky": "#ffe9c2", "sky2": "#ffc9a0", "far": "#b9c97a", "far2": "#92a85c",
        "water": "#35b2b2", "leaf": "#4f9a3a", "leaf2": "#367a2a", "trunk": "#7a4a2a",
        "cloth": ["#f39a1e", "#1e9c9c", "#e4577a"], "hair": ["#1e1616", "#2c1e1a", "#3a2820"],
        "creature": "#f2ede2", "creature2": "#c98b5a",
    },
    "Romans": {
        "title": "marble and crimson",
        "wall": "#f1ede4", "wall2": "#d9d2c3", "stone": "#e3ddd0",
        "roof": "#cc6a3f", "roof2": "#a84e2a",
        "wood": "#8a5a36", "accent": "#b5232e", "accent2": "#e1b84b", "trim": "#b5232e",
        "metal": "#e1b84b",
        "ground": "#a6c96e", "ground2": "#86ad52", "grass": "#6c9a40", "dirt": "#d6b985",
        "road": "#cfc7b8", "road2": "#a79e8e",
        "sky": "#eef7fb", "sky2": "#b3dcf3", "far": "#94b56a", "far2": "#6f9450",
        "water": "#4fa8d8", "leaf": "#3f7a3a", "leaf2": "#2c5c2a", "trunk": "#6a4a2a",
        "cloth": ["#f6f2ea", "#b5232e", "#7a8fb0"], "hair": ["#5a3a22", "#2e2018", "#8a6a3a"],
        "creature": "#8c8a86", "creature2": "#d8d2c6",
    },
    "Chinese": {
        "title": "red and jade",
        "wall": "#f4ead6", "wall2": "#dccdb0", "stone": "#c9c2b2",
        "roof": "#2f8f6e", "roof2": "#1f6a50",
        "wood": "#b8322b", "accent": "#c8312b", "accent2": "#3aa57a", "trim": "#c8312b",
        "metal": "#f0c040",
        "ground": "#9fcf82", "ground2": "#7fb366", "grass": "#5f9a4a", "dirt": "#d4b886",
        "road": "#c8c2b4", "road2": "#a29a88",
        "sky": "#f0f7ee", "sky2": "#c4e6dc", "far": "#8cbfa6", "far2": "#6ca48a",
        "water": "#5ab8c4", "leaf": "#3f8a4a", "leaf2": "#2a6a36", "trunk": "#5a3a2a",
        "cloth": ["#c8312b", "#3aa57a", "#3f5f9a"], "hair": ["#1a1614", "#221a18", "#2a201c"],
        "creature": "#fbfaf6", "creature2": "#2a2626",
    },
    "Arabs": {
        "title": "turquoise and sand",
        "wall": "#f3e4c2", "wall2": "#dcc495", "stone": "#e0c68f",
        "roof": "#2bb3b1", "roof2": "#1e8b8a",
        "wood": "#8c5a34", "accent": "#2bb3b1", "accent2": "#c9543a", "trim": "#2bb3b1",
        "metal": "#e8b64a",
        "ground": "#eccb8f", "ground2": "#d9ad6a", "grass": "#8aa84a", "dirt": "#e2b878",
        "road": "#fdf2dc", "road2": "#bf9460",
        "sky": "#fdeed0", "sky2": "#b0e0ef", "far": "#e8b878", "far2": "#d29a5c",
        "water": "#37b6c6", "leaf": "#5a9a3a", "leaf2": "#3f7a2a", "trunk": "#8a6438",
        "cloth": ["#f7f3ea", "#2bb3b1", "#c9543a"], "hair": ["#231a16", "#2e221c", "#1a1412"],
        "creature": "#d9a96a", "creature2": "#a8743f",
    },
}


def pal(civ):
    p = dict(COMMON)
    p.update(PALETTES[civ])
    return p
