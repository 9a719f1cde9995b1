"""The more-games button's icon mask (moregames/), and the pictures that the desktop host's stand-in
of the more-games service reads from moregames/host/ and hands to the game as downloaded files:
button.png, small_button.png, default_icon.png and the app icons icon_<n>.png."""
from .. import svg as S
from ..art import food as F
from ..art import paint as P
from ..art import ui
from ..svg import Svg


def mask():
    """Rounded square stencil for the 160-wide app icon (any opaque pixel shows the icon)."""
    s = Svg(160, 160)
    s.add(S.rect(0, 0, 160, 160, rx=34, fill="#ffffff"))
    return s


def host_button(small):
    w, h = (90, 96) if small else (103, 142)
    s = Svg(w, h)
    s.add(ui.panel(s, 3, 3, w - 6, h - 6, P.PURPLE, r=20, bw=5))
    s.add(S.text(w / 2, h - 16, "More", 22 if small else 24, fill="#ffffff", stroke=P.darken(P.PURPLE, 0.5), sw=4))
    s.add(P.spark(w * 0.3, h * 0.35, 12), P.spark(w * 0.7, h * 0.25, 8))
    return s


def host_icon(n):
    s = Svg(160, 160)
    bg = [P.SKY, "#ffe39a", "#c9f0c0", "#ffd1e0", "#e4d4ff"][n]
    s.add(S.rect(0, 0, 160, 160, fill=s.lin([(0, P.lighten(bg, 0.4)), (1, bg)])))
    s.add(F.draw_food(s, n, 80, 84, 120))
    return s


def register(pack):
    pack.picture("moregames/moregame_mask.png", mask)
    pack.picture("moregames/host/button.png", host_button, small=False)
    pack.picture("moregames/host/small_button.png", host_button, small=True)
    pack.picture("moregames/host/default_icon.png", host_icon, n=4)
    for n in range(4):
        pack.picture(f"moregames/host/icon_{n}.png", host_icon, n=n)
