"""Component entries every car template shares, for the car scripts beside this file.

The soft body with its skinned body mesh (paint in slot 0, window glass in slot 1), the window
glass that breaks and the graded impact sounds. Each script imports this module from the folder
above its own.
"""


def renumber_nodes(truss, order):
    """Puts old node order[new] at index new (a truss dict of the file format), renumbering the
    links, the faces and the node sets; returns the truss."""
    new_of = {old: new for new, old in enumerate(order)}
    truss["nodePosition"] = [truss["nodePosition"][old] for old in order]
    truss["nodeMass"] = [truss["nodeMass"][old] for old in order]
    truss["linkNodes"] = [new_of[i] for i in truss["linkNodes"]]
    truss["faceNodes"] = [new_of[i] for i in truss["faceNodes"]]
    for named in truss["nodesSet"]:
        named["indices"] = [new_of[i] for i in named["indices"]]
    return truss


def ref(path, component):
    return {"object": path, "component": component}


def body_components(root, truss, paint_material):
    """The soft body, its skinned body mesh and the renderer with the paint and glass slots."""
    return [
        {"type": "Norvane::QB_SoftBody", "truss": truss, "stiffnessModifier": 2, "useNodeSets": False,
         "nodeBindsLayer": 3, "meshes": [ref(root, "Norvane::QB_SoftBodySkinning")]},
        {"type": "MeshFilter", "mesh": "meshes/lattice-car-body.obj"},
        {"type": "MeshRenderer", "materials": [paint_material, "meshes/car-glass.material.json"]},
        {"type": "Norvane::QB_SoftBodySkinning"},
    ]


def glass_and_impacts(root, threshold, burst_position):
    """Window glass (slot 1 of the root's renderer) and impact sounds, both played by the root's
    AudioSource."""
    return [
        {"type": "Norvane::QB_Glass", "threshold": threshold, "sounds": ["sounds/glass-break.wav"],
         "audioSource": ref(root, "AudioSource"), "materialNumbers": [1],
         "brokenMaterial": "meshes/car-glass-broken.material.json", "renderers": [ref(root, "MeshRenderer")],
         "particles": "templates/glass-burst.template.json", "particlesPosition": burst_position},
        {"type": "Norvane::QB_CollisionSound", "lightImpactSound": "sounds/impact-light.wav",
         "mediumImpactSound": "sounds/impact-medium.wav", "heavyImpactSound": "sounds/impact-heavy.wav"},
    ]
