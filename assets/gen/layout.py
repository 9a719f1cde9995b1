"""Writers for our JSON layouts (".csb", format "tovanu-layout") and armatures (".ExportJson",
format "tovanu-armature"); the formats are described in engine/layout/FORMATS.md."""


def node(type_="node", name="", children=(), **kw):
    n = {"type": type_}
    if name:
        n["name"] = name
    for k, v in kw.items():
        if v is not None:
            n[{"z": "zOrder"}.get(k, k)] = list(v) if isinstance(v, tuple) else v
    if children:
        n["children"] = list(children)
    return n


def layout(root, timeline=None):
    doc = {"format": "tovanu-layout", "version": 1, "root": root}
    if timeline:
        doc["timeline"] = timeline
    return doc


def armature_file(armatures, atlases, frame_rate=60):
    return {"format": "tovanu-armature", "version": 1, "frameRate": frame_rate,
            "atlases": [{"picture": p, "frames": f} for p, f in atlases], "armatures": armatures}
