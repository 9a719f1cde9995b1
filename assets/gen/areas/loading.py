"""The loading scene (loading/): splash picture, the armature "loading" (a cooking pot that lifts
its lid, stirs and steams while the word "Loading" hops letter by letter) with its two atlases,
and its jingle."""
from .. import layout as L
from .. import svg as S
from ..art import food as F
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg

POT = "#ff7a59"
WORD = "Loading"


# ---- the splash --------------------------------------------------------------------------------

def splash():
    s = Svg(720, 1140)
    s.add(K.tiles(s, 0, 0, 720, 830))
    s.add(K.window(s, 200, 120, 320, 240))
    s.add(K.shelf(s, 40, 470, 200), K.jar(s, 60, 390, 60, 80, P.ORANGE), K.jar(s, 140, 405, 50, 65, P.GREEN, lid=P.BLUE))
    s.add(K.shelf(s, 480, 470, 200), K.jar(s, 500, 395, 56, 75, P.PINK, lid=P.YELLOW),
          K.jar(s, 580, 385, 64, 85, P.YELLOW, lid=P.RED))
    s.add(K.title_text(s, 360, 610, "Tovanu", 130, P.ORANGE))
    s.add(K.counter(s, 0, 830, 720, 310, top=P.WOOD, front="#9fd8f5"))
    return s


# ---- atlas 0: the pot --------------------------------------------------------------------------

def pot_body():
    s = Svg(220, 160)
    ol = P.darken(POT, 0.5)
    s.add(S.rect(2, 40, 24, 20, rx=10, fill=P.body_fill(s, POT), stroke=ol, stroke_width=4),
          S.rect(194, 40, 24, 20, rx=10, fill=P.body_fill(s, POT), stroke=ol, stroke_width=4))
    d = "M20,20 H200 V110 Q200,154 156,154 H64 Q20,154 20,110Z"
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), POT, sw=5, bbox=(20, 20, 180, 134)))
    s.add(S.rect(14, 12, 192, 20, rx=10, fill=P.body_fill(s, P.lighten(POT, 0.2)), stroke=ol, stroke_width=4))
    # a happy face
    s.add(S.circle(82, 78, 9, fill=P.INK), S.circle(138, 78, 9, fill=P.INK),
          S.circle(85, 75, 3, fill="#fff"), S.circle(141, 75, 3, fill="#fff"),
          S.path("M92,100 Q110,120 128,100", fill="none", stroke=P.INK, stroke_width=5, stroke_linecap="round"),
          S.ellipse(64, 100, 12, 7, fill=P.PINK, opacity=0.7), S.ellipse(156, 100, 12, 7, fill=P.PINK, opacity=0.7))
    return s


def pot_lid():
    s = Svg(190, 70)
    ol = P.darken(POT, 0.5)
    d = "M8,62 Q8,18 95,18 Q182,18 182,62Z"
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), P.lighten(POT, 0.15), sw=5, bbox=(8, 18, 174, 44)))
    s.add(S.rect(78, 4, 34, 18, rx=9, fill=P.body_fill(s, P.YELLOW), stroke=P.darken(P.YELLOW, 0.5), stroke_width=4))
    return s


def spoon():
    s = Svg(50, 170)
    ol = P.darken(P.WOOD, 0.5)
    s.add(S.rect(18, 40, 14, 126, rx=7, fill=P.body_fill(s, P.WOOD, vertical=False), stroke=ol, stroke_width=3))
    s.add(S.ellipse(25, 28, 20, 25, fill=P.round_fill(s, P.WOOD), stroke=ol, stroke_width=3))
    return s


def steam():
    s = Svg(70, 70)
    s.add(S.g([S.circle(35, 40, 22), S.circle(22, 30, 14), S.circle(48, 28, 16)], fill="#ffffff", opacity=0.9,
              stroke="#d6ecf7", stroke_width=3))
    return s


def shadow():
    s = Svg(230, 40)
    s.add(S.ellipse(115, 20, 110, 16, fill=s.rad([(0, "#3a2410", 0.35), (1, "#3a2410", 0)])))
    return s


def sparkle():
    s = Svg(40, 40)
    s.add(P.spark(20, 20, 18, fill=P.YELLOW), P.spark(20, 20, 9))
    return s


# ---- atlas 1: the letters ----------------------------------------------------------------------

def letter(ch, color):
    s = Svg(64, 84)
    s.add(K.title_text(s, 32, 64, ch, 64, color))
    return s


LETTER_COLORS = [P.RED, P.ORANGE, P.YELLOW, P.GREEN, P.TEAL, P.BLUE, P.PURPLE]


def letter_frame(i):
    return f"letter_{i}_{WORD[i]}.png"


# ---- the armature ------------------------------------------------------------------------------

DURATION = 150  # frames at 60 per second: one pass of 2.5 s


def armature():
    bones = [
        {"name": "shadow", "z": 0, "position": [0, -80], "displays": [{"frame": "shadow.png"}]},
        {"name": "spoon", "z": 1, "position": [48, 70], "rotation": 15, "displays": [{"frame": "spoon.png"}]},
        {"name": "body", "z": 2, "position": [0, 0], "displays": [{"frame": "pot_body.png"}]},
        {"name": "lid", "z": 3, "position": [-8, 88], "displays": [{"frame": "pot_lid.png"}]},
    ]
    tracks = []
    for i, x in enumerate((-50, 5, 55)):
        bones.append({"name": f"steam{i}", "z": 4, "position": [x, 120], "opacity": 0,
                      "displays": [{"frame": "steam.png"}]})
        start = 10 + i * 25
        tracks.append({"bone": f"steam{i}", "keyframes": [
            {"frame": 0, "opacity": 0, "position": [x, 110], "scale": 0.5},
            {"frame": start, "opacity": 0, "position": [x, 110], "scale": 0.5},
            {"frame": start + 30, "opacity": 255, "position": [x + 8, 160], "scale": 0.9},
            {"frame": start + 70, "opacity": 0, "position": [x - 6, 220], "scale": 1.2}]})
    for i, x in enumerate((-95, 95)):
        bones.append({"name": f"sparkle{i}", "z": 5, "position": [x, 40], "opacity": 0,
                      "displays": [{"frame": "sparkle.png"}]})
        at = 60 + 40 * i
        tracks.append({"bone": f"sparkle{i}", "keyframes": [
            {"frame": 0, "opacity": 0, "scale": 0.2}, {"frame": at, "opacity": 0, "scale": 0.2},
            {"frame": at + 12, "opacity": 255, "scale": 1.2, "rotation": 45},
            {"frame": at + 30, "opacity": 0, "scale": 0.4, "rotation": 90}]})
    lid = []
    for f in range(0, DURATION - 20, 30):
        lid += [{"frame": f, "position": [-8, 88], "rotation": 0},
                {"frame": f + 8, "position": [-4, 108], "rotation": -8},
                {"frame": f + 16, "position": [-8, 88], "rotation": 0}]
    lid.append({"frame": DURATION, "position": [-8, 88], "rotation": 0})
    tracks.append({"bone": "lid", "keyframes": lid})
    tracks.append({"bone": "spoon", "keyframes": [
        {"frame": f, "rotation": 15 if (f // 25) % 2 == 0 else -15} for f in range(0, DURATION + 1, 25)]})
    tracks.append({"bone": "body", "keyframes": [
        {"frame": 0, "scale": [1, 1]}, {"frame": 60, "scale": [1, 1]}, {"frame": 66, "scale": [1.06, 0.94]},
        {"frame": 74, "scale": [0.97, 1.04]}, {"frame": 82, "scale": [1, 1]}]})
    x0, step = -(len(WORD) - 1) * 46 / 2, 46
    for i in range(len(WORD)):
        x = x0 + i * step
        bones.append({"name": f"letter{i}", "z": 6, "position": [x, -150],
                      "displays": [{"frame": letter_frame(i)}]})
        t = 20 + i * 10
        tracks.append({"bone": f"letter{i}", "keyframes": [
            {"frame": 0, "position": [x, -150], "scale": 1}, {"frame": t, "position": [x, -150], "scale": 1},
            {"frame": t + 8, "position": [x, -120], "scale": 1.15}, {"frame": t + 16, "position": [x, -150], "scale": 1},
            {"frame": t + 60, "position": [x, -150], "scale": 1}, {"frame": t + 66, "position": [x, -138]},
            {"frame": min(DURATION, t + 72), "position": [x, -150]}]})
    movement = {"name": "cook", "duration": DURATION, "loop": False, "blend": 0, "tracks": tracks}
    return L.armature_file([{"name": "loading", "bones": bones, "movements": [movement]}],
                           [("loading0.png", "loading0.plist"), ("loading1.png", "loading1.plist")])


# ---- the jingle --------------------------------------------------------------------------------

def jingle(sx):
    mel = sx.notes([("C5", 0.16), ("E5", 0.16), ("G5", 0.16), ("C6", 0.32), (None, 0.08), ("G5", 0.16),
                    ("C6", 0.6)], wave="pluck", gain=-4)
    bell = sx.notes([("C6", 0.48), ("E6", 0.48), ("G6", 0.9)], wave="sine", gain=-16,
                    effects=("tremolo", 6, 30))
    bass = sx.notes([("C3", 0.48), ("G3", 0.48), ("C4", 0.9)], wave="triangle", gain=-12)
    return sx.mix(mel, bell, bass, effects=("reverb", 30, "fade", 0, 0, 0.4))


def register(pack):
    pack.picture("loading/loading.jpg", splash)
    pack.atlas("loading/loading0.png", "loading/loading0.plist", [
        ("pot_body.png", pot_body, {}), ("pot_lid.png", pot_lid, {}), ("spoon.png", spoon, {}),
        ("steam.png", steam, {}), ("shadow.png", shadow, {}), ("sparkle.png", sparkle, {})])
    pack.atlas("loading/loading1.png", "loading/loading1.plist", [
        (letter_frame(i), letter, {"ch": WORD[i], "color": LETTER_COLORS[i]}) for i in range(len(WORD))])
    pack.json("loading/loading.ExportJson", armature)
    pack.sound("sound/loading.mp3", jingle)
