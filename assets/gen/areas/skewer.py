"""Skewer and barbecue pieces (content/make/skewer/, content/make/bbq/): one template per piece
shape, raw or cooked (browner, with grill marks); pictures numbered 1-4 in each kind."""
from .. import svg as S
from ..art import paint as P
from ..svg import Svg

COUNT = 4
GRILLED = "#6b3418"

# kind -> picture number -> (shape, colour)
PIECES = {
    "meat": {1: ("cube", "#d9534f"), 2: ("cube", "#f4a7a0"), 3: ("round", "#c0504d"), 4: ("cube", "#e37b6b")},
    "vegetable": {1: ("cube", "#5cc85a"), 2: ("ring", "#c77dd6"), 3: ("round", "#ee4435"), 4: ("round", "#e8d2b0")},
    "seafood": {1: ("curl", "#ff9c7a"), 2: ("cube", "#fbe3d0"), 3: ("ring", "#f6efe3"), 4: ("round", "#fff1dc")},
    "other": {1: ("round", "#c9573b"), 2: ("cube", "#fff7e0"), 3: ("round", "#ffd23f"), 4: ("cube", "#ffdf5e")},
}


def _chunk(s, shape, color, w, h, cooked):
    col = P.mix(color, GRILLED, 0.45) if cooked else color
    bb = (4, 4, w - 8, h - 8)
    if shape == "cube":
        el = lambda **kw: S.rect(4, 4, w - 8, h - 8, rx=12, **kw)  # noqa: E731
    elif shape == "round":
        el = lambda **kw: S.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, **kw)  # noqa: E731
    elif shape == "ring":
        d = P.rrect_path(4, 4, w - 8, h - 8, (h - 8) / 2) + " " + P.rrect_path(w * 0.32, h * 0.32, w * 0.36, h * 0.36,
                                                                               h * 0.18)
        el = lambda **kw: S.path(d, fill_rule="evenodd", **kw)  # noqa: E731
    else:  # curl: a shrimp
        d = (f"M{w * 0.2},{h * 0.2} Q{w * 0.9},{h * 0.05} {w * 0.85},{h * 0.6} Q{w * 0.75},{h * 0.95} "
             f"{w * 0.35},{h * 0.85} L{w * 0.45},{h * 0.62} Q{w * 0.62},{h * 0.66} {w * 0.62},{h * 0.5} "
             f"Q{w * 0.6},{h * 0.35} {w * 0.25},{h * 0.42}Z")
        el = lambda **kw: S.path(d, **kw)  # noqa: E731
    out = [P.blob(s, el, col, sw=3, bbox=bb)]
    if cooked:
        cp = s.clip(el())
        marks = [S.line(x, 0, x + h * 0.5, h, stroke=GRILLED, stroke_width=5, opacity=0.75)
                 for x in range(-10, int(w), 16)]
        out.append(S.g(marks, clip_path=cp))
    return S.g(out)


def piece(kind, n, cooked):
    shape, color = PIECES[kind][n]
    s = Svg(64, 64)
    s.add(_chunk(s, shape, color, 64, 64, cooked))
    return s


def stick():
    s = Svg(520, 30)
    s.add(S.path("M4,15 L40,8 H508 L516,15 L508,22 H40Z", fill=P.body_fill(s, "#e8c48a"), stroke="#9c7440",
                 stroke_width=3, stroke_linejoin="round"))
    s.add(S.rect(6, 6, 120, 18, rx=9, fill=P.body_fill(s, P.RED), stroke=P.darken(P.RED, 0.5), stroke_width=3))
    return s


def marinade(n, cooked):
    s = Svg(150, 96)
    colors = ["#d9534f", "#e07b55", "#c44d4d", "#e8956b"]
    col = P.mix(colors[n - 1], "#b5521e", 0.35)
    s.add(_chunk(s, "round", col, 150, 96, cooked))
    s.add(S.path("M30,40 Q75,20 120,44", fill="none", stroke="#fff0e0", stroke_width=6, opacity=0.5,
                 stroke_linecap="round"))
    return s


def sausage(n, cooked):
    s = Svg(170, 56)
    colors = ["#c9573b", "#e07a5f", "#b5452e", "#d8894b"]
    s.add(_chunk(s, "cube", colors[n - 1], 170, 56, cooked))
    return s


def register(pack):
    pack.picture("content/make/skewer/stick.png", stick)
    for kind in PIECES:
        for n in range(1, COUNT + 1):
            pack.picture(f"content/make/skewer/{kind}/{kind}{n}_1.png", piece, kind=kind, n=n, cooked=False)
            pack.picture(f"content/make/skewer/{kind}/{kind}{n}_3.png", piece, kind=kind, n=n, cooked=True)
    for n in range(1, COUNT + 1):
        pack.picture(f"content/make/bbq/marinade/marinade{n}_1.png", marinade, n=n, cooked=False)
        pack.picture(f"content/make/bbq/marinade/marinade{n}_4.png", marinade, n=n, cooked=True)
        pack.picture(f"content/make/bbq/sausage/sausage{n}_2.png", sausage, n=n, cooked=False)
        pack.picture(f"content/make/bbq/sausage/sausage{n}_3.png", sausage, n=n, cooked=True)
