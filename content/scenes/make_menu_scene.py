#!/usr/bin/env python3
"""Writes menu.scene.json: the main menu with its side bar (panel buttons and Exit) and four
panels in one place, shown one at a time by `Menu`: 0 levels (with the web links), 1 maps,
2 settings, 3 graphics. The lower left and right corners stay clear of the frontend's
on-screen driving controls. The layout is in pixels around the screen's centre and fits a 960 x 540 screen (what
the settings service's first run gives on a 1280 x 720 one). Run from this folder."""

import json

WHITE = [1, 1, 1, 1]
DIM = [0.78, 0.8, 0.85, 1]
BUTTON = [0.22, 0.25, 0.31, 1]
ACCENT = [0.95, 0.55, 0.1, 1]
WEBSITE = "https://example.org/softcar"
PRIVACY = "https://example.org/softcar/privacy"
LEVELS = ["drive", "demo"]


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
            "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}


def ref(path, component):
    return {"object": path, "component": component}


def call(path, component, method, argument=None):
    binding = {"target": ref(path, component), "method": method}
    if argument is not None:
        binding["argument"] = argument
    return binding


class Node:
    """One scene object; `path` is its object path from the scene root."""

    def __init__(self, name, parent=None, components=None):
        self.name = name
        self.path = f"{parent.path}/{name}" if parent else name
        self.components = components or []
        self.children = []
        if parent:
            parent.children.append(self)

    def doc(self):
        d = {"name": self.name, "components": self.components}
        if self.children:
            d["children"] = [c.doc() for c in self.children]
        return d


def label(parent, name, text, pos, size, font=18, align="MiddleLeft", colour=WHITE, anchor=(0.5, 0.5)):
    return Node(name, parent, [rect(pos, size, anchor), {"type": "Text", "text": text, "fontSize": font,
                                                         "alignment": align, "color": colour,
                                                         "raycastTarget": False}])


def button(parent, name, text, pos, size, on_click, font=20):
    node = Node(name, parent)
    node.components = [rect(pos, size), {"type": "Image", "color": BUTTON},
                       {"type": "Button", "targetGraphic": ref(node.path, "Image"), "onClick": on_click}]
    Node("Text", node, [fill(), {"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter",
                                 "color": WHITE, "raycastTarget": False}])
    return node


def toggle(parent, name, text, pos, size, on_change, group=None, on=False):
    """A toggle with a check box at its left and its label beside it."""
    node = Node(name, parent)
    box = Node("Box", node, [rect((6, 0), (18, 18), anchor=(0, 0.5), pivot=(0, 0.5)),
                             {"type": "Image", "color": [0.1, 0.11, 0.14, 1], "raycastTarget": False}])
    check = Node("Check", box, [rect((0, 0), (12, 12)), {"type": "Image", "color": ACCENT, "raycastTarget": False}])
    t = {"type": "Toggle", "isOn": on, "targetGraphic": ref(node.path, "Image"),
         "graphic": ref(check.path, "Image"), "onValueChanged": on_change}
    if group:
        t["group"] = ref(group.path, "ToggleGroup")
    node.components = [rect(pos, size), {"type": "Image", "color": BUTTON}, t]
    Node("Label", node, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "anchoredPosition": [14, 0], "sizeDelta": [-28, 0], "pivot": [0.5, 0.5]},
                         {"type": "Text", "text": text, "fontSize": 16, "alignment": "MiddleCenter",
                          "color": WHITE, "raycastTarget": False}])
    return node


def slider(parent, name, pos, size, low, high, value, on_change):
    node = Node(name, parent)
    area = Node("Fill Area", node, [fill()])
    fill_node = Node("Fill", area, [fill(), {"type": "Image", "color": ACCENT, "raycastTarget": False}])
    handle = Node("Handle", node, [rect((0, 0), (14, 0), anchor=(1, 0.5)), {"type": "Image", "color": WHITE}])
    handle.components[0]["anchorMin"] = [1, 0]
    handle.components[0]["anchorMax"] = [1, 1]
    node.components = [rect(pos, size), {"type": "Image", "color": BUTTON},
                       {"type": "Slider", "minValue": low, "maxValue": high, "value": value,
                        "fillRect": ref(fill_node.path, "RectTransform"), "handleRect": ref(handle.path, "RectTransform"),
                        "targetGraphic": ref(handle.path, "Image"), "onValueChanged": on_change}]
    return node


def dropdown(parent, name, pos, size, on_change_field):
    node = Node(name, parent)
    caption = Node("Label", node, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "anchoredPosition": [0, 0], "sizeDelta": [-20, 0], "pivot": [0.5, 0.5]},
                                   {"type": "Text", "text": "", "fontSize": 16, "alignment": "MiddleLeft",
                                    "color": WHITE, "raycastTarget": False}])
    node.components = [rect(pos, size), {"type": "Image", "color": BUTTON},
                       {"type": "Dropdown", "targetGraphic": ref(node.path, "Image"),
                        "captionText": ref(caption.path, "Text")}]
    return node


def panel(parent, name, title):
    node = Node(name, parent, [rect((110, 0), (700, 490)), {"type": "Image", "color": [0.09, 0.1, 0.13, 0.92]},
                               {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                "blocksRaycasts": False}])
    label(node, "Title", title, (0, 215), (660, 40), font=28, align="MiddleLeft")
    return node


ROW_LEFT = -330


def row_label(parent, name, text, y):
    label(parent, name + "Label", text, (ROW_LEFT + 75, y), (150, 30), font=17, colour=DIM)


def toggle_row(parent, name, text, y, options, handler, width=92, on=0):
    row = Node(name, parent, [rect((0, y), (680, 32)), {"type": "ToggleGroup", "allowSwitchOff": False}])
    row_label(row, name, text, 0)
    toggles = []
    for i, option in enumerate(options):
        x = ROW_LEFT + 160 + i * (width + 6) + width / 2
        toggles.append(toggle(row, f"{name}{i}", option, (x, 0), (width, 30),
                              [call("Canvas/Panels/Settings", "SettingsWindow", handler)], group=row,
                              on=i == on))
    return [ref(t.path, "Toggle") for t in toggles]


def settings_panel(panels):
    """The controls start at the settings service's first-run values, so that restoring those values
    changes nothing and fires no handler (the graphics panel's quality level then stands)."""
    p = panel(panels, "Settings", "Settings")
    y0, step = 170, 36
    f = {}
    f["ScreenToggles"] = toggle_row(p, "Screen", "Screen size", y0, ["Half", "3/4", "Full"], "SetResolution", on=1)
    f["GraphToggles"] = toggle_row(p, "Quality", "Quality", y0 - step, ["Low", "Medium", "High"], "SetQuality", on=1)
    f["mapOjectToggles"] = toggle_row(p, "MapObjects", "Map objects", y0 - 2 * step, ["Low", "High"], "SetMapQuality", on=1)
    f["FPSToggles"] = toggle_row(p, "FPS", "Frame rate", y0 - 3 * step, ["30", "60", "120"], "SetFPS", on=1)
    f["LanguageToggles"] = toggle_row(p, "Language", "Language", y0 - 4 * step,
                                      ["EN", "RU", "FR", "DE", "IT", "TR", "ES"], "SetLanguage", width=66)
    row_label(p, "Sound", "Sound volume", y0 - 5 * step)
    music = slider(p, "SoundVolume", (ROW_LEFT + 160 + 150, y0 - 5 * step), (300, 20), 0, 1, 1,
                   [call(p.path, "SettingsWindow", "SetSoundVolume")])
    row_label(p, "Sensitivity", "Sensitivity", y0 - 6 * step)
    sensitivity = slider(p, "Sensitivity", (ROW_LEFT + 160 + 150, y0 - 6 * step), (300, 20), 1, 20, 10,
                         [call(p.path, "SettingsWindow", "OnSensitivitySliderChanged")])
    row_label(p, "Shadows", "Shadows", y0 - 7 * step)
    shadows = toggle(p, "Shadows", "On", (ROW_LEFT + 160 + 46, y0 - 7 * step), (92, 30),
                     [call(p.path, "SettingsWindow", "SetShadows")], on=True)
    f["volumeProfileToggles"] = toggle_row(p, "Profile", "Post-processing", y0 - 8 * step, ["Default", "Vivid"],
                                           "SetVolumeProfile", on=1)
    row_label(p, "Bloom", "Bloom", y0 - 9 * step)
    bloom = toggle(p, "Bloom", "On", (ROW_LEFT + 160 + 46, y0 - 9 * step), (92, 30),
                   [call(p.path, "SettingsWindow", "SetBloom")])
    f["controlType"] = toggle_row(p, "Control", "Controls", y0 - 10 * step, ["Buttons", "Sticks"], "SetControll")
    f["musicVolume"] = ref(music.path, "Slider")
    f["sensitivitySlider"] = ref(sensitivity.path, "Slider")
    f["shadowsToggle"] = ref(shadows.path, "Toggle")
    f["bloomToggle"] = ref(bloom.path, "Toggle")
    p.components.append({"type": "SettingsWindow", **f})
    return p


def graphics_panel(panels):
    p = panel(panels, "Graphics", "Graphics")
    y0, step = 165, 38
    f = {}
    rows = [("fpsDropdown", "Fps", "Frame-rate limit"), ("textureQualityDropdown", "Texture", "Textures"),
            ("antiAliasingDropdown", "AntiAliasing", "Anti-aliasing"),
            ("shadowQualityDropdown", "ShadowQuality", "Shadow quality"), ("renderScaleDropdown", "RenderScale",
                                                                           "Render scale")]
    for i, (field, name, text) in enumerate(rows):
        row_label(p, name, text, y0 - i * step)
        d = dropdown(p, name, (ROW_LEFT + 160 + 120, y0 - i * step), (240, 30), field)
        f[field] = ref(d.path, "Dropdown")
    toggles = [("vsyncToggle", "VSync", "Vertical sync"), ("hdrToggle", "HDR", "HDR"),
               ("lodBiasToggle", "LODBias", "Detail (LOD bias)"), ("realtimeLightsToggle", "RealtimeLights",
                                                                   "Realtime sun"), ("shadowsToggle", "Shadows", "Shadows")]
    for i, (field, name, text) in enumerate(toggles):
        y = y0 - (len(rows) + i) * step
        row_label(p, name, text, y)
        t = toggle(p, name, "On", (ROW_LEFT + 160 + 46, y), (92, 30), [])
        f[field] = ref(t.path, "Toggle")
    button(p, "Apply", "Apply", (230, 0), (180, 44), [call(p.path, "GraphicsSettingsManager", "OnApplyButtonClicked")])
    p.components.append({"type": "GraphicsSettingsManager", **f})
    return p


def levels_panel(panels):
    p = panel(panels, "Levels", "Levels")
    for i, level in enumerate(LEVELS):
        button(p, level, level, (0, 110 - i * 90), (420, 70), [call("Menu", "Menu", "OpenLevel", i)], font=26)
    label(p, "Hint", "Pick a map under Maps first to drive on it.", (0, -30), (620, 30), font=16,
          align="MiddleCenter", colour=DIM)
    button(p, "Website", "Website", (-220, -200), (190, 36), [call("Menu", "Menu", "OpenUrl", WEBSITE)], font=17)
    button(p, "Privacy", "Privacy policy", (-10, -200), (190, 36), [call("Menu", "MainMenu", "OpenUrl", PRIVACY)],
           font=17)
    return p


def maps_panel(panels):
    p = panel(panels, "Maps", "Maps")
    lst = Node("List", p, [rect((0, -25), (660, 420)),
                           {"type": "VerticalLayoutGroup", "spacing": 8, "childControlWidth": True}])
    return p, lst


def build():
    camera = Node("Main Camera", None, [{"type": "Camera", "clearFlags": "SolidColor",
                                         "backgroundColor": [0.13, 0.15, 0.19, 1]}])
    camera_doc = camera.doc()
    camera_doc["tag"] = "MainCamera"
    canvas = Node("Canvas", None, [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}])
    side = Node("SideBar", canvas, [rect((-345, 0), (230, 490)), {"type": "Image", "color": [0.09, 0.1, 0.13, 0.92]}])
    label(side, "Title", "softcar", (0, 205), (200, 50), font=34, align="MiddleCenter", colour=ACCENT)
    for i, name in enumerate(["Levels", "Maps", "Settings", "Graphics"]):
        button(side, name, name, (0, 140 - i * 54), (200, 44), [call("Menu", "Menu", "OpenPanel", i)])
    button(side, "Exit", "Exit", (0, 140 - 4 * 54 - 10), (200, 44), [call("Menu", "MainMenu", "Exit")])
    panels = Node("Panels", canvas, [fill()])
    levels = levels_panel(panels)
    maps, map_list = maps_panel(panels)
    settings = settings_panel(panels)
    graphics = graphics_panel(panels)
    menu = Node("Menu", None, [
        {"type": "Menu", "panels": [{"panel": ref(p.path, "CanvasGroup")} for p in (levels, maps, settings, graphics)],
         "levelsFreeGame_Name": LEVELS, "levelsGame_Name": []},
        {"type": "MainMenu", "gameInfo": "catalogues/gameinfo.asset.json",
         "mapItemPrefab": "templates/Menu/MapItem.template.json", "mapItemsParent": ref(map_list.path, "Transform")}])
    return {"objects": [camera_doc, {"name": "Sun", "template": "templates/Sun.template.json"}, canvas.doc(),
                        menu.doc()]}


if __name__ == "__main__":
    with open("menu.scene.json", "w") as f:
        json.dump(build(), f, indent=1)
        f.write("\n")
