"""The twisting cutter (content/make/twist/make2/, res/KnifeNode.csb): a round blade that spins
about its centre (the knife's origin) under a handle drawn upright and turned -90 degrees by the
game; a small square over the hub stays still while the rim spins."""
from .. import layout as L
from .. import svg as S
from ..art import paint as P
from ..svg import Svg

BLADE = 120
MASK = 40
HANDLE = (64, 230)
AXLE = (32, 28)   # the handle's axle in its own picture (SVG pixels): sits on the blade's centre


def blade():
    s = Svg(BLADE, BLADE)
    c = BLADE / 2
    steel = "#c9d2df"
    s.add(S.circle(c, c, c - 3, fill=P.round_fill(s, steel, 0.5), stroke="#5d6b80", stroke_width=4))
    s.add(S.circle(c, c, c - 14, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.6))
    for i in range(6):
        x0, y0 = P.arc_point(c, c, 20, i * 60)
        x1, y1 = P.arc_point(c, c, c - 18, i * 60 + 20)
        s.add(S.line(x0, y0, x1, y1, stroke="#8e9bb0", stroke_width=3, stroke_linecap="round"))
    s.add(S.circle(c, c, 14, fill=P.round_fill(s, P.RED), stroke=P.darken(P.RED, 0.5), stroke_width=3))
    return s


def mask():
    s = Svg(MASK, MASK)
    s.add(S.rect(0, 0, MASK, MASK, rx=8, fill="#8e9bb0"))
    return s


def handle():
    """Upright handle, grip on top, fork at the bottom around the axle."""
    w, h = HANDLE
    s = Svg(w, h)
    ol = P.darken(P.BLUE, 0.5)
    s.add(S.path(f"M14,10 L14,{AXLE[1] + 6} Q{AXLE[0]},{AXLE[1] + 22} {w - 14},{AXLE[1] + 6} L{w - 14},10",
                 fill="none", stroke="#8e9bb0", stroke_width=10, stroke_linecap="round"))
    s.add(S.circle(AXLE[0], AXLE[1], 9, fill="#5d6b80"))
    s.add(P.blob(s, lambda **kw: S.rect(10, 52, w - 20, h - 58, rx=(w - 20) / 2, **kw), P.BLUE, sw=4,
                 bbox=(10, 52, w - 20, h - 58)))
    for i in range(4):
        y = 110 + i * 26
        s.add(S.line(20, y, w - 20, y, stroke=P.darken(P.BLUE, 0.25), stroke_width=4, stroke_linecap="round"))
    return s


def knife_layout():
    # knife2 lies in knife_mask's space: the mask's centre is at (MASK/2, MASK/2) there.
    axle_anchor = (AXLE[0] / HANDLE[0], 1 - AXLE[1] / HANDLE[1])
    return L.layout(L.node("node", "KnifeNode", children=[
        L.node("node", "knife_mask", position=(0, 0), anchor=(0.5, 0.5), size=(MASK, MASK), children=[
            L.node("node", "knife2", position=(MASK / 2, MASK / 2), anchor=(0.5, 0.5))]),
        L.node("node", "knife1", position=(0, 0), anchor=axle_anchor)]))


def register(pack):
    base = "content/make/twist/make2/"
    pack.picture(base + "knife2.png", blade)
    pack.picture(base + "knife_mask.png", mask)
    pack.picture(base + "knife1.png", handle)
    pack.json("res/KnifeNode.csb", knife_layout)
