"""The burger's last two scenes (content/make/burger/5/, content/make/burger/bg/): decorating and eating.

- plate.png (460 x 190): the serving dish; the burger stands on it 20 above its centre (decorate:
  (320, 520) under the burger at (320, 540); eat: (320, 320) under the saved burger at 340). The
  patty counts as placed over its box raised by 100, so its box is the dish's oval.
- down.png (300 x 120): the open bottom bun at the burger's origin; its cut face lies at +25, where
  the patty (at +20) and the first layer (at +40) rest.
- beef_patty.png (300 x 90): the fried patty, a little wider than the bun, centred on its picture.
- bread_on.png (300 x 150): the sesame top bun; its flat underside lies 65 below its centre, so at
  top-of-stack + 80 it rests on the layer below.
- bg/bg_decoration.jpg and bg/bg_decoration1.jpg (720 x 1400, centred on the 640 x 960 design): the
  kitchen worktop the burger is built on, and the kitchen table it is eaten at.
- particle/dec.plist: the sparkle of a placed layer; voices of the two scenes."""
from .. import particle as E
from .. import svg as S
from ..art import food as F
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg

BG_W, BG_H = 720, 1400
# Design point (0, 0) of the centred 640 x 960 design, in the background's pixels (y down).
BG_X0, BG_Y0 = (BG_W - 640) / 2, BG_H - (BG_H - 960) / 2
CRUMB = "#f6e3b4"
SESAME = "#fff6dc"


def _y(design_y):
    return BG_Y0 - design_y


def plate():
    s = Svg(460, 190)
    s.add(F.plate(s, 230, 90, 224, 86))
    return s


def bottom_bun():
    """The bun's lower half: a golden crust round a pale, crumbly cut face."""
    w, h = 300, 120
    s = Svg(w, h)
    top, bottom, x0, x1 = 35, 104, 10, 290
    crust = (f"M{x0},{top + 6} Q{x0},{top} {x0 + 16},{top} H{x1 - 16} Q{x1},{top} {x1},{top + 6} "
             f"L{x1 - 6},{bottom - 26} Q{x1 - 14},{bottom} {x1 - 48},{bottom} H{x0 + 48} "
             f"Q{x0 + 14},{bottom} {x0 + 6},{bottom - 26}Z")
    s.add(P.blob(s, lambda **kw: S.path(crust, **kw), P.BUN, sw=4, bbox=(x0, top, x1 - x0, bottom - top)))
    s.add(S.ellipse(w / 2, top + 6, (x1 - x0) / 2 - 6, 9, fill=CRUMB, stroke=P.darken(P.BUN, 0.25), stroke_width=2.5))
    for i in range(9):
        s.add(S.circle(36 + i * 29, top + 6 + (i % 3 - 1) * 2.5, 1.8, fill=P.darken(CRUMB, 0.18)))
    return s


def patty():
    """A fried beef patty: a thick, dark slab with grill stripes and a browned rim."""
    w, h = 300, 90
    s = Svg(w, h)
    x, y, pw, ph = 4, 16, 292, 58
    shape = lambda **kw: S.rect(x, y, pw, ph, rx=28, **kw)
    s.add(P.blob(s, shape, F.PATTY, sw=4, bbox=(x, y, pw, ph)))
    cp = s.clip(shape())
    marks = [S.path(f"M{mx},{y - 4} l-26,{ph + 8}", stroke=P.darken(F.PATTY, 0.5), stroke_width=7,
                    stroke_linecap="round", opacity=0.8) for mx in range(56, 290, 42)]
    s.add(S.g(marks, clip_path=cp))
    for i in range(14):
        s.add(S.circle(22 + i * 19.5, y + 12 + (i * 7) % 30, 2.2, fill=P.darken(F.PATTY, 0.45)))
    return s


def top_bun():
    """The sesame top bun: a glossy dome with a flat underside."""
    w, h = 300, 150
    s = Svg(w, h)
    base, crown, x0, x1 = 138, 14, 6, 294
    dome = (f"M{x0 + 8},{base} Q{x0 - 2},{base - 4} {x0},{base - 22} Q{x0 + 8},{crown} {w / 2},{crown} "
            f"Q{x1 - 8},{crown} {x1},{base - 22} Q{x1 + 2},{base - 4} {x1 - 8},{base}Z")
    s.add(P.blob(s, lambda **kw: S.path(dome, **kw), P.BUN, sw=4, bbox=(x0, crown, x1 - x0, base - crown)))
    s.add(S.path(f"M{x0 + 14},{base - 8} Q{w / 2},{base - 2} {x1 - 14},{base - 8}", fill="none",
                 stroke=P.darken(P.BUN, 0.3), stroke_width=3, opacity=0.6))
    s.add(*F.seeds(w / 2, 60, 220, 56, 11, 9))
    return s


def _kitchen_wall(s, floor):
    s.add(K.tiles(s, 0, 0, BG_W, floor))
    s.add(K.window(s, 230, _y(930), 260, 190))
    s.add(K.shelf(s, 34, _y(760), 170), K.jar(s, 54, _y(760) - 80, 54, 80, P.YELLOW, lid=P.RED),
          K.jar(s, 122, _y(760) - 66, 46, 66, P.GREEN, lid=P.ORANGE))
    s.add(K.shelf(s, 516, _y(760), 170), K.jar(s, 548, _y(760) - 76, 58, 76, P.PINK, lid=P.BLUE))


def decorate_bg():
    """The kitchen worktop: the burger is built on its deep wooden top, the bars cover the cabinets."""
    s = Svg(BG_W, BG_H)
    top, edge = _y(620), _y(330)
    _kitchen_wall(s, top)
    s.add(S.rect(0, top, BG_W, edge - top, fill=P.body_fill(s, P.lighten(P.WOOD, 0.25), strength=0.2)))
    for i in range(1, 5):
        s.add(S.line(0, top + i * (edge - top) / 5, BG_W, top + i * (edge - top) / 5,
                     stroke=P.darken(P.WOOD, 0.12), stroke_width=2, opacity=0.5))
    s.add(S.rect(0, top, BG_W, 8, fill=P.darken(P.WOOD, 0.3), opacity=0.35))
    s.add(K.counter(s, 0, edge, BG_W, BG_H - edge))
    return s


def eat_bg():
    """The kitchen table, laid with a checked cloth, under bunting."""
    s = Svg(BG_W, BG_H)
    top = _y(520)
    _kitchen_wall(s, top)
    s.add(K.bunting(s, 0, _y(960) + 10, BG_W, 40, [P.RED, P.YELLOW, P.GREEN, P.BLUE, P.PINK]))
    s.add(K.checker(s, 0, top, BG_W, BG_H - top, "#ffffff", "#ff8f8a", size=48))
    s.add(S.rect(0, top, BG_W, BG_H - top, fill=s.lin([(0, "#ffffff", 0.25), (1, "#c0392b", 0.12)])))
    s.add(S.rect(0, top - 6, BG_W, 12, fill=P.darken("#ff8f8a", 0.25), opacity=0.6))
    return s


def dec_sparkle():
    """A twinkle of yellow and white sparks round the burger as a layer lands."""
    return E.emitter("tex_sparkle.png", E.rgba(P.YELLOW), E.rgba("#ffffff", 0), maxParticles=26, duration=0.3,
                     angle=90, angleVariance=180, speed=170, speedVariance=60, particleLifespan=0.8,
                     particleLifespanVariance=0.2, startParticleSize=34, startParticleSizeVariance=10,
                     finishParticleSize=8, rotationEnd=180, rotationEndVariance=90, sourcePositionVariancex=120,
                     sourcePositionVariancey=30, blendFuncSource=770, blendFuncDestination=1)


def register(pack):
    folder = "content/make/burger/5/"
    pack.picture(folder + "plate.png", plate)
    pack.picture(folder + "down.png", bottom_bun)
    pack.picture(folder + "beef_patty.png", patty)
    pack.picture(folder + "bread_on.png", top_bun)
    pack.picture("content/make/burger/bg/bg_decoration.jpg", decorate_bg)
    pack.picture("content/make/burger/bg/bg_decoration1.jpg", eat_bg)
    pack.plist("particle/dec.plist", dec_sparkle)
    pack.voice("sound/vo_cheese_veggies.mp3", "Now add cheese and veggies to your burger!")
    pack.voice("sound/vo_eat_burger.mp3", "Yummy! Let's eat the burger!")
