"""The oven (content/make/common/bake/, res/OvenNode.csb).

Oven pictures are 700 x 600. In the body's own pixels (y up) the door covers (140, 65)-(640, 485),
the open door lies in the band (140, -100)-(640, 100), and the top strip (y 485-600) holds the
control panel at rest. The oven node's origin is the body's centre (350, 300)."""
from .. import layout as L
from .. import svg as S
from ..art import paint as P
from ..svg import Svg

OW, OH = 700, 600
DOOR = (140, 65, 640, 485)          # x0, y0, x1, y1, body pixels, y up
BODY = "#f0604d"
TRIM = "#fff1dc"
STEEL = "#c4ccd8"
DIAL = 200                          # dial face size
KNOB_DY = 9                         # the knob sits 9 below the dial's centre
PANEL = (560, 350)
DIAL_X = 130                        # dials at (-130, -10) and (130, -10) on the panel
REST = (40, 245)                    # the panel's place at rest, on the top strip (node space)
REST_SCALE = 0.3


def _door_svg_rect():
    x0, y0, x1, y1 = DOOR
    return x0, OH - y1, x1 - x0, y1 - y0


def body(lit):
    s = Svg(OW, OH)
    ol = P.darken(BODY, 0.5)
    # feet
    for x in (60, 600):
        s.add(S.rect(x, 560, 50, 36, rx=10, fill="#59667f", stroke="#2f3542", stroke_width=4))
    s.add(P.blob(s, lambda **kw: S.rect(10, 8, 680, 560, rx=46, **kw), BODY, sw=6, bbox=(10, 8, 680, 560)))
    # top strip where the little control panel rests
    s.add(S.rect(150, 18, 480, 94, rx=22, fill=P.body_fill(s, TRIM), stroke=ol, stroke_width=4))
    for i, c in enumerate((P.GREEN, P.YELLOW, P.RED)):
        s.add(S.circle(60, 70 + i * 62, 20, fill=P.round_fill(s, c), stroke=P.darken(c, 0.5), stroke_width=4))
    s.add(S.rect(34, 270, 52, 200, rx=18, fill=P.darken(BODY, 0.15), stroke=ol, stroke_width=3))
    for i in range(4):
        s.add(S.line(46, 300 + i * 45, 74, 300 + i * 45, stroke=P.darken(BODY, 0.4), stroke_width=5,
                     stroke_linecap="round"))
    # the oven's inside, seen when the door is open
    x, y, w, h = _door_svg_rect()
    s.add(S.rect(x - 8, y - 8, w + 16, h + 16, rx=26, fill=P.darken(BODY, 0.3), stroke=ol, stroke_width=4))
    inside = (s.rad([(0, "#ffd36e"), (0.55, "#ff9a3c"), (1, "#c8502a")], cx=0.5, cy=0.6, r=0.7) if lit
              else s.lin([(0, "#4a4f5c"), (1, "#2b2f38")]))
    s.add(S.rect(x, y, w, h, rx=20, fill=inside))
    for i in (1, 2):
        ry = y + h * i / 3
        s.add(S.line(x + 20, ry, x + w - 20, ry, stroke="#9aa3b2" if not lit else "#fff1b0", stroke_width=6,
                     stroke_linecap="round"))
        for j in range(1, 8):
            s.add(S.line(x + 20 + j * (w - 40) / 8, ry - 14, x + 20 + j * (w - 40) / 8, ry + 2,
                         stroke="#9aa3b2" if not lit else "#ffe28a", stroke_width=3))
    if lit:
        s.add(S.rect(x, y, w, 30, rx=14, fill="#ffffff", opacity=0.35))
    return s


def door_closed():
    """The closed door, 500 x 420; hinge along the bottom, handle along the top, a glass window."""
    w, h = DOOR[2] - DOOR[0], DOOR[3] - DOOR[1]
    s = Svg(w, h)
    ol = P.darken(BODY, 0.5)
    # the window is a hole in the door, glazed with a light tint, so the inside shows through
    door = P.rrect_path(4, 4, w - 8, h - 8, 26) + " " + P.rrect_path(48, 92, w - 96, h - 150, 24)
    s.add(P.blob(s, lambda **kw: S.path(door, fill_rule="evenodd", **kw), P.lighten(BODY, 0.12), sw=5,
                 bbox=(4, 4, w - 8, h - 8)))
    s.add(S.rect(48, 92, w - 96, h - 150, rx=24, fill="#8fd3ff", fill_opacity=0.25, stroke=ol, stroke_width=5))
    s.add(S.path(f"M70,{h - 90} L150,110 M110,{h - 80} L190,110", stroke="#ffffff", stroke_width=10, opacity=0.45,
                 stroke_linecap="round"))
    s.add(S.rect(90, 24, w - 180, 34, rx=17, fill=P.body_fill(s, STEEL, strength=0.5), stroke=P.darken(STEEL, 0.5),
                 stroke_width=4))
    return s


def door_open():
    """The open door lying towards the viewer: 500 x 200, hinge 35 below its top edge."""
    w, h = 500, 200
    s = Svg(w, h)
    ol = P.darken(BODY, 0.5)
    d = P.rounded_poly_path([(14, 35), (w - 14, 35), (w, 190), (0, 190)], 16)
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), P.lighten(BODY, 0.05), sw=5, bbox=(0, 35, w, 155)))
    s.add(S.path(P.rounded_poly_path([(60, 58), (w - 60, 58), (w - 44, 150), (44, 150)], 14), fill="#8fd3ff",
                 fill_opacity=0.35, stroke=ol, stroke_width=4))
    s.add(S.rect(80, 160, w - 160, 24, rx=12, fill=P.body_fill(s, STEEL, strength=0.5), stroke=P.darken(STEEL, 0.5),
                 stroke_width=4))
    return s


def oven_mask():
    s = Svg(OW, OH)
    x, y, w, h = _door_svg_rect()
    s.add(S.rect(x, y, w, h, rx=20, fill="#ffffff"))
    return s


def panel_frame():
    w, h = PANEL
    s = Svg(w, h)
    ol = P.darken(BODY, 0.5)
    s.add(S.rect(4, 4, w - 8, h - 8, rx=40, fill=P.body_fill(s, TRIM, strength=0.2), stroke=ol, stroke_width=6,
                 filter=s.shadow(0, 6, 5, 0.3)))
    s.add(S.rect(16, 16, w - 32, h - 32, rx=30, fill="none", stroke=BODY, stroke_width=5))
    for dx, label in ((-DIAL_X, "Heat"), (DIAL_X, "Time")):
        cx, cy = w / 2 + dx, h / 2 + 10
        s.add(S.circle(cx, cy, DIAL / 2 + 6, fill=P.darken(TRIM, 0.12)))
        s.add(S.text(cx, h - 14, label, 30, fill=P.darken(BODY, 0.3)))
    return s


def _face(s, marks, target):
    """Dial face: marks is [(angle, label)], the target mark is drawn red."""
    c = DIAL / 2
    kc = (c, c + KNOB_DY)
    ol = "#59667f"
    s.add(S.circle(c, c + KNOB_DY / 2, c - 3 - KNOB_DY / 2, fill=P.round_fill(s, "#ffffff", 0.1), stroke=ol, stroke_width=5))
    for ang, lab in marks:
        x0, y0 = P.arc_point(kc[0], kc[1], 66, ang)
        x1, y1 = P.arc_point(kc[0], kc[1], 77, ang)
        s.add(S.line(x0, y0, x1, y1, stroke=ol, stroke_width=4, stroke_linecap="round"))
        if lab:
            tx, ty = P.arc_point(kc[0], kc[1], 53, ang)
            s.add(S.text(tx, ty + 5, lab, 15, fill=ol))
    # the gauge arc shows at radius 80-94 once the dial is set; the target is marked just inside it
    s.add(S.path(P.ring_sector_path(kc[0], kc[1], 80, 94, -112, 76), fill="#e6e9ef"))
    x0, y0 = P.arc_point(kc[0], kc[1], 62, target)
    x1, y1 = P.arc_point(kc[0], kc[1], 79, target)
    s.add(S.line(x0, y0, x1, y1, stroke=P.RED, stroke_width=7, stroke_linecap="round"))
    return s


def temp_face(top):
    """Temperature dial: 0 at -108 degrees; 350 at +72 (the default target) or 250 at -4 (pizza)."""
    s = Svg(DIAL, DIAL)
    span = 180 if top == 350 else 104
    per = span / top
    marks = [(-108 + v * per, str(v) if v <= top and (v % 100 == 0 or v == top) else "") for v in range(0, 351, 50)
             if -108 + v * per <= 80]
    return _face(s, marks, -108 + top * per)


def time_face():
    """Time dial: 0 minutes at -102 degrees, 8 at about +68 (170 degrees on)."""
    s = Svg(DIAL, DIAL)
    marks = [(-102 + m * 170 / 8, str(m) if m % 2 == 0 else "") for m in range(9)]
    return _face(s, marks, 68)


def gauge_mask(span):
    """Stencil of the temperature gauge: an arc along the dial's scale."""
    s = Svg(DIAL, DIAL)
    c = DIAL / 2
    s.add(S.path(P.ring_sector_path(c, c + KNOB_DY, 80, 94, -108, -108 + span), fill="#ffffff"))
    return s


def knob():
    s = Svg(90, 90)
    s.add(S.circle(45, 45, 40, fill=P.round_fill(s, "#59667f", 0.3), stroke="#2f3542", stroke_width=4),
          S.circle(45, 45, 28, fill=P.round_fill(s, STEEL, 0.4), stroke="#2f3542", stroke_width=3),
          S.path("M45,4 L53,30 L37,30Z", fill=P.RED, stroke=P.darken(P.RED, 0.5), stroke_width=3,
                 stroke_linejoin="round"),
          S.rect(41, 24, 8, 30, rx=4, fill=P.RED))
    return s


def oven_layout():
    x0, y0, x1, _y1 = DOOR
    cx, cy = OW / 2, OH / 2
    hinge = ((x0 + x1) / 2 - cx, y0 - cy)
    band_centre = ((x0 + x1) / 2 - cx, 0 - cy)
    frame = L.node("node", "frame", position=REST, scale=REST_SCALE, children=[
        L.node("node", "k_temp", position=(-DIAL_X, -10)),
        L.node("node", "k_time", position=(DIAL_X, -10))])
    return L.layout(L.node("node", "OvenNode", children=[
        L.node("node", "oven0", position=(0, 0)),
        L.node("node", "door1", position=hinge, anchor=(0.5, 0)),
        L.node("node", "door4", position=band_centre, anchor=(0.5, 0.5)),
        frame]))


def register(pack):
    b = "content/make/common/bake/"
    pack.picture(b + "oven0.png", body, lit=False)
    pack.picture(b + "oven1.png", body, lit=True)
    pack.picture(b + "door1.png", door_closed)
    pack.picture(b + "door4.png", door_open)
    pack.picture(b + "oven_mask.png", oven_mask)
    pack.picture(b + "frame.png", panel_frame)
    pack.picture(b + "k_temp350.png", temp_face, top=350)
    pack.picture(b + "k_temp250.png", temp_face, top=250)
    pack.picture(b + "k_time8.png", time_face)
    pack.picture(b + "mask.png", gauge_mask, span=180)
    pack.picture(b + "mask250.png", gauge_mask, span=104)
    pack.picture(b + "knob.png", knob)
    pack.json("res/OvenNode.csb", oven_layout)
