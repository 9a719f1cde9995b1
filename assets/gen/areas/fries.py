"""The fries flow (content/make/fries/): its shared kitchen background."""
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg


def kitchen_bg():
    s = Svg(720, 1140)
    s.add(K.tiles(s, 0, 0, 720, 700, a="#eaf7ff", b="#d6efff", line="#bfe0f5"))
    s.add(K.window(s, 220, 110, 280, 210))
    s.add(K.shelf(s, 30, 420, 180), K.jar(s, 50, 340, 56, 80, P.YELLOW, lid=P.RED),
          K.jar(s, 120, 355, 48, 65, P.ORANGE, lid=P.GREEN))
    s.add(K.shelf(s, 510, 420, 180), K.jar(s, 540, 345, 60, 75, P.PINK, lid=P.BLUE))
    s.add(K.counter(s, 0, 700, 720, 440, top=P.WOOD, front="#ffd89a"))
    return s


def register(pack):
    pack.picture("content/make/fries/bg/bg.jpg", kitchen_bg)
