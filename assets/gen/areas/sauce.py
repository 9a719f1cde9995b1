"""Dipping-sauce cups (content/category/sauce/): the cup and the numbered sauces that fill it,
one template with a colour per number."""
from .. import svg as S
from ..art import paint as P
from ..svg import Svg

CUP = (150, 110)
# sauce n's colour (ketchup, mustard, mayo, barbecue, cheese, guacamole, ...)
SAUCES = ["#e8261b", "#ffd21f", "#fff6e0", "#7a3418", "#ffb627", "#8cc63f", "#ff7aa8", "#f28a3c",
          "#c0392b", "#f7e7b4", "#6b3a8c", "#ff5a36"]


def cup():
    w, h = CUP
    s = Svg(w, h)
    ol = P.darken(P.SKY, 0.5)
    s.add(S.path(f"M8,30 H{w - 8} L{w - 24},{h - 6} H24Z", fill=P.body_fill(s, "#ffffff"), stroke=ol, stroke_width=4,
                 stroke_linejoin="round"))
    s.add(S.ellipse(w / 2, 30, w / 2 - 8, 16, fill="#ffffff", stroke=ol, stroke_width=4))
    for x in range(30, w - 20, 22):
        s.add(S.line(x, 52, x + 4, h - 14, stroke=P.SKY, stroke_width=6, stroke_linecap="round"))
    return s


def sauce(n):
    """Sauce filling the cup's mouth; drawn on the cup's canvas so both centre on the same point."""
    w, h = CUP
    s = Svg(w, h)
    col = SAUCES[(n - 1) % len(SAUCES)]
    s.add(S.path(f"M16,32 Q{w / 2},8 {w - 16},32 Q{w / 2},50 16,32Z",
                 fill=s.rad([(0, P.lighten(col, 0.3)), (1, col)], cx=0.4, cy=0.3), stroke=P.darken(col, 0.35),
                 stroke_width=2))
    s.add(S.ellipse(w / 2 - 18, 26, 14, 4, fill="#ffffff", opacity=0.55))
    return s


def register(pack):
    base = "content/category/sauce/"
    pack.picture(base + "sauce_cup.png", cup)
    for n in range(1, len(SAUCES) + 1):
        pack.picture(base + f"sauce{n}.png", sauce, n=n)
