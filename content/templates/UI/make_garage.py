#!/usr/bin/env python3
"""Writes the garage's templates: CarCell.template.json (one toggle cell of the car and
modification lists) and Garage.template.json (the car list panel, shown first, and the modification
panel with its cells' list, the information panel, the paint toggles and the select, advert and back
buttons, on a canvas of their own, with the UI_GameManager on the canvas root).

Screen layout: 1280 x 720 reference pixels, elements placed from the top-left corner; the garage sits
in the top middle, clear of the slow-motion panel (left) and the scene buttons (right).
Run from this folder: python3 make_garage.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PAINTS = [("White", [0.92, 0.92, 0.92, 1]), ("Red", [0.85, 0.15, 0.1, 1]), ("Blue", [0.15, 0.35, 0.85, 1]),
          ("Yellow", [0.9, 0.75, 0.1, 1]), ("Green", [0.2, 0.7, 0.3, 1])]
PANEL = [0.08, 0.1, 0.14, 0.8]
BUTTON = [0.25, 0.3, 0.38, 1]
WHITE = [1, 1, 1, 1]


def rect(x, y, w, h):
    """A rectangle at (x, y) from its parent's top-left corner, w x h pixels."""
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [x, -y],
            "sizeDelta": [w, h], "pivot": [0, 1]}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}


def text(name, x, y, w, h, value, size=16, align="MiddleLeft"):
    return {"name": name, "components": [rect(x, y, w, h), {"type": "Text", "text": value, "fontSize": size,
                                                              "alignment": align, "color": WHITE}]}


def ref(path, component):
    return {"object": path, "component": component}


def button(name, path, x, y, w, h, label, target=None, method=None, active=True, label_name="Text"):
    components = [rect(x, y, w, h), {"type": "Image", "color": BUTTON},
                  {"type": "Button", "targetGraphic": ref(path, "Image")}]
    if method:
        components[2]["onClick"] = [{"target": target, "method": method}]
    entry = {"name": name, "components": components,
             "children": [{"name": label_name, "components": [fill(), {"type": "Text", "text": label, "fontSize": 16,
                                                                       "alignment": "MiddleCenter", "color": WHITE}]}]}
    if not active:
        entry["active"] = False
    return entry


def cell():
    root = "CarCell"
    return {"objects": [{
        "name": root,
        "components": [
            rect(0, 0, 200, 44),
            {"type": "Image", "color": [0.2, 0.24, 0.3, 0.95]},
            {"type": "Toggle", "isOn": False, "targetGraphic": ref(root, "Image"), "graphic": ref(root + "/Check", "Image")},
            {"type": "UI_CarElement", "carName": ref(root + "/Label", "Text"), "carImage": ref(root + "/Picture", "Image"),
             "carToggle": ref(root, "Toggle"), "carBuyed": ref(root + "/Buyed", "Image")},
        ],
        "children": [
            {"name": "Check", "components": [fill(), {"type": "Image", "color": [0.95, 0.55, 0.1, 0.85],
                                                      "raycastTarget": False}]},
            {"name": "Picture", "components": [rect(4, 4, 64, 36), {"type": "Image", "color": WHITE,
                                                                    "preserveAspect": True, "raycastTarget": False}]},
            {"name": "Label", "components": [rect(76, 0, 180, 44), {"type": "Text", "text": "", "fontSize": 16,
                                                                    "alignment": "MiddleLeft", "color": WHITE,
                                                                    "raycastTarget": False}]},
            {"name": "Buyed", "active": False, "components": [rect(176, 14, 16, 16), {"type": "Image", "color": [0.3, 0.8, 0.3, 1]}]},
        ]}]}


def list_box(name, x, y, w, h):
    return {"name": name, "components": [
        rect(x, y, w, h), {"type": "ToggleGroup", "allowSwitchOff": True},
        {"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": True}]}


def paint_toggle(path, index, name, colour):
    return {"name": name, "components": [
        rect(70 + index * 34, 0, 28, 28), {"type": "Image", "color": colour},
        {"type": "Toggle", "isOn": False, "targetGraphic": ref(path, "Image"), "graphic": ref(path + "/Check", "Image"),
         "group": ref("Garage/PanelModifications/Paint", "ToggleGroup")}],
        "children": [{"name": "Check", "components": [rect(9, 9, 10, 10), {"type": "Image", "color": [0, 0, 0, 1],
                                                                          "raycastTarget": False}]}]}


def garage():
    root = "Garage"
    manager = ref(root, "UI_GameManager")
    mods = root + "/PanelModifications"
    info = mods + "/Info"
    paint = mods + "/Paint"
    cars_panel = {"name": "PanelCars", "components": [rect(380, 20, 300, 220), {"type": "Image", "color": PANEL}],
                  "children": [text("Title", 12, 6, 276, 28, "Garage", 20), list_box("List", 12, 40, 276, 170)]}
    mods_panel = {
        "name": "PanelModifications", "active": False,
        "components": [rect(380, 20, 600, 300), {"type": "Image", "color": PANEL}],
        "children": [
            text("Title", 12, 6, 276, 28, "Modifications", 20),
            list_box("List", 12, 40, 200, 250),
            {"name": "Info", "components": [rect(226, 40, 362, 170)], "children": [
                {"name": "Picture", "components": [rect(0, 0, 160, 90), {"type": "Image", "color": WHITE,
                                                                         "preserveAspect": True}]},
                text("CarName", 172, 0, 190, 26, "", 20),
                text("ModificationName", 172, 28, 190, 24, ""),
                text("PowerCaption", 172, 56, 110, 22, "Power, hp", 14),
                text("Power", 282, 56, 80, 22, "", 16),
                text("MaxSpeedCaption", 172, 80, 110, 22, "Top speed, km/h", 14),
                text("MaxSpeed", 282, 80, 80, 22, "", 16),
                text("DriveCaption", 172, 104, 110, 22, "Drive", 14),
                text("DriveType", 282, 104, 80, 22, "", 16),
            ]},
            {"name": "Paint", "components": [rect(226, 216, 362, 28), {"type": "ToggleGroup", "allowSwitchOff": True}],
             "children": [text("Caption", 0, 0, 64, 28, "Paint", 14)] +
                         [paint_toggle(paint + "/" + n, i, n, c) for i, (n, c) in enumerate(PAINTS)]},
            button("Select", mods + "/Select", 226, 254, 110, 36, "Select"),
            {"name": "Ads", "active": False,
             "components": [rect(226, 254, 150, 36), {"type": "Image", "color": [0.55, 0.35, 0.1, 1]},
                            {"type": "Button", "targetGraphic": ref(mods + "/Ads", "Image")}],
             "children": [text("Caption", 8, 0, 90, 36, "Watch ad", 15),
                          text("Count", 98, 0, 48, 36, "0/2", 16, "MiddleCenter")]},
            button("Back", mods + "/Back", 478, 254, 110, 36, "Back", manager, "OpenMenuCars"),
        ]}
    component = {
        "type": "UI_GameManager", "cars_SO": "catalogues/cars.asset.json", "spawnCountModificationsMax": 10,
        "cellTemplate": "templates/UI/CarCell.template.json",
        "carItemsParent": ref(root + "/PanelCars/List", "Transform"),
        "carModificationItemsParent": ref(mods + "/List", "Transform"),
        "panelCars": {"object": root + "/PanelCars"}, "panelModifications": {"object": mods},
        "carName": ref(info + "/CarName", "Text"), "carModificationName": ref(info + "/ModificationName", "Text"),
        "carModificationPower": ref(info + "/Power", "Text"), "carModificationMaxSpeed": ref(info + "/MaxSpeed", "Text"),
        "carModificationDriveType": ref(info + "/DriveType", "Text"),
        "carModificationImage": ref(info + "/Picture", "Image"),
        "carColorSelect": [ref(paint + "/" + n, "Toggle") for n, _ in PAINTS],
        "carSelectButton": {"object": mods + "/Select"}, "adsButton": {"object": mods + "/Ads"},
        "adsButtonText": ref(mods + "/Ads/Count", "Text"),
    }
    return {"objects": [{"name": root, "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, component],
                         "children": [cars_panel, mods_panel]}]}


def write(name, document):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("CarCell.template.json", cell())
    write("Garage.template.json", garage())
