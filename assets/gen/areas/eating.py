"""The bite stamps (content/eatShape*.png), erased from food with an erase blend: white where the bite
takes food away, transparent elsewhere. All three have the first one's pixel size, because the layer
swaps only the texture and keeps the first stamp's rectangle."""
from .. import svg as S
from ..art import paint as P
from ..svg import Svg

SIZE = 90


def bite():
    """A round bite with a scalloped edge: the teeth of one mouthful."""
    s = Svg(SIZE, SIZE)
    s.add(S.path(P.wobbly_circle_path(45, 45, 42, bumps=9, depth=0.1), fill="#ffffff"))
    return s


def scoop():
    """A spoonful: the oval bowl of a spoon, wider than high, with a smooth edge."""
    s = Svg(SIZE, SIZE)
    s.add(S.ellipse(45, 47, 41, 33, fill="#ffffff"))
    return s


def pizza_bite():
    """A bite into a slice: a wider mouthful with many small tooth marks."""
    s = Svg(SIZE, SIZE)
    s.add(S.path(P.wobbly_circle_path(45, 45, 43, bumps=15, depth=0.07), fill="#ffffff"))
    return s


def register(pack):
    pack.picture("content/eatShape.png", bite)
    pack.picture("content/eatShape2.png", scoop)
    pack.picture("content/eatShape3.png", pizza_bite)
