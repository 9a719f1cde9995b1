"""The drink cup and its share scene (content/make/cup/, content/make/bg/), the soda glass
(content/category/drink/), the customers (res/guest0-2/, content/sale/) and their sounds and bursts.

- Every cup piece is one 320 x 440 canvas centred on the same point: the inside of the cup runs
  from row 110 (the rim) to row 410, 240 wide at the rim and 170 at the bottom. cup_mask.png is
  that inside, opaque; the drink Food/<n>.png is liquid from row 120 to the bottom of the canvas,
  so the mask gives it the cup's shape and a level cut keeps its surface falling (it is gone below
  about 27 %). The lid's straw reaches up to the right, where the share scene's drink rectangle is.
- The glass: glass0.png (back) and glass2.png (front) 200 x 300, centred on the glass's origin;
  mask.png the same size, its inside opaque; drink<d>.png and soda/soda<n>.png 170 x 260 (stood on
  their bottom centre at -130); cup2.png the finished lid and sleeve over the glass; straw.png
  60 x 220, its foot at the right.
- The customers: armature "guest<n>" in res/guest<n>/guest<n>.ExportJson, feet at the origin, about
  420 high; texture parts guest<n><k>.png/.plist (five for figures 0 and 2, four for figure 1);
  bones "drink" (the hand that takes the food, on the arm "armR") and "coin" (the hand that pays, on
  "armL"), empty until the sale fills them; movements "walk",
  "go" and "sad", 210 frames each so frames 40, 65 and 200 exist. content/sale/dialog.png is the
  speech bubble (its tail at the lower left), coin.png a gold coin, price_box.png a 9-slice box
  (insets 10) for the price field."""
from .. import layout as L
from .. import particle as E
from .. import svg as S
from ..art import kitchen as K
from ..art import paint as P
from ..art import ui
from ..svg import Svg
from .sounds import pop

CUP_W, CUP_H = 320, 440
RIM, BOTTOM = 110, 410
CX = CUP_W / 2
DRINKS = {1: ("#ff8fb8", "#ffd1e3")}  # strawberry milkshake and its foam
PATTERNS = 1
GLASS_W, GLASS_H = 200, 300
LIQUID_W, LIQUID_H = 170, 260
GLASS_DRINKS = ["#ff9a2e", "#5cc85a", "#9b6bdf", "#f0483e"]  # orange, lime, grape, cherry
SODAS = ["#ffd23f", "#2ec4b6", "#ff6fa5", "#a8642e"]  # lemon, mint, bubble gum, cola
GUESTS = {0: {"skin": "#f6c9a0", "hair": "#5a3418", "shirt": P.BLUE, "parts": 5},
          1: {"skin": "#e8b184", "hair": "#f0b429", "shirt": P.RED, "parts": 4},
          2: {"skin": "#c98a5a", "hair": "#2b1408", "shirt": P.GREEN, "parts": 5}}
MOVE_FRAMES = 210


# ---- the cup -----------------------------------------------------------------------------------

def _inside(inset=0, top=RIM):
    """The cup's inside as a path, from the rim row down to the bottom (a tapered beaker)."""
    t, b = 120 - inset, 85 - inset
    return (f"M{CX - t},{top} L{CX + t},{top} L{CX + b},{BOTTOM - 6} Q{CX + b},{BOTTOM} {CX + b - 8},{BOTTOM} "
            f"L{CX - b + 8},{BOTTOM} Q{CX - b},{BOTTOM} {CX - b},{BOTTOM - 6}Z")


def cup_shadow():
    s = Svg(CUP_W, CUP_H)
    s.add(S.ellipse(CX, BOTTOM + 8, 120, 18, fill=s.rad([(0, "#3a2410", 0.4), (1, "#3a2410", 0)])))
    return s


def cup_down():
    """The back wall of a clear cup: pale glass with a darker inside."""
    s = Svg(CUP_W, CUP_H)
    s.add(S.path(_inside(-6), fill=s.lin([(0, "#e9f6ff", 0.75), (1, "#cfe6f5", 0.85)]), stroke="#8fb6cf",
                 stroke_width=5, stroke_linejoin="round"))
    s.add(S.path(_inside(6), fill="#dff1fb", opacity=0.6))
    return s


def cup_on():
    """The clear front of the cup: glints and a rim band, transparent in the middle."""
    s = Svg(CUP_W, CUP_H)
    s.add(S.path(_inside(-6), fill="#ffffff", opacity=0.12, stroke="#6f9bb8", stroke_width=5,
                 stroke_linejoin="round"))
    s.add(S.rect(CX - 128, RIM - 10, 256, 22, rx=11, fill=P.body_fill(s, "#eaf6ff"), stroke="#6f9bb8",
                 stroke_width=4))
    s.add(S.path(f"M{CX - 95},{RIM + 30} L{CX - 75},{BOTTOM - 30}", stroke="#ffffff", stroke_width=12,
                 stroke_linecap="round", opacity=0.7))
    s.add(S.path(f"M{CX - 70},{RIM + 40} L{CX - 58},{RIM + 120}", stroke="#ffffff", stroke_width=6,
                 stroke_linecap="round", opacity=0.6))
    return s


def cup_mask():
    s = Svg(CUP_W, CUP_H)
    s.add(S.path(_inside(2), fill="#000000"))
    return s


def cup_drink(n):
    """Milkshake from just under the rim to the bottom, with a foamy top and a few bubbles."""
    body, foam = DRINKS[n]
    s = Svg(CUP_W, CUP_H)
    top = RIM + 10
    s.add(S.rect(0, top, CUP_W, CUP_H - top, fill=s.lin([(0, P.lighten(body, 0.2)), (1, P.darken(body, 0.15))])))
    waves = " ".join(f"Q{x + 10},{top + 16} {x + 20},{top + 6}" for x in range(0, CUP_W, 20))
    s.add(S.path(f"M0,{top - 8} L0,{top + 6} {waves} L{CUP_W},{top - 8}Z", fill=foam))
    for x, y, r in ((110, 200, 8), (190, 250, 6), (150, 320, 9), (205, 360, 5), (120, 380, 6)):
        s.add(S.circle(x, y, r, fill="#ffffff", opacity=0.45))
    return s


def pattern(n):
    """Hearts and dots printed on the cup's lower half."""
    s = Svg(CUP_W, CUP_H)
    for i, x in enumerate(range(80, 250, 42)):
        y = 300 + (i % 2) * 34
        s.add(S.path(ui.heart_path(x, y, 26), fill=P.PINK, stroke=P.darken(P.PINK, 0.4), stroke_width=3))
        s.add(S.circle(x + 21, y + 40 - (i % 2) * 68, 6, fill=P.YELLOW))
    s.add(S.rect(CX - 96, 250, 192, 10, rx=5, fill=P.TEAL, opacity=0.85))
    return s


def _dome(s, front):
    x0, x1, y = CX - 130, CX + 130, RIM - 4
    d = f"M{x0},{y} Q{x0},{y - 86} {CX},{y - 92} Q{x1},{y - 86} {x1},{y}Z"
    if front:
        return S.g([S.path(d, fill="#ffffff", opacity=0.22, stroke="#6f9bb8", stroke_width=5),
                    S.path(f"M{CX - 90},{y - 30} Q{CX - 60},{y - 72} {CX - 10},{y - 80}", fill="none",
                           stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.8)])
    return S.path(d, fill="#eaf6ff", opacity=0.55)


def cup_lid_down():
    s = Svg(CUP_W, CUP_H)
    s.add(_dome(s, False))
    return s


def cup_lid_on():
    """The front of the dome lid, its rim and a striped straw leaning to the right."""
    s = Svg(CUP_W, CUP_H)
    s.add(_dome(s, True))
    straw = lambda **kw: S.path(f"M{CX + 10},{RIM - 70} L{CX + 128},4 L{CX + 146},16 L{CX + 30},{RIM - 60}Z", **kw)
    s.add(P.blob(s, straw, P.RED, sw=4, bbox=(CX + 10, 4, 136, RIM - 70)))
    for t in (0.25, 0.5, 0.75):
        x, y = CX + 20 + 118 * t, RIM - 65 - (RIM - 75) * t
        s.add(S.line(x - 8, y - 6, x + 10, y + 7, stroke="#ffffff", stroke_width=7))
    s.add(S.rect(CX - 134, RIM - 14, 268, 20, rx=10, fill=P.body_fill(s, "#ffffff"), stroke="#6f9bb8",
                 stroke_width=4))
    return s


# ---- the scenes' backgrounds -------------------------------------------------------------------

def cafe_wall():
    """A calm cafe: striped wallpaper, a window and a shelf of cups; the table sits in front."""
    s = Svg(640, 1136)
    s.add(S.rect(0, 0, 640, 1136, fill="#fff1e0"))
    for x in range(0, 640, 80):
        s.add(S.rect(x, 0, 40, 1136, fill="#ffe3cc"))
    s.add(K.window(s, 170, 150, 300, 240))
    s.add(K.shelf(s, 40, 500, 180), K.jar(s, 60, 420, 56, 80, P.PINK, lid=P.TEAL),
          K.jar(s, 140, 430, 50, 70, P.YELLOW, lid=P.RED))
    s.add(K.shelf(s, 420, 500, 180), K.jar(s, 440, 425, 60, 75, P.TEAL, lid=P.PINK),
          K.jar(s, 520, 415, 56, 85, P.ORANGE, lid=P.GREEN))
    s.add(K.awning(s, 0, 0, 640, 90, [P.PINK, "#ffffff"]))
    return s


def table():
    """A wide table in perspective: its top from row 0 to 320, the front edge below."""
    s = Svg(640, 400)
    top = lambda **kw: S.path("M40,20 L600,20 L640,320 L0,320Z", **kw)
    s.add(P.blob(s, top, P.WOOD, sw=5, bbox=(0, 20, 640, 300)))
    for y in (90, 170, 250):
        s.add(S.line(30, y, 610, y, stroke=P.darken(P.WOOD, 0.15), stroke_width=3, opacity=0.5))
    s.add(S.rect(0, 320, 640, 70, fill=P.body_fill(s, P.darken(P.WOOD, 0.2)), stroke=P.outline_of(P.WOOD),
                 stroke_width=5))
    return s


def season(winter):
    s = Svg(640, 1136)
    if winter:
        s.add(S.rect(0, 0, 640, 1136, fill=s.lin([(0, "#bcd9f2"), (1, "#eef6ff")])))
        s.add(S.path("M0,760 Q160,690 320,740 Q480,790 640,720 L640,1136 L0,1136Z", fill="#ffffff"))
        for i in range(40):
            s.add(S.circle((i * 97) % 640, (i * 173) % 720, 4 + i % 4, fill="#ffffff", opacity=0.9))
        # Snowy firs: stacked white-capped triangles on a trunk.
        for x, y, k in ((120, 800, 1.0), (520, 780, 0.8)):
            s.add(S.rect(x - 14 * k, y - 10, 28 * k, 60 * k, fill=P.BROWN))
            for i, w in enumerate((120, 95, 70)):
                top = y - 90 * k - i * 70 * k
                s.add(S.polygon([(x - w * k, top + 90 * k), (x + w * k, top + 90 * k), (x, top)], fill=P.LEAF,
                                stroke=P.darken(P.LEAF, 0.45), stroke_width=3))
                s.add(S.polygon([(x - 22 * k, top + 20 * k), (x + 22 * k, top + 20 * k), (x, top)], fill="#ffffff"))
    else:
        s.add(K.sunny_sky(s, 640, 760, 700))
        s.add(S.rect(0, 700, 640, 436, fill=s.lin([(0, "#8fdc6a"), (1, "#4fae3a")])))
        s.add(K.cloud(s, 140, 200, 90), K.tree(s, 110, 760, 220), K.tree(s, 530, 740, 170))
        for x in range(30, 640, 70):
            s.add(S.circle(x, 900 + (x % 3) * 40, 10, fill=P.YELLOW), S.circle(x, 900 + (x % 3) * 40, 4, fill=P.ORANGE))
    return s


def season_button(winter):
    s = Svg(100, 100)
    s.add(ui.round_button(s, 50, 49, 48, P.BLUE if winter else P.ORANGE))
    if winter:
        for a in (0, 60, 120):
            s.add(S.g([S.line(50, 22, 50, 78, stroke="#ffffff", stroke_width=7, stroke_linecap="round")],
                      transform=f"rotate({a} 50 50)"))
    else:
        s.add(S.circle(50, 50, 17, fill="#ffffff"))
        for a in range(0, 360, 45):
            s.add(S.g([S.line(50, 18, 50, 26, stroke="#ffffff", stroke_width=6, stroke_linecap="round")],
                      transform=f"rotate({a} 50 50)"))
    return s


def tap_hint():
    s = Svg(380, 110)
    s.add(ui.pill_button(s, 4, 6, 372, 96, P.PINK, "Tap to enjoy!", size=42, icon="fork"))
    return s


# ---- the soda glass ----------------------------------------------------------------------------

def _glass_path(inset=0):
    t, b = 92 - inset, 70 - inset
    gx = GLASS_W / 2
    return f"M{gx - t},{14 + inset} L{gx + t},{14 + inset} L{gx + b},{GLASS_H - 14 - inset} L{gx - b},{GLASS_H - 14 - inset}Z"


def glass(front):
    s = Svg(GLASS_W, GLASS_H)
    if front:
        s.add(S.path(_glass_path(), fill="#ffffff", opacity=0.15, stroke="#6f9bb8", stroke_width=5,
                     stroke_linejoin="round"))
        s.add(S.path(f"M34,40 L52,{GLASS_H - 40}", stroke="#ffffff", stroke_width=10, stroke_linecap="round",
                     opacity=0.7))
        s.add(S.ellipse(GLASS_W / 2, 14, 92, 8, fill="none", stroke="#6f9bb8", stroke_width=4))
    else:
        s.add(S.path(_glass_path(), fill="#e4f3fc", opacity=0.7, stroke="#8fb6cf", stroke_width=4))
    return s


def glass_mask():
    s = Svg(GLASS_W, GLASS_H)
    s.add(S.path(_glass_path(6), fill="#000000"))
    return s


def liquid(color):
    s = Svg(LIQUID_W, LIQUID_H)
    s.add(S.rect(0, 0, LIQUID_W, LIQUID_H, fill=s.lin([(0, P.lighten(color, 0.25)), (1, P.darken(color, 0.15))])))
    s.add(S.rect(0, 0, LIQUID_W, 14, fill=P.lighten(color, 0.55)))
    for x, y, r in ((40, 80, 7), (110, 130, 5), (70, 190, 8), (130, 220, 4), (30, 240, 5)):
        s.add(S.circle(x, y, r, fill="#ffffff", opacity=0.5))
    return s


def glass_cup():
    """The finished cup: a domed lid on the rim and a paper sleeve round the middle."""
    s = Svg(GLASS_W, GLASS_H)
    s.add(S.path("M4,26 Q4,-2 100,-2 Q196,-2 196,26Z", fill="#ffffff", opacity=0.4, stroke="#6f9bb8",
                 stroke_width=4))
    s.add(S.rect(2, 14, 196, 18, rx=9, fill=P.body_fill(s, "#ffffff"), stroke="#6f9bb8", stroke_width=4))
    sleeve = lambda **kw: S.path("M18,120 L182,120 L176,200 L24,200Z", **kw)
    s.add(P.blob(s, sleeve, P.BROWN, sw=4, bbox=(18, 120, 164, 80)))
    s.add(S.path(ui.heart_path(100, 150, 40), fill=P.PINK, stroke="#ffffff", stroke_width=3))
    return s


def straw():
    s = Svg(60, 220)
    body = lambda **kw: S.path("M50,220 L8,6 L22,2 L60,214Z", **kw)
    s.add(P.blob(s, body, P.RED, sw=3, bbox=(8, 2, 52, 218)))
    for y in (50, 100, 150, 200):
        x = 8 + (y / 220) * 44
        s.add(S.line(x - 2, y - 6, x + 14, y + 2, stroke="#ffffff", stroke_width=6))
    return s


# ---- the customers -----------------------------------------------------------------------------

def _frame(n, part):
    return f"guest{n}_{part}.png"


def g_body(n):
    c = GUESTS[n]
    s = Svg(150, 170)
    torso = lambda **kw: S.path("M20,30 Q20,4 75,4 Q130,4 130,30 L140,166 L10,166Z", **kw)
    s.add(P.blob(s, torso, c["shirt"], sw=5, bbox=(10, 4, 130, 162)))
    s.add(S.circle(75, 60, 16, fill="#ffffff", opacity=0.85), S.path(P.star_path(75, 61, 13, 6), fill=P.YELLOW))
    return s


def g_head(n, sad):
    c = GUESTS[n]
    s = Svg(170, 170)
    s.add(S.circle(85, 92, 66, fill=P.round_fill(s, c["skin"], 0.2), stroke=P.outline_of(c["skin"]),
                   stroke_width=5))
    s.add(S.path("M20,88 Q16,18 85,18 Q156,18 150,88 Q130,46 85,52 Q42,46 20,88Z", fill=c["hair"]))
    s.add(S.circle(62, 96, 8, fill=P.INK), S.circle(108, 96, 8, fill=P.INK))
    s.add(S.ellipse(46, 118, 11, 7, fill=P.PINK, opacity=0.6), S.ellipse(124, 118, 11, 7, fill=P.PINK, opacity=0.6))
    mouth = "M66,132 Q85,118 104,132" if sad else "M64,122 Q85,146 106,122"
    s.add(S.path(mouth, fill="none", stroke=P.INK, stroke_width=6, stroke_linecap="round"))
    if sad:
        s.add(S.path("M112,104 Q118,120 112,124 Q106,120 112,104Z", fill="#7fd0ff"))
    return s


def g_leg():
    s = Svg(50, 140)
    s.add(S.rect(10, 0, 30, 112, rx=12, fill=P.body_fill(s, "#4a5a8c", vertical=False), stroke="#2b3560",
                 stroke_width=4))
    s.add(S.ellipse(26, 122, 24, 14, fill=P.body_fill(s, P.INK), stroke="#2b1408", stroke_width=3))
    return s


def g_arm(n):
    c = GUESTS[n]
    s = Svg(44, 120)
    s.add(S.rect(6, 0, 32, 92, rx=15, fill=P.body_fill(s, c["shirt"], vertical=False), stroke=P.outline_of(c["shirt"]),
                 stroke_width=4))
    s.add(S.circle(22, 100, 17, fill=P.round_fill(s, c["skin"], 0.2), stroke=P.outline_of(c["skin"]), stroke_width=4))
    return s


def _guest_atlases(n):
    """Frames per texture part; figure 1 keeps its sad face with its arms."""
    parts = [[("body", g_body, {"n": n})], [("head", g_head, {"n": n, "sad": False})],
             [("leg", g_leg, {})], [("arm", g_arm, {"n": n})], [("head_sad", g_head, {"n": n, "sad": True})]]
    if GUESTS[n]["parts"] == 4:
        parts[3] += parts.pop()
    return parts


def _walk(hold, tracks_extra=()):
    tracks = [
        {"bone": "legL", "keyframes": [{"frame": f, "rotation": 18 if (f // 15) % 2 else -18}
                                       for f in range(0, MOVE_FRAMES + 1, 15)]},
        {"bone": "legR", "keyframes": [{"frame": f, "rotation": -18 if (f // 15) % 2 else 18}
                                       for f in range(0, MOVE_FRAMES + 1, 15)]},
        {"bone": "body", "keyframes": [{"frame": f, "position": [0, 150 + (6 if (f // 15) % 2 else 0)]}
                                       for f in range(0, MOVE_FRAMES + 1, 15)]},
        {"bone": "armL", "keyframes": [{"frame": f, "rotation": -14 if (f // 15) % 2 else 14}
                                       for f in range(0, MOVE_FRAMES + 1, 15)]},
    ]
    if hold:
        # The food hand held out in front.
        tracks.append({"bone": "armR", "keyframes": [{"frame": 0, "rotation": -70, "position": [86, 110]}]})
    else:
        tracks.append({"bone": "armR", "keyframes": [{"frame": f, "rotation": 14 if (f // 15) % 2 else -14}
                                                     for f in range(0, MOVE_FRAMES + 1, 15)]})
    return tracks + list(tracks_extra)


def guest_armature(n):
    name = f"guest{n}"
    bones = [
        {"name": "legL", "z": 0, "position": [-26, 130], "displays": [{"frame": _frame(n, "leg")}]},
        {"name": "legR", "z": 0, "position": [26, 130], "displays": [{"frame": _frame(n, "leg")}]},
        {"name": "body", "z": 2, "position": [0, 150]},
        {"name": "torso", "parent": "body", "z": 2, "position": [0, 80], "displays": [{"frame": _frame(n, "body")}]},
        {"name": "head", "parent": "body", "z": 4, "position": [0, 220],
         "displays": [{"frame": _frame(n, "head")}, {"frame": _frame(n, "head_sad")}]},
        {"name": "armL", "parent": "body", "z": 1, "position": [-70, 110], "displays": [{"frame": _frame(n, "arm")}]},
        {"name": "armR", "parent": "body", "z": 3, "position": [70, 110], "displays": [{"frame": _frame(n, "arm")}]},
        # The hands: empty until the sale puts a coin or the food in them.
        {"name": "coin", "parent": "armL", "z": 5, "position": [0, -52], "display": -1},
        {"name": "drink", "parent": "armR", "z": 6, "position": [0, -52], "display": -1},
    ]
    sad = [{"bone": "head", "keyframes": [{"frame": 0, "display": 1, "rotation": 0},
                                          {"frame": 30, "display": 1, "rotation": 12, "position": [6, 210]}]},
           {"bone": "armR", "keyframes": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": 10}]},
           {"bone": "armL", "keyframes": [{"frame": 0, "rotation": 0}, {"frame": 30, "rotation": -10}]}]
    movements = [
        {"name": "walk", "duration": MOVE_FRAMES, "loop": True, "blend": 0, "tracks": _walk(False)},
        {"name": "go", "duration": MOVE_FRAMES, "loop": True, "blend": 0, "tracks": _walk(True)},
        {"name": "sad", "duration": MOVE_FRAMES, "loop": False, "blend": 0, "tracks": sad},
    ]
    atlases = [(f"{name}{k}.png", f"{name}{k}.plist") for k in range(GUESTS[n]["parts"])]
    return L.armature_file([{"name": name, "bones": bones, "movements": movements}], atlases)


def speech_bubble():
    s = Svg(110, 90)
    bubble = lambda **kw: S.path("M20,4 H96 Q106,4 106,14 V56 Q106,66 96,66 H36 L12,86 L20,66 Q6,66 6,56 V14 "
                                 "Q6,4 20,4Z", **kw)
    s.add(P.blob(s, bubble, "#ffffff", sw=4, outline="#8fb6cf", bbox=(6, 4, 100, 62)))
    return s


def coin():
    s = Svg(64, 64)
    s.add(S.circle(32, 33, 29, fill=P.darken(P.YELLOW, 0.35)))
    s.add(S.circle(32, 31, 28, fill=P.round_fill(s, P.YELLOW, 0.3), stroke=P.darken(P.YELLOW, 0.5), stroke_width=3))
    s.add(S.circle(32, 31, 19, fill="none", stroke=P.darken(P.YELLOW, 0.25), stroke_width=3))
    s.add(S.path(P.star_path(32, 32, 13, 6), fill="#fff3a8"))
    return s


def price_box():
    s = Svg(60, 60)
    s.add(S.rect(3, 3, 54, 54, rx=10, fill="#ffffff", stroke=P.ORANGE, stroke_width=5))
    return s


# ---- bursts and sounds -------------------------------------------------------------------------

def soda_bubbles():
    """Small bubbles rising through the soda for as long as the glass stands."""
    return E.emitter("tex_glow.png", (1, 1, 1, 0.8), (1, 1, 1, 0.1), maxParticles=30, duration=-1,
                     angle=90, angleVariance=8, speed=70, speedVariance=25, particleLifespan=2.4,
                     particleLifespanVariance=0.6, startParticleSize=12, startParticleSizeVariance=6,
                     finishParticleSize=16, sourcePositionVariancex=60, sourcePositionVariancey=4)


VOICES = {
    "sound/vo_decorate.mp3": "Let's decorate!",
    "sound/vo_nice_design.mp3": "Nice design!",
    "sound/vo_tap_enjoy.mp3": "Tap to enjoy!",
}


def register(pack):
    cup = "content/make/cup/"
    pack.picture(cup + "cup_shadow.png", cup_shadow)
    pack.picture(cup + "cup_lio_down.png", cup_lid_down)
    pack.picture(cup + "cup_down.png", cup_down)
    pack.picture(cup + "cup_on.png", cup_on)
    pack.picture(cup + "cup_lio_on.png", cup_lid_on)
    pack.picture(cup + "cup_mask.png", cup_mask)
    for n in range(1, PATTERNS + 1):
        pack.picture(f"{cup}pattern/{n}.png", pattern, n=n)
    for n in DRINKS:
        pack.picture(f"{cup}Food/{n}.png", cup_drink, n=n)
    pack.picture("content/make/bg/bg_2.png", cafe_wall)
    pack.picture("content/make/bg/bg_table2.png", table)
    pack.picture("content/make/bg_winter.jpg", season, winter=True)
    pack.picture("content/make/bg_summer.jpg", season, winter=False)
    pack.picture("content/common/button/btn_winter.png", season_button, winter=True)
    pack.picture("content/common/button/btn_summer.png", season_button, winter=False)
    pack.picture("content/common/tte.png", tap_hint)

    drink = "content/category/drink/"
    pack.picture(drink + "glass0.png", glass, front=False)
    pack.picture(drink + "glass2.png", glass, front=True)
    pack.picture(drink + "mask.png", glass_mask)
    pack.picture(drink + "cup2.png", glass_cup)
    pack.picture(drink + "straw.png", straw)
    for d, color in enumerate(GLASS_DRINKS):
        pack.picture(f"{drink}drink{d}.png", liquid, color=color)
    for d, color in enumerate(SODAS):
        pack.picture(f"{drink}soda/soda{d}.png", liquid, color=color)

    for n, guest in GUESTS.items():
        folder = f"res/guest{n}/"
        for k, frames in enumerate(_guest_atlases(n)):
            pack.atlas(f"{folder}guest{n}{k}.png", f"{folder}guest{n}{k}.plist",
                       [(_frame(n, part), fn, params) for part, fn, params in frames])
        pack.json(f"{folder}guest{n}.ExportJson", guest_armature, n=n)
    pack.picture("content/sale/dialog.png", speech_bubble)
    pack.picture("content/sale/coin.png", coin)
    pack.picture("content/sale/price_box.png", price_box)

    pack.plist("particle/soda.plist", soda_bubbles)
    for path, line in VOICES.items():
        pack.voice(path, line)
    pack.sound("sound/decoration_texture.mp3", pop)
