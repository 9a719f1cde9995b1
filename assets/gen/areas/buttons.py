"""The button bar's buttons (content/common/button/) and the home scene's buttons (content/start/).

Sizes follow the bar's placements: the home button stays under 70 tall so it clears the recipe-card
button 100 below the top; the top-row next and reset buttons are 80 apart."""
from .. import svg as S
from ..art import paint as P
from ..art import ui
from ..svg import Svg


def round_btn(size, color, icon, icon_scale=1.0):
    s = Svg(size, size)
    r = size / 2 - 2
    s.add(ui.round_button(s, size / 2, size / 2 - 1, r, color, icon, icon_scale))
    return s


def word_btn(w, h, color, label, icon=None, size=None):
    s = Svg(w, h)
    s.add(ui.pill_button(s, 2, 2, w - 4, h - 4, color, label, size=size, icon=icon))
    return s


def heart_frame():
    """Coin counter: a pill with a heart on the left; the number sits at (125, 50) in a 160 x 50 box."""
    s = Svg(220, 100)
    s.add(S.rect(8, 14, 204, 74, rx=37, fill=P.CREAM, stroke=P.darken(P.PINK, 0.4), stroke_width=5),
          S.rect(20, 22, 180, 24, rx=12, fill="#ffffff", opacity=0.6))
    hp = ui.heart_path(48, 52, 72)
    s.add(P.blob(s, lambda **kw: S.path(hp, **kw), P.PINK, sw=4, bbox=(18, 24, 60, 56)))
    s.add(P.spark(36, 40, 7))
    return s


BAR = "content/common/button/"


def register(pack):
    pack.picture(BAR + "btn_home.png", round_btn, size=64, color=P.ORANGE, icon="house")
    pack.picture(BAR + "btn_menu.png", round_btn, size=96, color=P.TEAL, icon="clipboard")
    pack.picture(BAR + "btn_next.png", round_btn, size=80, color=P.GREEN, icon="next")
    pack.picture(BAR + "btn_back.png", round_btn, size=80, color=P.GREEN, icon="back")
    pack.picture(BAR + "btn_reset.png", round_btn, size=80, color=P.BLUE, icon="reset")
    pack.picture(BAR + "btn_photo.png", round_btn, size=80, color=P.PURPLE, icon="camera")
    pack.picture(BAR + "btn_eat.png", word_btn, w=170, h=80, color=P.RED, label="Eat", icon="fork")
    pack.picture(BAR + "btn_serve.png", word_btn, w=170, h=80, color=P.ORANGE, label="Serve", icon="star")
    pack.picture(BAR + "btn_eatagain.png", word_btn, w=240, h=96, color=P.PINK, label="Eat again", size=40)
    pack.picture(BAR + "btn_saleagain.png", word_btn, w=240, h=96, color=P.ORANGE, label="Sell again", size=40)
    pack.picture("content/common/heart_frame.png", heart_frame)
    pack.picture("content/start/btn_start.png", round_btn, size=210, color=P.GREEN, icon="play", icon_scale=1.05)
    pack.picture("content/start/btn_rate.png", round_btn, size=80, color=P.YELLOW, icon="star")
    pack.picture("content/start/btn_pp.png", round_btn, size=64, color=P.BLUE, icon="shield")
