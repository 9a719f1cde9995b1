"""The frying timer bar (content/common/progress/): a light fill that the bar tints per zone, its
track and its mask. The fill is 180 wide: the bar's zones end at 70 and 104 of it."""
from .. import svg as S
from ..art import paint as P
from ..svg import Svg

W, H = 180, 36


def fill():
    s = Svg(W, H)
    s.add(S.rect(0, 0, W, H, rx=H / 2, fill=s.lin([(0, "#ffffff"), (0.5, "#f2f2f2"), (1, "#cfcfcf")])))
    for x in range(-20, W + 20, 24):
        s.add(S.path(f"M{x},{H} L{x + 14},0 L{x + 24},0 L{x + 10},{H}Z", fill="#ffffff", opacity=0.45))
    s.add(S.rect(8, 5, W - 16, 8, rx=4, fill="#ffffff", opacity=0.8))
    return s


def track():
    s = Svg(W + 16, H + 16)
    s.add(S.rect(2, 2, W + 12, H + 12, rx=(H + 12) / 2, fill="#7a5236", stroke="#4a2f1c", stroke_width=3),
          S.rect(8, 8, W, H, rx=H / 2, fill="#3b2718"))
    return s


def mask():
    s = Svg(W, H)
    s.add(S.rect(0, 0, W, H, rx=H / 2, fill="#ffffff"))
    return s


def register(pack):
    base = "content/common/progress/"
    pack.picture(base + "progress.png", fill)
    pack.picture(base + "progress_bar.png", track)
    pack.picture(base + "p_mask.png", mask)
