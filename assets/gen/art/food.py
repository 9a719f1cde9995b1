"""The five foods and their parts, drawn at any size: each function draws centred on (cx, cy)
with k the food's nominal width. Reused by the home scene, the carts and the recipe cards."""
import math
import random

from .. import svg as S
from . import paint as P

SAUSAGE = "#c9573b"
PATTY = "#84482a"
CHEESE = "#ffcf3f"
LETTUCE = "#6cc644"
TOMATO = "#ee4435"
CRUST = "#e9b262"
SAUCE = "#de3b26"
CHIP = "#f4bb45"
PAPER_RED = "#ef4a45"
FRY = "#ffd45a"


def _shape(s, d, color, sw, bbox=None, gloss=True, fill=None):
    return P.blob(s, lambda **kw: S.path(d, **kw), color, sw=sw, bbox=bbox if gloss else None, fill=fill)


def seeds(cx, cy, w, h, n, seed):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        x = cx + (i / max(1, n - 1) - 0.5) * w + rnd.uniform(-w * 0.04, w * 0.04)
        y = cy + rnd.uniform(-h / 2, h / 2) * (1 - abs(i / max(1, n - 1) - 0.5))
        out.append(S.ellipse(x, y, w * 0.022, w * 0.012, fill="#fff6dc", stroke="#d9a25a", stroke_width=0.8,
                             transform=f"rotate({rnd.uniform(-40, 40):.0f} {x:.1f} {y:.1f})"))
    return out


def hotdog(s, cx, cy, k, sauces=("mustard",)):
    sw = max(2, k * 0.022)
    out = []
    bw, bh = k * 0.92, k * 0.3
    # back half of the bun
    back = (f"M{cx - bw / 2},{cy - bh * 0.05} Q{cx},{cy - bh * 0.75} {cx + bw / 2},{cy - bh * 0.05} "
            f"Q{cx + bw / 2 + k * 0.02},{cy + bh * 0.2} {cx + bw * 0.4},{cy + bh * 0.15} H{cx - bw * 0.4} "
            f"Q{cx - bw / 2 - k * 0.02},{cy + bh * 0.2} {cx - bw / 2},{cy - bh * 0.05}Z")
    out.append(_shape(s, back, P.darken(P.BUN, 0.08), sw, gloss=False))
    # sausage, sticking out at both ends
    sl, sh = k * 1.0, k * 0.19
    out.append(P.blob(s, lambda **kw: S.rect(cx - sl / 2, cy - sh * 0.85, sl, sh, rx=sh / 2, **kw), SAUSAGE,
                      sw=sw, bbox=(cx - sl / 2, cy - sh * 0.85, sl, sh)))
    for sauce in sauces:
        col, off = ("#ffd21f", 0) if sauce == "mustard" else ("#e8261b", sh * 0.18)
        pts = []
        n = 9
        for i in range(n + 1):
            x = cx - sl * 0.38 + sl * 0.76 * i / n
            y = cy - sh * 0.45 + off + (sh * 0.18 if i % 2 else -sh * 0.18)
            pts.append((x, y))
        out.append(S.polyline(pts, fill="none", stroke=P.darken(col, 0.25), stroke_width=k * 0.05,
                              stroke_linecap="round", stroke_linejoin="round"))
        out.append(S.polyline(pts, fill="none", stroke=col, stroke_width=k * 0.032, stroke_linecap="round",
                              stroke_linejoin="round"))
    # front half of the bun
    front = (f"M{cx - bw / 2},{cy - bh * 0.12} Q{cx},{cy + bh * 0.12} {cx + bw / 2},{cy - bh * 0.12} "
             f"Q{cx + bw / 2 + k * 0.03},{cy + bh * 0.55} {cx + bw * 0.36},{cy + bh * 0.62} "
             f"H{cx - bw * 0.36} Q{cx - bw / 2 - k * 0.03},{cy + bh * 0.55} {cx - bw / 2},{cy - bh * 0.12}Z")
    out.append(_shape(s, front, P.BUN, sw, bbox=(cx - bw / 2, cy - bh * 0.1, bw, bh * 0.7)))
    return S.g(out)


def burger(s, cx, cy, k):
    sw = max(2, k * 0.022)
    w = k * 0.9
    out = []
    # bottom bun
    y = cy + k * 0.22
    out.append(P.blob(s, lambda **kw: S.rect(cx - w / 2, y, w, k * 0.15, rx=k * 0.07, **kw), P.BUN, sw=sw,
                      bbox=(cx - w / 2, y, w, k * 0.15)))
    # patty
    y2 = cy + k * 0.08
    out.append(P.blob(s, lambda **kw: S.rect(cx - w * 0.53, y2, w * 1.06, k * 0.16, rx=k * 0.08, **kw), PATTY,
                      sw=sw, bbox=(cx - w * 0.53, y2, w * 1.06, k * 0.16)))
    rnd = random.Random(3)
    for _ in range(9):
        out.append(S.circle(cx + rnd.uniform(-w * 0.44, w * 0.44), y2 + k * rnd.uniform(0.05, 0.12), k * 0.012,
                            fill=P.darken(PATTY, 0.4)))
    # cheese with drips
    cy3 = cy + k * 0.05
    d = [f"M{cx - w * 0.55},{cy3}"]
    d.append(f"L{cx + w * 0.55},{cy3} L{cx + w * 0.5},{cy3 + k * 0.05}")
    for i, dx in enumerate((0.35, 0.12, -0.12, -0.35)):
        drip = k * (0.1 if i % 2 == 0 else 0.06)
        d.append(f"L{cx + w * (dx + 0.06)},{cy3 + k * 0.05} Q{cx + w * dx},{cy3 + k * 0.05 + drip * 1.6} "
                 f"{cx + w * (dx - 0.06)},{cy3 + k * 0.05}")
    d.append(f"L{cx - w * 0.5},{cy3 + k * 0.05}Z")
    out.append(S.path(" ".join(d), fill=CHEESE, stroke=P.darken(CHEESE, 0.45), stroke_width=sw * 0.8,
                      stroke_linejoin="round"))
    # tomato
    out.append(P.blob(s, lambda **kw: S.rect(cx - w * 0.5, cy - k * 0.02, w, k * 0.07, rx=k * 0.035, **kw),
                      TOMATO, sw=sw * 0.8, gloss=False))
    # lettuce: a wavy band
    pts = []
    n = 14
    for i in range(n + 1):
        x = cx - w * 0.56 + w * 1.12 * i / n
        pts.append((x, cy - k * 0.05 + (k * 0.035 if i % 2 else -k * 0.005)))
    lettuce = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + \
        f" L{cx + w * 0.5},{cy - k * 0.1} L{cx - w * 0.5},{cy - k * 0.1}Z"
    out.append(S.path(lettuce, fill=LETTUCE, stroke=P.darken(LETTUCE, 0.45), stroke_width=sw * 0.8,
                      stroke_linejoin="round"))
    # top bun dome
    top = (f"M{cx - w / 2},{cy - k * 0.08} Q{cx - w / 2},{cy - k * 0.46} {cx},{cy - k * 0.46} "
           f"Q{cx + w / 2},{cy - k * 0.46} {cx + w / 2},{cy - k * 0.08} Q{cx},{cy - k * 0.03} "
           f"{cx - w / 2},{cy - k * 0.08}Z")
    out.append(_shape(s, top, P.BUN, sw, bbox=(cx - w / 2, cy - k * 0.46, w, k * 0.38)))
    out += seeds(cx, cy - k * 0.3, w * 0.75, k * 0.14, 7, 5)
    return S.g(out)


def pizza(s, cx, cy, k, slices=True, seed=7):
    sw = max(2, k * 0.02)
    r = k / 2
    out = [S.circle(cx, cy, r, fill=P.round_fill(s, CRUST, 0.25), stroke=P.darken(CRUST, 0.5), stroke_width=sw),
           S.circle(cx, cy, r * 0.84, fill=SAUCE, stroke=P.darken(SAUCE, 0.35), stroke_width=sw * 0.6),
           S.path(P.wobbly_circle_path(cx, cy, r * 0.78, bumps=9, depth=0.07), fill=CHEESE,
                  stroke=P.darken(CHEESE, 0.25), stroke_width=sw * 0.5)]
    rnd = random.Random(seed)
    for i in range(7):
        a = i * 2 * math.pi / 7 + 0.3
        rr = r * (0.5 if i % 2 else 0.55)
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        out.append(pepperoni(s, x, y, r * 0.15))
    out.append(pepperoni(s, cx, cy, r * 0.15))
    for i in range(5):
        a = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(r * 0.2, r * 0.65)
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        out.append(S.ellipse(x, y, r * 0.07, r * 0.035, fill=P.LEAF, stroke=P.darken(P.LEAF, 0.4),
                             stroke_width=sw * 0.4, transform=f"rotate({rnd.randint(0, 180)} {x:.1f} {y:.1f})"))
    if slices:
        for i in range(4):
            a = i * math.pi / 4
            out.append(S.line(cx - r * 0.84 * math.cos(a), cy - r * 0.84 * math.sin(a), cx + r * 0.84 * math.cos(a),
                              cy + r * 0.84 * math.sin(a), stroke=P.darken(CHEESE, 0.35), stroke_width=sw * 0.5,
                              opacity=0.5))
    out.append(S.ellipse(cx - r * 0.35, cy - r * 0.55, r * 0.3, r * 0.1, fill="#ffffff", opacity=0.35,
                         transform=f"rotate(-25 {cx - r * 0.35:.1f} {cy - r * 0.55:.1f})"))
    return S.g(out)


def pepperoni(s, x, y, r):
    return S.g([S.circle(x, y, r, fill=P.round_fill(s, "#c7352b", 0.3), stroke="#7d1f18", stroke_width=max(1, r * 0.12)),
                S.circle(x - r * 0.3, y - r * 0.2, r * 0.12, fill="#8e241c"),
                S.circle(x + r * 0.35, y + r * 0.1, r * 0.1, fill="#8e241c")])


def fry_stick(s, x, y, w, h, angle, color=FRY):
    return S.g([S.rect(x - w / 2, y - h / 2, w, h, rx=w * 0.25, fill=P.body_fill(s, color, vertical=False),
                       stroke=P.darken(color, 0.5), stroke_width=max(1.5, w * 0.1))],
               transform=f"rotate({angle} {x:.1f} {y:.1f})")


def fries(s, cx, cy, k, box=PAPER_RED):
    sw = max(2, k * 0.022)
    out = []
    rnd = random.Random(11)
    top = cy - k * 0.1
    for i in range(11):
        x = cx + (i / 10 - 0.5) * k * 0.62
        out.append(fry_stick(s, x, top - k * rnd.uniform(0.05, 0.22), k * 0.085, k * 0.55, rnd.uniform(-14, 14)))
    w_top, w_bot, h = k * 0.78, k * 0.56, k * 0.6
    d = (f"M{cx - w_top / 2},{top} Q{cx},{top + k * 0.08} {cx + w_top / 2},{top} L{cx + w_bot / 2},{top + h} "
         f"Q{cx},{top + h + k * 0.03} {cx - w_bot / 2},{top + h}Z")
    out.append(_shape(s, d, box, sw, bbox=(cx - w_top / 2, top, w_top, h)))
    out.append(S.circle(cx, top + h * 0.5, k * 0.13, fill="#ffffff", stroke=P.darken(box, 0.4), stroke_width=sw * 0.6))
    out.append(S.path(P.star_path(cx, top + h * 0.51, k * 0.09, k * 0.045, round_=1.5), fill=P.YELLOW,
                      stroke=P.darken(P.YELLOW, 0.5), stroke_width=sw * 0.4))
    return S.g(out)


def chip_path(cx, cy, k, rot=0):
    pts = []
    for i in range(3):
        a = math.radians(rot - 90 + i * 120)
        pts.append((cx + k * 0.5 * math.cos(a), cy + k * 0.5 * math.sin(a)))
    return P.rounded_poly_path(pts, k * 0.12)


def chip(s, cx, cy, k, rot=0, seed=1):
    sw = max(1.5, k * 0.05)
    d = chip_path(cx, cy, k, rot)
    out = [P.blob(s, lambda **kw: S.path(d, **kw), CHIP, sw=sw, bbox=(cx - k * 0.4, cy - k * 0.45, k * 0.8, k * 0.8))]
    rnd = random.Random(seed)
    for _ in range(4):
        out.append(S.circle(cx + rnd.uniform(-k * 0.15, k * 0.15), cy + rnd.uniform(-k * 0.1, k * 0.15), k * 0.025,
                            fill=P.darken(CHIP, 0.3)))
    return S.g(out)


def nachos(s, cx, cy, k):
    """A paper tray heaped with chips, cheese and salsa."""
    sw = max(2, k * 0.022)
    out = []
    for i, (dx, dy, rot) in enumerate([(-0.28, -0.05, -20), (0.25, -0.06, 25), (0, -0.2, 0), (-0.12, -0.1, 170),
                                       (0.13, -0.12, 190), (-0.32, 0.02, 40), (0.33, 0.02, -35)]):
        out.append(chip(s, cx + dx * k, cy + (dy - 0.07) * k, k * 0.42, rot, seed=i))
    # melted cheese dripping over the chips
    for dx, dy, r in ((-0.22, -0.12, 0.07), (0.03, -0.25, 0.08), (0.22, -0.13, 0.065)):
        d = P.wobbly_circle_path(cx + dx * k, cy + dy * k, r * k, bumps=5, depth=0.18)
        out.append(S.path(d, fill=CHEESE, stroke=P.darken(CHEESE, 0.35), stroke_width=sw * 0.6))
    for dx, dy in ((-0.15, -0.12), (0.1, -0.16), (0.25, -0.05)):
        out.append(S.circle(cx + dx * k, cy + dy * k, k * 0.035, fill=TOMATO, stroke=P.darken(TOMATO, 0.4),
                            stroke_width=sw * 0.4))
    # tray
    tw, tb = k * 0.96, k * 0.7
    d = (f"M{cx - tw / 2},{cy} H{cx + tw / 2} L{cx + tb / 2},{cy + k * 0.28} H{cx - tb / 2}Z")
    out.append(_shape(s, P.rounded_poly_path([(cx - tw / 2, cy), (cx + tw / 2, cy), (cx + tb / 2, cy + k * 0.28),
                                              (cx - tb / 2, cy + k * 0.28)], k * 0.05), P.YELLOW, sw,
                      bbox=(cx - tw / 2, cy, tw, k * 0.28)))
    out.append(S.path(d, fill="none", stroke="none"))
    for i in range(5):
        x = cx - tw * 0.36 + i * tw * 0.18
        out.append(S.line(x, cy + k * 0.04, x + (i - 2) * k * -0.02, cy + k * 0.24, stroke=P.RED,
                          stroke_width=k * 0.03, stroke_linecap="round", opacity=0.8))
    return S.g(out)


def plate(s, cx, cy, rx, ry, color="#ffffff", rim="#cfe6f5"):
    """A plate seen at a slant."""
    ol = P.darken(rim, 0.5)
    return S.g([S.ellipse(cx, cy + ry * 0.12, rx, ry, fill=P.darken(rim, 0.2)),
                S.ellipse(cx, cy, rx, ry, fill=s.lin([(0, "#ffffff"), (1, rim)]), stroke=ol, stroke_width=max(2, rx * 0.02)),
                S.ellipse(cx, cy + ry * 0.04, rx * 0.72, ry * 0.66, fill=color, stroke=P.darken(rim, 0.15),
                          stroke_width=max(1.5, rx * 0.015))])


FOODS = {0: "hotdog", 1: "nachos", 2: "pizza", 3: "burger", 4: "fries"}
FOOD_COLORS = {0: P.RED, 1: P.YELLOW, 2: P.GREEN, 3: P.ORANGE, 4: P.BLUE}


def draw_food(s, n, cx, cy, k):
    return {0: hotdog, 1: nachos, 2: pizza, 3: burger, 4: fries}[n](s, cx, cy, k)
