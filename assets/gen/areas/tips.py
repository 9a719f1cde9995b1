"""Hint pictures (content/common/tip/) and the tip-layer frame (content/common/frame.png).

The finger's tip sits at (0.1, 0.96) of its picture (x from the left, y from the bottom), the
anchor the guide layer puts on the hinted point."""
import math

from .. import svg as S
from ..art import paint as P
from ..art import ui
from ..svg import Svg

SKIN = "#ffd2ad"
HINT = P.YELLOW


def finger():
    """A pointing hand, index finger up and to the left, its tip at (12, 6) of 120 x 150."""
    s = Svg(120, 150)
    ol = P.darken(SKIN, 0.55)
    hand = ("M14,10 Q8,2 18,4 Q26,6 30,16 L50,58 Q60,50 70,56 Q80,52 88,62 Q98,60 104,72 "
            "Q112,92 100,112 Q86,130 64,124 Q44,118 38,98 L10,22 Q8,14 14,10Z")
    s.add(S.g([S.path(hand, fill=P.body_fill(s, SKIN, vertical=False, strength=0.25), stroke=ol, stroke_width=4,
                      stroke_linejoin="round"),
               S.path("M54,64 Q58,76 66,74 M72,60 Q76,72 84,70", fill="none", stroke=ol, stroke_width=3,
                      stroke_linecap="round"),
               S.ellipse(19, 12, 5, 4, fill="#ffffff", opacity=0.7),
               S.g(S.rect(-28, -20, 56, 40, rx=10, fill=P.body_fill(s, P.BLUE), stroke=P.darken(P.BLUE, 0.5),
                          stroke_width=4), transform="translate(92,132) rotate(-32)")], filter=s.shadow(3, 4, 3, 0.3)))
    return s


def kick():
    """Tap flash: a soft ring with little rays."""
    s = Svg(110, 110)
    s.add(S.circle(55, 55, 36, fill=s.rad([(0, "#ffffff", 0.9), (0.6, HINT, 0.5), (1, HINT, 0.1)])),
          S.circle(55, 55, 34, fill="none", stroke=P.ORANGE, stroke_width=7, opacity=0.95),
          S.circle(55, 55, 42, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.9))
    for i in range(8):
        a = i * 45
        x0, y0 = P.arc_point(55, 55, 46, a)
        x1, y1 = P.arc_point(55, 55, 54, a)
        s.add(S.line(x0, y0, x1, y1, stroke=P.ORANGE, stroke_width=6, stroke_linecap="round"))
    return s


def shake():
    """A phone with motion marks either side."""
    s = Svg(170, 170)
    ol = "#3d4a63"
    s.add(S.g([S.rect(55, 25, 60, 120, rx=12, fill=P.body_fill(s, "#59667f"), stroke=ol, stroke_width=4),
               S.rect(62, 38, 46, 88, rx=5, fill=s.lin([(0, P.SKY), (1, "#e8f8ff")])),
               S.circle(85, 135, 4, fill="#d8dde6")], transform="rotate(-12 85 85)"))
    for side in (-1, 1):
        for i, r in enumerate((52, 66)):
            a0, a1 = (-60, -30) if side < 0 else (30, 60)
            s.add(S.path(f"M{P.arc_point(85, 85, r, 180 + a0 * side if side < 0 else a0)[0]:.1f},"
                         f"{P.arc_point(85, 85, r, 180 + a0 * side if side < 0 else a0)[1]:.1f} "
                         f"A{r},{r} 0 0 1 {P.arc_point(85, 85, r, 180 + a1 * side if side < 0 else a1)[0]:.1f},"
                         f"{P.arc_point(85, 85, r, 180 + a1 * side if side < 0 else a1)[1]:.1f}",
                         fill="none", stroke=HINT, stroke_width=6, stroke_linecap="round"))
    return s


def arrow2():
    """Stirring mark: a round arrow, anchored near its top-left corner."""
    s = Svg(150, 150)
    s.add(S.g(ui.icon_reset(80, 75, 150, P.darken(HINT, 0.5)), fill=HINT))
    s.body[-1] = s.body[-1].replace('fill="#ffffff"', f'fill="{HINT}"')
    return s


def fat_arrow(w, h, direction, color=HINT):
    """Arrow across the picture pointing left (-1), right (1), up (-2) or down (2)."""
    s = Svg(w, h)
    if abs(direction) == 1:
        pts = [(0.04, 0.5), (0.42, 0.08), (0.42, 0.3), (0.96, 0.3), (0.96, 0.7), (0.42, 0.7), (0.42, 0.92)]
        if direction == 1:
            pts = [(1 - x, y) for x, y in pts]
    else:
        pts = [(0.5, 0.04), (0.92, 0.42), (0.7, 0.42), (0.7, 0.96), (0.3, 0.96), (0.3, 0.42), (0.08, 0.42)]
        if direction == 2:
            pts = [(x, 1 - y) for x, y in pts]
    pts = [(x * w, y * h) for x, y in pts]
    d = P.rounded_poly_path(pts, min(w, h) * 0.08)
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), color, sw=4, bbox=(0, 0, w, h)))
    return s


def curved_arrow(clockwise):
    """Round arrows for the arrow marks of kinds 1 and -1."""
    s = Svg(120, 120)
    ol = P.darken(P.GREEN, 0.5)
    g = ui.icon_reset(60, 60, 130, ol).replace('fill="#ffffff"', f'fill="{P.GREEN}"')
    s.add(g if clockwise else S.g(g, transform="translate(120,0) scale(-1,1)"))
    return s


def frame():
    """Tip panel: a chef on the left and a speech bubble holding the 335 x 175 text box at (480, 155)."""
    s = Svg(660, 310)
    bub = P.rrect_path(300, 30, 350, 250, 40)
    s.add(S.path("M300,170 L250,210 L312,140Z", fill="#ffffff", stroke=P.PINK, stroke_width=6, stroke_linejoin="round"))
    s.add(S.path(bub, fill="#ffffff", stroke=P.PINK, stroke_width=6, filter=s.shadow(0, 5, 4, 0.25)))
    s.add(S.path("M306,165 L262,200 L318,150Z", fill="#ffffff"))
    # a friendly chef
    ol = P.darken(SKIN, 0.55)
    s.add(S.path("M60,300 Q60,220 140,215 Q220,220 220,300Z", fill=P.body_fill(s, "#ffffff"), stroke="#b9c3d1",
                 stroke_width=5))
    s.add(S.circle(140, 160, 62, fill=P.round_fill(s, SKIN), stroke=ol, stroke_width=5))
    hat = "M84,112 Q70,60 104,58 Q112,22 140,30 Q168,22 176,58 Q210,60 196,112Z"
    s.add(S.path(hat, fill=P.body_fill(s, "#ffffff"), stroke="#b9c3d1", stroke_width=5),
          S.rect(88, 100, 104, 24, rx=8, fill="#ffffff", stroke="#b9c3d1", stroke_width=5))
    s.add(S.circle(118, 160, 7, fill=P.INK), S.circle(162, 160, 7, fill=P.INK),
          S.path("M118,186 Q140,206 162,186", fill="none", stroke=P.INK, stroke_width=5, stroke_linecap="round"),
          S.ellipse(104, 182, 10, 6, fill=P.PINK, opacity=0.6), S.ellipse(176, 182, 10, 6, fill=P.PINK, opacity=0.6))
    s.add(S.path("M128,236 L152,236 L140,262Z", fill=P.RED, stroke=P.darken(P.RED, 0.5), stroke_width=3))
    return s


def register(pack):
    tip = "content/common/tip/"
    pack.picture(tip + "finger.png", finger)
    pack.picture(tip + "kick.png", kick)
    pack.picture(tip + "shake.png", shake)
    pack.picture(tip + "arrow2.png", arrow2)
    pack.picture(tip + "arrow.png", fat_arrow, w=120, h=70, direction=-1)
    pack.picture(tip + "arrows0.png", curved_arrow, clockwise=True)
    pack.picture(tip + "arrows_1.png", curved_arrow, clockwise=False)
    pack.picture(tip + "btn_1.png", fat_arrow, w=70, h=110, direction=-2, color=P.ORANGE)
    pack.picture(tip + "btn_2.png", fat_arrow, w=110, h=70, direction=1, color=P.ORANGE)
    pack.picture(tip + "arrow1.png", fat_arrow, w=60, h=84, direction=2, color=P.RED)
    pack.picture("content/common/frame.png", frame)
