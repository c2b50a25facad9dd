#!/usr/bin/env python3
"""Writes Dashboard.template.json: the driving scene's heads-up display, a screen-space canvas with
the QB_Dashboard on its root. A panel at the bottom centre holds the engine-speed bar (a filled
image the dashboard sets from rpm / maxRPM), the speed figure with its unit, the gear and the
handbrake lamp; the frame-rate counter sits at the top centre. The scene's game-scene manager
hands the spawned car's controller to the dashboard; a suspension-wheel car's player control
writes the speed and gear labels itself.

Usage: make_dashboard.py   (writes beside this script)
"""

import json
import os

ROOT = "Dashboard"
WHITE = [1, 1, 1, 1]


def ref(path, component):
    return {"object": f"{ROOT}/{path}", "component": component}


def rect(anchor, position, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": position,
            "sizeDelta": size, "pivot": pivot or anchor}


def text(name, anchor, position, size, value, font, alignment, color=WHITE):
    return {"name": name, "components": [
        rect(anchor, position, size, [0.5, 0.5]),
        {"type": "Text", "text": value, "fontSize": font, "alignment": alignment, "color": color,
         "richText": True}]}


def template():
    panel = {
        "name": "Panel",
        "components": [rect([0.5, 0], [0, 16], [420, 112], [0.5, 0]),
                       {"type": "Image", "color": [0, 0, 0, 0.5], "raycastTarget": False}],
        "children": [
            {"name": "RpmBack", "components": [
                rect([0.5, 1], [0, -10], [396, 16], [0.5, 1]),
                {"type": "Image", "color": [0.2, 0.2, 0.2, 0.9], "raycastTarget": False}],
             "children": [{"name": "Rpm", "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                  "sizeDelta": [0, 0], "pivot": [0.5, 0.5]},
                 {"type": "Image", "color": [0.95, 0.45, 0.1, 1], "imageType": "Filled",
                  "fillMethod": "Horizontal", "fillAmount": 0, "raycastTarget": False}]}]},
            text("Speed", [0.5, 0], [-40, 44], [160, 60], "0", 48, "MiddleRight"),
            text("Unit", [0.5, 0], [76, 30], [60, 30], "km/h", 18, "MiddleLeft", [0.8, 0.8, 0.8, 1]),
            text("Gear", [0.5, 0], [150, 46], [110, 36], "Gear: N", 22, "MiddleCenter"),
            {"name": "Handbrake", "components": [
                rect([0.5, 0], [-170, 44], [34, 34], [0.5, 0.5]),
                {"type": "Image", "color": WHITE, "raycastTarget": False}],
             "children": [text("Label", [0.5, 0.5], [0, 0], [34, 34], "P", 22, "MiddleCenter", [0, 0, 0, 1])]},
        ],
    }
    root = {
        "name": ROOT,
        "components": [
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1},
            {"type": "Norvane::QB_Dashboard",
             "speed": ref("Panel/Speed", "Text"), "gear": ref("Panel/Gear", "Text"),
             "fps": ref("Fps", "Text"), "rpm": ref("Panel/RpmBack/Rpm", "Image"),
             "handbrake": ref("Panel/Handbrake", "Image")},
        ],
        "children": [text("Fps", [0.5, 1], [0, -18], [160, 28], "FPS: 0", 18, "MiddleCenter"), panel],
    }
    return {"objects": [root]}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Dashboard.template.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
