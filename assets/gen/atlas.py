"""Sprite-frame atlases: frames drawn as separate SVGs, shelf-packed into one picture, with the
frame list as an XML property list (frames: name -> frame/offset/rotated/sourceSize; metadata)."""
import math

from .svg import Svg

PAD = 2


def _pack(sizes, width):
    x = y = shelf = 0
    places = []
    for w, h in sizes:
        if x + w + PAD > width and x > 0:
            x, y, shelf = 0, y + shelf + PAD, 0
        places.append((x + PAD, y + PAD))
        x += w + PAD
        shelf = max(shelf, h)
    return places, y + shelf + 2 * PAD


def pack(frames, texture_name):
    sizes = [(math.ceil(f.w), math.ceil(f.h)) for _n, f in frames]
    area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    width = max(max(w for w, _h in sizes) + 2 * PAD, int(math.sqrt(area) * 1.15))
    places, height = _pack(sizes, width)
    width = max(x + w for (x, _y), (w, _h) in zip(places, sizes)) + PAD
    doc = Svg(width, height)
    plist_frames = {}
    for (name, f), (x, y), (w, h) in zip(frames, places, sizes):
        doc.add(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {f.w} {f.h}" overflow="hidden">'
                + f.inner() + "</svg>")
        plist_frames[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceSize": "{%d,%d}" % (w, h),
        }
    plist = {"frames": plist_frames,
             "metadata": {"format": 2, "textureFileName": texture_name, "size": "{%d,%d}" % (width, height)}}
    return doc, plist
