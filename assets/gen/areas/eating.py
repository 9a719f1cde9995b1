"""The bite stamp (content/eatShape.png): a round bite with a scalloped edge, erased from food."""
from .. import svg as S
from ..art import paint as P
from ..svg import Svg


def bite():
    s = Svg(90, 90)
    s.add(S.path(P.wobbly_circle_path(45, 45, 42, bumps=9, depth=0.1), fill="#ffffff"))
    return s


def register(pack):
    pack.picture("content/eatShape.png", bite)
