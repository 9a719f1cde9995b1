"""The fries flow (content/make/fries/, content/category/box/): the kitchen, the cut, fry, box and
ketchup steps' props, their particles and voices.

Registration the code relies on:
- 1/: the potato pictures potatoes_1/*, potatoes_2/* share one 340 x 200 canvas centred on the
  potato (the knife's cut offsets run from +150 to -100 of it); plate.png is 260 x 200 with the ten
  fries at (30 + 20i, 100) from its bottom-left; knife1/2.png have their blade tip near the centre.
- 2/: colander_down*/on* share gen/geometry.py COLANDER's canvas; the fries (fry/k_d.png) are
  18 x 80 (physics boxes of half their width and 0.3 of their height); thermometer_2.png has its
  read-out window at (85, 287) from its bottom-left; 0/salt.png has its holes at (63, 178).
- 3/ and content/category/box/: the box back, front and mask.png share a 400 x 440 canvas whose
  centre is the box point; the front's rim lies 40 above it, so the fries (34 x 200, slots 40 to
  100 above the box point) stand out of the box by about half; the ketchup bottle's nozzle is at
  (16, 207) from its bottom-left; each drop hangs from its top middle."""
import math

from .. import particle as E
from .. import svg as S
from ..art import ingredients as I
from ..art import kitchen as K
from ..art import paint as P
from ..geometry import COLANDER
from ..svg import Svg
from .config import CATEGORIES
from .decoration import BOXES
from .sounds import chime

POTATO = "#e8c47a"
FLESH = "#fbe6a6"
RAW = "#f7e3a0"
GOLD = "#ffc933"
KETCHUP = "#d62a1e"
STEEL = "#cfd6e0"
# Fry doneness colours: 1 raw, 2-6 frying, 8-9 burnt.
DONENESS = {1: RAW, 2: "#f8d980", 3: "#f9d060", 4: "#fbc943", 5: "#f7bb2c", 6: GOLD, 8: "#8a5a24", 9: "#4a3218"}

PW, PH = 340, 200  # the potato canvas
BW, BH = 400, 440  # the box canvas
BACK_PAD = 20  # the back picture's extra width a side
RIM = 40  # the box front's rim above the box point


# ---- the kitchen ----------------------------------------------------------------------------

def kitchen_bg():
    s = Svg(720, 1140)
    s.add(K.tiles(s, 0, 0, 720, 700, a="#eaf7ff", b="#d6efff", line="#bfe0f5"))
    s.add(K.window(s, 220, 110, 280, 210))
    s.add(K.shelf(s, 30, 420, 180), K.jar(s, 50, 340, 56, 80, P.YELLOW, lid=P.RED),
          K.jar(s, 120, 355, 48, 65, P.ORANGE, lid=P.GREEN))
    s.add(K.shelf(s, 510, 420, 180), K.jar(s, 540, 345, 60, 75, P.PINK, lid=P.BLUE))
    s.add(K.counter(s, 0, 700, 720, 440, top=P.WOOD, front="#ffd89a"))
    return s


def make_overlay():
    """The making steps' utensil rail high on the wall (the rest is clear)."""
    s = Svg(720, 1000)
    s.add(S.rect(60, 70, 600, 12, rx=6, fill=P.body_fill(s, STEEL), stroke=P.darken(STEEL, 0.4), stroke_width=3))
    for i, x in enumerate((130, 230, 490, 590)):
        col = (P.RED, P.BLUE, P.GREEN, P.ORANGE)[i]
        s.add(S.line(x, 82, x, 110, stroke=P.darken(STEEL, 0.4), stroke_width=4))
        if i % 2 == 0:
            s.add(P.blob(s, lambda **kw: S.ellipse(x, 160, 26, 20, **kw), col, sw=3))
            s.add(S.rect(x - 4, 108, 8, 40, rx=4, fill=col, stroke=P.darken(col, 0.4), stroke_width=2))
        else:
            s.add(S.rect(x - 4, 108, 8, 50, rx=4, fill=col, stroke=P.darken(col, 0.4), stroke_width=2))
            s.add(P.blob(s, lambda **kw: S.rect(x - 20, 156, 40, 44, rx=8, **kw), STEEL, sw=3))
    return s


def table_overlay(cloth):
    """A checked tablecloth over the counter for the box and ketchup steps."""
    s = Svg(720, 1140)
    s.add(K.checker(s, 0, 760, 720, 380, "#ffffff", cloth, size=60))
    s.add(S.rect(0, 752, 720, 16, fill=P.darken(cloth, 0.2)))
    return s


# ---- cut step -------------------------------------------------------------------------------

def cutting_board():
    s = Svg(460, 300)
    shape = lambda **kw: S.rect(10, 30, 440, 250, rx=36, **kw)
    s.add(S.rect(16, 44, 440, 250, rx=36, fill="#000000", opacity=0.15))
    s.add(P.blob(s, shape, P.WOOD, sw=5, bbox=(10, 30, 440, 250)))
    for y in (90, 150, 210):
        s.add(S.path(f"M50,{y} Q230,{y - 10} 410,{y}", fill="none", stroke=P.darken(P.WOOD, 0.2), stroke_width=3,
                     opacity=0.5))
    s.add(S.circle(400, 70, 14, fill=P.darken(P.WOOD, 0.35)))
    return s


def basin(n=None):
    """The basin of water, and the potatoes left in it (n = 1 three ... 4 none) on the same canvas."""
    s = Svg(300, 200)
    if n is None:
        s.add(P.blob(s, lambda **kw: S.path("M10,70 L290,70 L250,190 L50,190Z", **kw), P.BLUE, sw=5,
                     bbox=(10, 70, 280, 120)))
        s.add(S.ellipse(150, 70, 140, 30, fill=P.lighten(P.BLUE, 0.3), stroke=P.darken(P.BLUE, 0.3), stroke_width=5))
        s.add(S.ellipse(150, 74, 124, 20, fill="#bfe9ff"))
        return s
    for i, (x, y) in enumerate(((90, 64), (205, 62), (148, 52))[:4 - n]):
        s.add(I.potato(s, x, y, 120))
    s.add(S.path("M26,76 Q150,98 274,76 L274,90 Q150,110 26,90Z", fill="#bfe9ff", opacity=0.7))
    return s


def peeled_potato(s, cx, cy, w, h, color=POTATO):
    shape = lambda **kw: S.ellipse(cx, cy, w / 2, h / 2, **kw)
    out = [P.blob(s, shape, color, sw=4, bbox=(cx - w / 2, cy - h / 2, w, h))]
    for dx, dy in ((-0.2, -0.1), (0.15, 0.12), (0.28, -0.15)):
        out.append(S.ellipse(cx + dx * w, cy + dy * h, 5, 3, fill=P.darken(color, 0.25)))
    return S.g(out)


def potato_prop():
    s = Svg(200, 130)
    s.add(peeled_potato(s, 100, 65, 186, 116))
    return s


def knife(cutting):
    """A kitchen knife, blade down; the cutting pose leans forward."""
    s = Svg(110, 260)
    out = [P.blob(s, lambda **kw: S.path("M40,120 L78,120 L74,250 Q58,258 44,236Z", **kw), STEEL, sw=4,
                  bbox=(40, 120, 38, 130)),
           P.blob(s, lambda **kw: S.rect(36, 10, 42, 112, rx=14, **kw), P.RED, sw=4, bbox=(36, 10, 42, 112))]
    for y in (40, 70, 96):
        out.append(S.circle(57, y, 5, fill="#ffffff", stroke=P.darken(P.RED, 0.4), stroke_width=2))
    s.add(S.g(out, transform="rotate(-12 55 130)" if cutting else ""))
    return s


def _left(n):
    """The potato's right edge (canvas x) after n lengthwise cuts."""
    return (320, 220, 175, 130, 85)[n]


def potato_cut(n):
    """potatoes_1/<n>.png: the potato on the board after n - 2 lengthwise cuts (2 whole)."""
    s = Svg(PW, PH)
    cuts = n - 2
    right = _left(cuts)
    cp = s.clip(S.rect(0, 0, right, PH))
    s.add(S.g([peeled_potato(s, 170, 100, 300, 170)], clip_path=cp))
    if cuts:
        s.add(S.rect(right - 8, 22, 8, 156, rx=4, fill=FLESH, stroke=P.darken(POTATO, 0.3), stroke_width=2))
    return s


def cut_face(n):
    """potatoes_1/<n>_0.png: the pale cut face where the last stroke went (and the first strip frame)."""
    s = Svg(PW, PH)
    x = _left(n - 2) if n > 2 else 320
    s.add(S.rect(x - 4, 24, 14, 152, rx=6, fill=FLESH, stroke=P.darken(POTATO, 0.35), stroke_width=3))
    return s


def strip_frame(n, k):
    """potatoes_1/<n>_<k>.png: the slab cut off by stroke n - 2, tipping over to the right."""
    s = Svg(PW, PH)
    x0, x1 = _left(n - 1), _left(n - 2) if n > 2 else 320
    if n == 2:
        x0, x1 = 220, 320
    w = x1 - x0
    body = S.rect(x0 + 6, 28, w - 8, 144, rx=min(24, w / 3), fill=P.body_fill(s, FLESH), stroke=P.darken(POTATO, 0.4),
                  stroke_width=3)
    s.add(S.g([body], transform=f"rotate({14 * k} {x1} 172) translate({6 * k},0)"))
    return s


def potato_across(n):
    """potatoes_2/1.png turned crosswise in slabs; <n>_1.png after n - 1 crosswise strokes."""
    s = Svg(PW, PH)
    shape = lambda **kw: S.rect(20, 40, 300, 120, rx=40, **kw)
    s.add(P.blob(s, shape, FLESH, sw=4, bbox=(20, 40, 300, 120)))
    for y in (70, 100, 130):
        s.add(S.line(30, y, 310, y, stroke=P.darken(POTATO, 0.3), stroke_width=3))
    cut_x = [170 + o for o in (150, 100, 50, 0, -50, -100)]
    for x in cut_x[:max(0, n - 1)]:
        s.add(S.line(x - 4, 36, x - 4, 164, stroke=P.darken(POTATO, 0.45), stroke_width=4))
    return s


def freed_strip(n, i):
    """potatoes_2/<n>_<i>.png: one raw fry freed by crosswise stroke n - 2, lying below the potato."""
    s = Svg(PW, PH)
    rnd = (n * 7 + i * 13) % 11
    x = 40 + ((n - 2) * 46 + (i - 3) * 34) % 260
    s.add(S.g([S.rect(x, 150 + rnd % 3 * 10, 16, 44, rx=5, fill=P.body_fill(s, RAW),
                      stroke=P.darken(POTATO, 0.45), stroke_width=2.5)],
              transform=f"rotate({70 + rnd * 4} {x + 8} {172 + rnd % 3 * 10})"))
    return s


def raw_fry_stick(s, x, y, w, h, angle=0, color=RAW):
    return S.g([S.rect(x - w / 2, y - h / 2, w, h, rx=w * 0.3, fill=P.body_fill(s, color, vertical=False),
                       stroke=P.darken(color, 0.5), stroke_width=max(2, w * 0.12))],
               transform=f"rotate({angle} {x} {y})")


def fries_pile():
    s = Svg(200, 120)
    for i in range(12):
        s.add(raw_fry_stick(s, 30 + i * 13, 64 + (i % 3) * 10, 16, 90, angle=-40 + (i * 23) % 80))
    return s


def plate_fry(n):
    s = Svg(18, 110)
    s.add(raw_fry_stick(s, 9, 55, 14, 100 - n * 4))
    return s


def plate():
    s = Svg(260, 200)
    s.add(S.ellipse(132, 108, 124, 86, fill="#000000", opacity=0.12))
    s.add(S.ellipse(130, 100, 124, 86, fill="#ffffff", stroke="#bcd9ee", stroke_width=5))
    s.add(S.ellipse(130, 100, 90, 60, fill="#f3f9fd", stroke="#d9ebf7", stroke_width=3))
    return s


# ---- fry step -------------------------------------------------------------------------------

def oil_pan():
    """A deep fryer: the oil's surface at the top, its body deep enough to hold the sunk basket."""
    w, h = 460, 420
    s = Svg(w, h)
    s.add(P.blob(s, lambda **kw: S.path(f"M16,70 L444,70 L420,{h - 16} Q230,{h + 4} 40,{h - 16}Z", **kw), "#7b8594",
                 sw=6, bbox=(16, 70, 428, h - 86)))
    s.add(S.path(f"M40,100 L420,100 L404,{h - 40} Q230,{h - 24} 56,{h - 40}Z", fill="#f2a531", opacity=0.35))
    s.add(S.ellipse(230, 70, 216, 50, fill="#5d6673", stroke="#3a414b", stroke_width=6))
    s.add(S.ellipse(230, 74, 198, 38, fill=s.rad([(0, "#ffd86b"), (0.7, "#f2a531"), (1, "#c97a1c")])))
    for x, y, r in ((150, 76, 8), (240, 64, 10), (310, 82, 7), (200, 88, 6)):
        s.add(S.circle(x, y, r, fill="#fff2b0", opacity=0.8))
    s.add(S.rect(2, 110, 28, 46, rx=10, fill="#3a414b"), S.rect(430, 110, 28, 46, rx=10, fill="#3a414b"))
    return s


def thermometer(readout):
    s = Svg(110, 320)
    s.add(S.rect(44, 40, 22, 260, rx=11, fill="#ffffff", stroke="#8a95a3", stroke_width=4))
    s.add(S.circle(55, 294, 18, fill=P.RED, stroke=P.darken(P.RED, 0.4), stroke_width=4))
    s.add(S.rect(50, 120, 10, 170, rx=5, fill=P.RED))
    if readout:
        # the window around (85, 287) from the bottom-left: 33 from the top
        s.add(S.g([S.rect(60, 14, 50, 40, rx=8, fill="#e6ffe6", stroke="#3a414b", stroke_width=4)],
                  transform="rotate(-68 85 33)"))
    return s


def colander(front, state=1):
    """The frying basket: back (mesh) or front half (rim, front mesh and handle) on one canvas."""
    w, h = COLANDER["size"]
    s = Svg(w, h)
    y0 = h - 266  # the walls' top (picture y down)
    if not front:
        mesh = s.pattern(14, 14, S.rect(0, 0, 14, 14, fill="none", stroke="#8a95a3", stroke_width=2))
        sunk = state == 2
        s.add(S.path(f"M14,{y0} L346,{y0} L320,{h - 14} L40,{h - 14}Z", fill=mesh, stroke="#6b7684", stroke_width=5))
        if sunk:
            s.add(S.path(f"M22,{h - 120} L338,{h - 120} L320,{h - 14} L40,{h - 14}Z", fill="#f2a531", opacity=0.5))
        return s
    mesh = s.pattern(14, 14, S.rect(0, 0, 14, 14, fill="none", stroke="#aab3bf", stroke_width=2))
    lift = {1: 0, 2: 0, 3: 0}[state]
    s.add(S.path(f"M30,{h - 120} L330,{h - 120} L320,{h - 14} L40,{h - 14}Z", fill=mesh, opacity=0.85))
    s.add(S.rect(10, y0 - 6 + lift, 340, 16, rx=8, fill=P.body_fill(s, STEEL), stroke="#6b7684", stroke_width=4))
    handle = P.RED if state == 1 else P.darken(P.RED, 0.1)
    s.add(S.rect(300, y0 - 6, 14, 70, rx=6, fill="#6b7684"))
    s.add(P.blob(s, lambda **kw: S.rect(292, y0 - 2 - 0 * lift, 56, 26, rx=12, **kw), handle, sw=4))
    if state == 2:
        s.add(S.path(f"M30,{h - 110} L330,{h - 110} L320,{h - 14} L40,{h - 14}Z", fill="#f2a531", opacity=0.4))
    return s


def fry_piece(kind, doneness):
    s = Svg(18, 80)
    color = DONENESS[doneness]
    s.add(raw_fry_stick(s, 9, 40, 14, 74 - kind * 3, color=color))
    if doneness >= 8:
        s.add(S.circle(7, 30, 2.5, fill="#2a1a0c"), S.circle(11, 52, 2, fill="#2a1a0c"))
    return s


def salt_shaker():
    s = Svg(130, 190)
    # the holes at (63, 178) from the bottom-left: 12 from the top
    s.add(I.shaker(s, 63, 96, 170, P.WHITE, top=P.BLUE))
    for dx in (-10, 0, 10):
        s.add(S.circle(63 + dx, 12, 3, fill=P.darken(P.BLUE, 0.5)))
    return s


# ---- the box --------------------------------------------------------------------------------

def _box_y(r):
    """Canvas y of a height r above the box point."""
    return BH / 2 - r


def box_front(n):
    s = Svg(BW, BH)
    col = BOXES[(n - 1) % len(BOXES)]
    top, bot = _box_y(RIM), _box_y(-200)
    d = f"M30,{top} Q200,{top + 26} 370,{top} L330,{bot} Q200,{bot + 10} 70,{bot}Z"
    shape = lambda **kw: S.path(d, **kw)
    s.add(P.blob(s, shape, col, sw=5, bbox=(30, top, 340, bot - top)))
    cp = s.clip(S.path(d))
    style = n % 4
    marks = []
    if style == 1:
        marks = [S.rect(x, top - 20, 18, 280, fill="#ffffff", opacity=0.5, transform=f"rotate(10 {x} {top})")
                 for x in range(20, 400, 52)]
    elif style == 2:
        marks = [S.circle(x, y, 12, fill="#ffffff", opacity=0.55) for x in range(60, 360, 50)
                 for y in range(int(top) + 40, int(bot), 50)]
    elif style == 3:
        marks = [S.rect(0, y, BW, 14, fill="#ffffff", opacity=0.5) for y in range(int(top) + 30, int(bot), 44)]
    s.add(S.g(marks, clip_path=cp))
    mid = (top + bot) / 2 + 10
    s.add(S.circle(200, mid, 52, fill="#ffffff", stroke=P.darken(col, 0.4), stroke_width=4))
    s.add(S.path(P.star_path(200, mid + 2, 36, 17, round_=3), fill=P.YELLOW, stroke=P.darken(P.YELLOW, 0.5),
                 stroke_width=3))
    return s


def box_back(n):
    """The inside of the box's back wall, taller than the front. The canvas is wider than the box by
    BACK_PAD a side: the eat scene's box rectangle is this picture less 60 a side, and the fries at
    the ends of the back row must stand inside it."""
    s = Svg(BW + 2 * BACK_PAD, BH)
    col = BOXES[(n - 1) % len(BOXES)] if n >= 10 else BOXES[0]
    inner = P.darken(col, 0.35) if n >= 10 else "#b73029"
    top = _box_y(130)
    d = f"M24,{_box_y(RIM) + 4} L14,{top + 30} Q200,{top - 30} 386,{top + 30} L376,{_box_y(RIM) + 4}Z"
    wall = P.blob(s, lambda **kw: S.path(d, **kw), inner, sw=5, gloss=False)
    edge = S.path(f"M14,{top + 30} Q200,{top - 30} 386,{top + 30}", fill="none", stroke=P.lighten(col, 0.2),
                  stroke_width=8)
    s.add(S.g([wall, edge], transform=f"translate({BACK_PAD},0)"))
    return s


def box_mask():
    """Opaque over the box opening and above it, so fries show out of the top and hide below the rim."""
    s = Svg(BW, BH)
    s.add(S.path(f"M0,0 L{BW},0 L372,{_box_y(RIM)} L330,{_box_y(-200)} L70,{_box_y(-200)} L28,{_box_y(RIM)}Z",
                 fill="#ffffff"))
    return s


FRY_BITES = {1: 3, 2: 2, 3: 3, 4: 3}  # bites to eat a fry of each kind


def box_fry(kind, ketchup, bitten=0):
    """A fry standing in the box; `bitten` bites are gone from its top, each an equal share."""
    s = Svg(34, 200)
    h = 196 - kind * 6
    stick = raw_fry_stick(s, 17, 200 - h / 2 - 2, 28, h, color=GOLD)
    if bitten:
        edge = 200 - 2 - h + h * bitten / FRY_BITES[kind]
        # Tooth marks: scallops dipping into the fry between five points on the edge.
        teeth = "".join(f" Q{x + 3.4},{edge + 9} {x + 6.8},{edge}" for x in (0, 6.8, 13.6, 20.4, 27.2))
        left = f"M0,200 L0,{edge}{teeth} L34,200Z"
        inside = S.rect(4, edge, 26, 11, fill="#fff2c0", opacity=0.9)
        rim = S.path(f"M0,{edge}{teeth}", fill="none", stroke=P.darken(GOLD, 0.5), stroke_width=2)
        s.add(S.g([stick, inside, rim], clip_path=s.clip(S.path(left))))
        return s
    s.add(stick)
    if ketchup:
        top = 200 - h - 2
        s.add(S.path(f"M3,{top + 14} Q17,{top - 6} 31,{top + 14} L31,{top + 34} Q26,{top + 44} 22,{top + 34} "
                     f"Q17,{top + 52} 12,{top + 36} Q6,{top + 42} 3,{top + 30}Z",
                     fill=P.body_fill(s, KETCHUP), stroke=P.darken(KETCHUP, 0.4), stroke_width=2.5))
    return s


def ketchup_bottle(open_):
    """The bottle leans so its nozzle is at (16, 207) from the bottom-left: 23 from the top."""
    s = Svg(130, 230)
    body = lambda **kw: S.path("M40,70 Q30,60 44,44 L70,40 Q96,44 110,80 L118,200 Q116,226 80,226 Q44,226 42,200Z",
                               **kw)
    s.add(P.blob(s, body, KETCHUP, sw=4, bbox=(30, 40, 90, 186)))
    s.add(S.rect(52, 120, 56, 60, rx=12, fill="#ffffff", stroke=P.darken(KETCHUP, 0.4), stroke_width=3))
    s.add(S.path(P.star_path(80, 150, 18, 8, round_=2), fill=P.YELLOW))
    cap = P.WHITE if open_ else P.GREEN
    s.add(S.path("M40,52 L20,26 L12,18 L22,14 L52,40Z", fill=cap, stroke=P.darken(cap, 0.4) if open_ else
                 P.darken(P.GREEN, 0.4), stroke_width=3))
    if open_:
        s.add(S.circle(16, 22, 5, fill=KETCHUP))
    return s


def ketchup_drop(n):
    s = Svg(44, 64)
    w = 30 + n * 3
    s.add(S.path(f"M{22 - w / 2},2 L{22 + w / 2},2 Q{22 + w / 2},30 22,60 Q{22 - w / 2},30 {22 - w / 2},2Z",
                 fill=P.body_fill(s, KETCHUP), stroke=P.darken(KETCHUP, 0.4), stroke_width=2.5))
    s.add(S.ellipse(16, 16, 4, 7, fill="#ffffff", opacity=0.5))
    return s


# ---- particles and sounds -------------------------------------------------------------------

def smoke(big):
    return E.emitter("tex_glow.png", (0.35, 0.33, 0.32, 0.8), (0.6, 0.6, 0.6, 0), maxParticles=40 if big else 24,
                     duration=0.6, angle=90, angleVariance=30, speed=120 if big else 80, speedVariance=30,
                     particleLifespan=1.4, startParticleSize=90, startParticleSizeVariance=30, finishParticleSize=180,
                     sourcePositionVariancex=120, sourcePositionVariancey=20)


VOICES = {
    "sound/vo_cut_potato.mp3": "Let's cut the potatoes!",
    "sound/vo_cut_potato1.mp3": "Put a potato on the board, then cut it with the knife!",
    "sound/vo_fry_fries0.mp3": "Let's fry the potatoes!",
    "sound/vo_fry_fries1.mp3": "Wait for the oil to get hot.",
    "sound/vo_fry_fries2.mp3": "Into the hot oil!",
    "sound/vo_fry_fries4.mp3": "Lift the basket when the fries are golden!",
    "sound/vo_decorate_fries.mp3": "Choose a box for your fries!",
}


def register(pack):
    root = "content/make/fries/"
    pack.picture(root + "bg/bg.jpg", kitchen_bg)
    pack.picture(root + "bg/bg_make1.png", make_overlay)
    pack.picture(root + "bg/bg_decoration.png", table_overlay, cloth="#ff9aa8")
    pack.picture(root + "bg/bg_decoration1.png", table_overlay, cloth="#9ad0ff")

    cut = root + "1/"
    pack.picture(cut + "cutting board.png", cutting_board)
    pack.picture(cut + "basin.png", basin)
    for n in range(1, 5):
        pack.picture(cut + f"basin{n}.png", basin, n=n)
    pack.picture(cut + "plate.png", plate)
    pack.picture(cut + "potatoes.png", potato_prop)
    pack.picture(cut + "knife1.png", knife, cutting=True)
    pack.picture(cut + "knife2.png", knife, cutting=False)
    for n in range(2, 7):
        pack.picture(cut + f"potatoes_1/{n}.png", potato_cut, n=n)
        pack.picture(cut + f"potatoes_1/{n}_0.png", cut_face, n=n)
    for n, k in ((2, 1), (2, 2), (3, 1), (4, 1), (5, 1)):
        pack.picture(cut + f"potatoes_1/{n}_{k}.png", strip_frame, n=n, k=k)
    pack.picture(cut + "potatoes_2/1.png", potato_across, n=1)
    strips = {2: 1, 3: 2, 4: 3, 5: 3, 6: 2, 7: 6}
    for n, count in strips.items():
        pack.picture(cut + f"potatoes_2/{n}_1.png", potato_across, n=n)
        for i in range(3, 3 + count):
            pack.picture(cut + f"potatoes_2/{n}_{i}.png", freed_strip, n=n, i=i)
    pack.picture(cut + "potatoes_2/potatoes.png", fries_pile)
    for n in range(1, 5):
        pack.picture(cut + f"potatoes_2/potatoes_2_{n}.png", plate_fry, n=n)

    fry = root + "2/"
    pack.picture(fry + "oil.png", oil_pan)
    pack.picture(fry + "thermometer_1.png", thermometer, readout=False)
    pack.picture(fry + "thermometer_2.png", thermometer, readout=True)
    pack.picture(fry + "colander_down1.png", colander, front=False, state=1)
    pack.picture(fry + "colander_down2.png", colander, front=False, state=2)
    for n in (1, 2, 3):
        pack.picture(fry + f"colander_on{n}.png", colander, front=True, state=n)
    for kind in range(1, 5):
        for d in DONENESS:
            pack.picture(fry + f"fry/{kind}_{d}.png", fry_piece, kind=kind, doneness=d)
    pack.picture(root + "0/salt.png", salt_shaker)

    box = root + "3/"
    pack.picture(box + "mask.png", box_mask)
    for kind in range(1, 5):
        pack.picture(box + f"french_fries{kind}.png", box_fry, kind=kind, ketchup=False)
        pack.picture(box + f"french_fries{kind}_1.png", box_fry, kind=kind, ketchup=True)
        for bitten in range(1, FRY_BITES[kind]):
            pack.picture(box + f"french_fries{kind}_{bitten + 1}.png", box_fry, kind=kind, ketchup=False,
                         bitten=bitten)
    pack.picture(box + "ketchup1.png", ketchup_bottle, open_=False)
    pack.picture(box + "ketchup2.png", ketchup_bottle, open_=True)
    for n in range(1, 5):
        pack.picture(box + f"ketchup2_{n}.png", ketchup_drop, n=n)
    rec = CATEGORIES["box"]
    items = range(rec["beginIndex"], rec["beginIndex"] + rec["totalcount"])
    pack.picture("content/category/box/down/1_10.png", box_back, n=1)
    for n in items:
        pack.picture(f"content/category/box/on/{n}.png", box_front, n=n)
        if n >= 10:
            pack.picture(f"content/category/box/down/{n}.png", box_back, n=n)

    pack.plist("particle/smoke.plist", smoke, big=False)
    pack.plist("particle/smoke2.plist", smoke, big=True)
    for path, line in VOICES.items():
        pack.voice(path, line)
