"""Orchestrates the generation: clears the generated folders and writes every file of the kit."""

import glob
import os
import shutil

from . import buildings, characters as ch, entities, previews, scenery, ui, world
from .palette import CIVS, PALETTES
from .styles import STYLES, style


# What the generator owns: these folders of the art kit and the skeleton files.
GENERATED_DIRS = ("Art/UI", "Art/World", "Art/Civs")
GENERATED_GLOBS = ("Skeletons/*.json", "Windows/Previews/*.json")


class Writer:
    """Collects every file of the kit in memory (path relative to the resources folder -> text)."""

    def __init__(self, resources):
        self.resources = resources
        self.files = {}
        self.svgs = 0
        self.bytes = 0
        self.skeletons = 0

    def _write(self, rel, text):
        self.files[rel] = text
        return rel

    def svg(self, rel, s):
        text = s.text()
        self.svgs += 1
        self.bytes += len(text)
        return self._write(rel, text)

    def skeleton(self, sk):
        self.skeletons += 1
        return self._write(f"Skeletons/{sk.name}.json", sk.json())


def write_ui(w):
    d = "Art/UI/"
    for colour in ("green", "blue", "gray", "orange"):
        w.svg(d + f"button_{colour}.svg", ui.button(colour))
        w.svg(d + f"button_{colour}_wide.svg", ui.button(colour, 440, 110))
        w.svg(d + f"button_{colour}_small.svg", ui.button(colour, 200, 84))
        w.svg(d + f"button_round_{colour}.svg", ui.round_button(colour))
    w.svg(d + "panel_large.svg", ui.panel(640, 940))
    w.svg(d + "panel_medium.svg", ui.panel(620, 680))
    w.svg(d + "panel_small.svg", ui.panel(600, 420))
    w.svg(d + "panel_header.svg", ui.header())
    w.svg(d + "inset_row.svg", ui.inset(560, 140))
    w.svg(d + "inset_box.svg", ui.inset(540, 300))
    w.svg(d + "preview_back.svg", ui.preview_back())
    w.svg(d + "counter_back.svg", ui.counter_back())
    w.svg(d + "top_bar.svg", ui.top_bar())
    w.svg(d + "level_badge.svg", ui.level_badge())
    w.svg(d + "bar_back.svg", ui.bar(260, 34))
    w.svg(d + "bar_fill.svg", ui.bar(260, 34, fill=True))
    w.svg(d + "badge.svg", ui.badge())
    w.svg(d + "toggle_on.svg", ui.toggle(True))
    w.svg(d + "toggle_off.svg", ui.toggle(False))
    w.svg(d + "toggle_track.svg", ui.toggle_track())
    w.svg(d + "toggle_knob.svg", ui.toggle_knob())
    w.svg(d + "lock_panel.svg", ui.lock_panel())
    w.svg(d + "lock_panel_civ.svg", ui.lock_panel_civ())
    w.svg(d + "price_tag.svg", ui.price_tag())
    w.svg(d + "button_unlock.svg", ui.unlock_button())
    w.svg(d + "marker_level.svg", ui.marker("level"))
    w.svg(d + "marker_no_resources.svg", ui.marker("no_resources"))
    for name in ("settings", "close", "levelup", "pearl", "lock", "sound", "sound_off", "music", "music_off",
                 "vibration", "vibration_off", "crown", "bird", "x2", "clock", "star", "star_empty", "check",
                 "storm", "back", "gift", "exit", "info", "speed"):
        w.svg(d + f"icon_{name}.svg", ui.icon(name))
    w.svg(d + "pearl_fly.svg", world.pearl(56))
    w.svg(d + "offer_rays.svg", ui.rays())
    w.svg(d + "offer_ring.svg", ui.ring())
    w.svg(d + "offer_ring_back.svg", ui.ring_back())
    w.svg(d + "portrait_frame.svg", ui.portrait_frame())
    w.svg(d + "dim.svg", ui.dim_full())
    w.svg(d + "disc.svg", ui.disc())
    w.svg(d + "hand.svg", ui.hand())
    w.svg(d + "helper_owl.svg", ui.helper())
    for placement in ("TopRight", "TopLeft", "BottomRight", "BottomLeft"):
        w.svg(d + f"bubble_{placement}.svg", ui.bubble(placement))


def write_world(w):
    d = "Art/World/"
    w.svg(d + "pearl.svg", world.pearl(28))
    w.svg(d + "shadow.svg", world.shadow(110, 30))
    w.svg(d + "shadow_small.svg", world.shadow(56, 16))
    w.svg(d + "smoke.svg", world.smoke())
    w.svg(d + "sparkle.svg", world.sparkle())
    w.svg(d + "fx_star.svg", world.star())
    w.svg(d + "fx_puff.svg", world.puff())
    w.svg(d + "fx_heart.svg", world.tap_heart())
    w.svg(d + "fx_feather.svg", world.feather())
    w.svg(d + "fx_leaf.svg", world.leaf())
    w.svg(d + "raindrop.svg", world.raindrop())
    w.svg(d + "rain_splash.svg", world.splash())
    w.svg(d + "bird_body.svg", world.bird_body())
    w.svg(d + "bird_body_died.svg", world.bird_body(dead=True))
    w.svg(d + "bird_wing.svg", world.bird_wing())
    w.svg(d + "bird_wing_back.svg", world.bird_wing(back=True))
    w.svg(d + "storm_cloud.svg", world.storm_cloud())
    w.svg(d + "storm_bolt.svg", world.storm_bolt())
    w.svg(d + "bird_glow.svg", world.glow())
    w.skeleton(entities.bird())
    w.skeleton(entities.storm())


def write_civ(w, civ):
    st = style(civ)
    d = f"Art/Civs/{civ}/"
    w.svg(d + "background.svg", scenery.background(civ))
    w.svg(d + "road.svg", scenery.road(civ))
    w.svg(d + "flag.svg", world.flag(civ))
    w.svg(d + "plot.svg", buildings.plot(st))
    w.svg(d + "name_ribbon.svg", ui.name_ribbon(PALETTES[civ]["accent"]))

    def stages(prefix, make, count):
        out = []
        for n in range(1, count + 1):
            svg = make(st, n)
            out.append((f"skins_upgrade_{n}", w.svg(d + f"{prefix}_{n}.svg", svg), svg))
        return out

    w.skeleton(entities.staged(f"townhall_{civ}", "townhall", civ, stages("townhall", buildings.townhall, 5)))
    for btype, make in (("Bottom", buildings.workshop), ("Center", buildings.tower), ("Upper", buildings.temple)):
        w.skeleton(entities.staged(f"building_{civ}_{btype}", "building", civ, stages(f"building_{btype.lower()}", make, 5)))
    w.skeleton(entities.staged(f"house_{civ}", "house", civ, stages("house", buildings.house, 3)))

    for v in range(3):
        w.svg(d + f"human_head_{v + 1}.svg", ch.human_head(civ, v))
    for k in range(3):
        w.svg(d + f"human_torso_{k + 1}.svg", ch.human_torso(civ, k))
        w.svg(d + f"human_leg_{k + 1}.svg", ch.human_leg(civ, k))
        w.svg(d + f"human_leg_back_{k + 1}.svg", ch.human_leg(civ, k, back=True))
        for v in range(3):
            w.svg(d + f"human_arm_{k + 1}_{v + 1}.svg", ch.human_arm(civ, k, v))
            w.svg(d + f"human_arm_back_{k + 1}_{v + 1}.svg", ch.human_arm(civ, k, v, back=True))
    w.skeleton(entities.human(civ))

    w.svg(d + "ruler_cape.svg", ch.ruler_cape(civ))
    w.svg(d + "ruler_body.svg", ch.ruler_body(civ))
    w.svg(d + "ruler_head.svg", ch.ruler_head(civ))
    w.svg(d + "ruler_arm.svg", ch.ruler_arm(civ))
    w.svg(d + "ruler_staff.svg", ch.ruler_staff(civ))
    w.svg(d + "ruler_icon.svg", ch.ruler_icon(civ))
    w.skeleton(entities.ruler(civ))

    w.svg(d + "creature_body.svg", ch.creature_body(civ))
    w.svg(d + "creature_head.svg", ch.creature_head(civ))
    w.svg(d + "creature_leg.svg", ch.creature_leg(civ))
    w.svg(d + "creature_leg_back.svg", ch.creature_leg(civ, back=True))
    w.svg(d + "creature_tail.svg", ch.creature_tail(civ))
    w.skeleton(entities.creature(civ))


def generate(resources):
    w = Writer(resources)
    write_ui(w)
    write_world(w)
    for civ in CIVS:
        write_civ(w, civ)
    w._write("Art/civ_layout.json", scenery.layout_json())
    # The view configuration lists the preview templates: written with the rest, so that the check sees it too.
    w._write("Config/View.json", previews.view_config_text(os.path.join(resources, "Config", "View.json"),
                                                           previews.write(w)))
    return w


def committed_files(resources):
    """The generated files as they are on disk now, relative to the resources folder."""
    found = set()
    for d in GENERATED_DIRS:
        for folder, _, names in os.walk(os.path.join(resources, d)):
            for n in names:
                found.add(os.path.relpath(os.path.join(folder, n), resources).replace(os.sep, "/"))
    for pattern in GENERATED_GLOBS:
        for f in glob.glob(os.path.join(resources, pattern)):
            found.add(os.path.relpath(f, resources).replace(os.sep, "/"))
    return found


def check(resources, w):
    """0 when the files on disk are exactly what the generator writes; else 1, naming what differs."""
    differ, missing = [], []
    for rel, text in sorted(w.files.items()):
        path = os.path.join(resources, rel)
        if not os.path.exists(path):
            missing.append(rel)
            continue
        with open(path, encoding="utf-8", newline="") as f:
            if f.read() != text:
                differ.append(rel)
    extra = sorted(committed_files(resources) - set(w.files) - {"Art/civ_layout.json"})
    for label, names in (("differs from the generator", differ), ("missing", missing), ("not generated", extra)):
        if names:
            shown = ", ".join(names[:20]) + (f" and {len(names) - 20} more" if len(names) > 20 else "")
            print(f"{label}: {shown}")
    if differ or missing or extra:
        print("art kit is stale: run python3 resources/Art/generate.py")
        return 1
    print(f"art kit up to date: {len(w.files)} files")
    return 0


# The tables that give each civilization its look: a civilization of the list needs a row in every one.
LOOKS = [("palette.py", "PALETTES", PALETTES), ("styles.py", "STYLES", STYLES),
         ("characters.py", "CIV_SKINS", ch.CIV_SKINS), ("characters.py", "HAIR", ch.HAIR),
         ("characters.py", "RULER", ch.RULER), ("characters.py", "SPECIES", ch.SPECIES),
         ("scenery.py", "DECOR", scenery.DECOR), ("scenery.py", "ROAD_STYLE", scenery.ROAD_STYLE)]


def missing_looks():
    return [f"artgen/{file}: {table} has no {civ}" for civ in CIVS for file, table, rows in LOOKS if civ not in rows]


def main(resources, argv=()):
    missing = missing_looks()
    if missing:
        print("\n".join(missing + ["give every civilization of Config/CivilizationList.json its look, then run again"]))
        return 1
    w = generate(resources)
    if "--check" in argv:
        return check(resources, w)
    for sub in GENERATED_DIRS:
        shutil.rmtree(os.path.join(resources, sub), ignore_errors=True)
    for pattern in GENERATED_GLOBS:
        for f in glob.glob(os.path.join(resources, pattern)):
            os.remove(f)
    for rel, text in w.files.items():
        path = os.path.join(resources, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"wrote {w.svgs} SVG files ({w.bytes // 1024} KB) and {w.skeletons} skeletons")
    return 0
