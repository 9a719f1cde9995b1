"""The home scene (content/start/): background, logo, the five foods and their particle pictures."""
import math
import random

from .. import svg as S
from ..art import food as F
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg


def start_bg():
    s = Svg(720, 1140)
    s.add(K.sunny_sky(s, 720, 1140, horizon=760))
    s.add(K.bunting(s, -20, 150, 760, 60, [P.YELLOW, P.GREEN, P.BLUE, P.PINK, P.ORANGE]))
    s.add(K.awning(s, 0, 0, 720, 110, (P.RED, "#ffffff")))
    s.add(K.counter(s, 0, 760, 720, 380, top=P.WOOD, front="#ffb3c7"))
    s.add(K.jar(s, 20, 660, 70, 100, P.ORANGE, lid=P.GREEN), K.jar(s, 100, 690, 50, 70, P.PINK, lid=P.BLUE),
          K.jar(s, 630, 670, 66, 90, P.YELLOW, lid=P.RED))
    return s


def logo():
    s = Svg(560, 250)
    s.add(K.title_text(s, 280, 140, "Tovanu", 150, P.ORANGE))
    s.add(K.ribbon(s, 280, 208, 340, 58, P.PINK, "Cooking Fun!", 36))
    s.add(P.spark(60, 40, 16), P.spark(505, 70, 12), P.spark(470, 20, 9))
    return s


def item(n):
    s = Svg(200, 200)
    s.add(S.g(F.draw_food(s, n, 100, 118 if n == 4 else 104, 150 if n == 4 else 180), filter=s.shadow(0, 5, 4, 0.3)))
    return s


def bit(n):
    """Small food bits for the burst showers."""
    s = Svg(48, 48)
    if n == 0:
        s.add(F.pepperoni(s, 24, 24, 19))
    elif n == 1:
        s.add(F.chip(s, 24, 26, 40, seed=4))
    elif n == 2:
        s.add(F.fry_stick(s, 24, 24, 10, 40, 30))
    elif n == 3:
        s.add(S.path(P.wobbly_circle_path(24, 24, 19, 7, 0.15), fill=F.LETTUCE, stroke=P.darken(F.LETTUCE, 0.45),
                     stroke_width=2.5))
        s.add(S.path("M24,10 L24,38 M24,20 L16,14 M24,28 L32,22", stroke=P.lighten(F.LETTUCE, 0.5), stroke_width=2,
                     fill="none", stroke_linecap="round"))
    else:
        s.add(S.path(P.star_path(24, 25, 21, 10, round_=3), fill=P.round_fill(s, P.YELLOW),
                     stroke=P.darken(P.YELLOW, 0.5), stroke_width=2.5))
        s.add(P.spark(18, 18, 5))
    return s


def register(pack):
    pack.picture("content/start/start_bg.jpg", start_bg)
    pack.picture("content/start/logo.png", logo)
    for n in range(5):
        pack.picture(f"content/start/item{n}.png", item, n=n)
        pack.picture(f"content/start/p{n}.png", bit, n=n)
