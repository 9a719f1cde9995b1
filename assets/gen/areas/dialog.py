"""Popups (dialog/): the 9-slice panel, the word buttons, the rate-us picture with its buttons,
and the optional widget layouts of the two dialog forms."""
from .. import layout as L
from .. import svg as S
from ..art import kitchen as K
from ..art import paint as P
from ..art import ui
from ..svg import Svg

PANEL = "#f0609a"


def popup_bg():
    """Stretched with 10-unit cap insets: corners and border stay inside 10 px of each edge."""
    s = Svg(64, 64)
    ol = P.darken(PANEL, 0.45)
    s.add(S.rect(1, 1, 62, 62, rx=9, fill=s.lin([(0, P.lighten(PANEL, 0.2)), (1, P.darken(PANEL, 0.1))]),
                 stroke=ol, stroke_width=2),
          S.rect(4.5, 4.5, 55, 55, rx=6, fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.8))
    return s


def word(w, h, color, label, size=None):
    s = Svg(w, h)
    s.add(ui.pill_button(s, 2, 2, w - 4, h - 4, color, label, size=size))
    return s


def rateus():
    s = Svg(530, 400)
    s.add(ui.panel(s, 6, 30, 518, 364, "#ffe39a", r=36, border="#ffffff", bw=8))
    s.add(K.ribbon(s, 265, 46, 300, 60, PANEL, "Rate us!", 38))
    s.add(S.text(265, 138, "Do you like cooking", 36, fill=P.INK))
    s.add(S.text(265, 178, "with us?", 36, fill=P.INK))
    for i in range(5):
        x = 105 + i * 80
        s.add(S.path(P.star_path(x, 230, 34, 16, round_=5), fill=P.round_fill(s, P.YELLOW),
                     stroke=P.darken(P.YELLOW, 0.5), stroke_width=4))
        s.add(P.spark(x - 10, 220, 6))
    return s


def _popup(double):
    w, h = 504, 360
    root_children = [L.node("image", "panel", picture="dialog/popup_bg.png", size=(w, h), position=(w / 2, h / 2)),
                     L.node("text", "text_shadow", text="", font="fonts/Chewy.ttf", fontSize=40,
                            position=(w / 2 + 2, h * 0.6 - 2), size=(w * 0.7, h * 0.5), opacity=120),
                     L.node("text", "text", text="", font="fonts/Chewy.ttf", fontSize=40,
                            position=(w / 2, h * 0.6), size=(w * 0.7, h * 0.5))]
    if double:
        root_children += [L.node("button", "popup_btn_yes", picture="dialog/btn_yes.png", position=(w / 2 - 115, h * 0.2)),
                          L.node("button", "popup_btn_no", picture="dialog/btn_no.png", position=(w / 2 + 115, h * 0.2))]
    else:
        root_children += [L.node("button", "popup_btn_ok", picture="dialog/btn_ok.png", position=(w / 2, h * 0.2)),
                          L.node("button", "popup_btn_yes", picture="dialog/btn_yes.png", position=(w / 2, h * 0.2),
                                 visible=False)]
    panel = L.node("node", "popup", percentPosition=(0.5, 0.5), anchor=(0.5, 0.5), size=(w, h), children=root_children)
    return L.layout(L.node("node", "root", percentSize=(1, 1), children=[panel]))


def popup_one():
    return _popup(False)


def popup_two():
    return _popup(True)


def register(pack):
    pack.picture("dialog/popup_bg.png", popup_bg)
    pack.picture("dialog/btn_ok.png", word, w=200, h=90, color=P.GREEN, label="OK", size=46)
    pack.picture("dialog/btn_yes.png", word, w=200, h=90, color=P.GREEN, label="Yes", size=46)
    pack.picture("dialog/btn_no.png", word, w=200, h=90, color=P.RED, label="No", size=46)
    pack.picture("dialog/rateus.png", rateus)
    pack.picture("dialog/btn_sure.png", word, w=170, h=70, color=P.GREEN, label="Sure!", size=36)
    pack.picture("dialog/btn_notnow.png", word, w=170, h=70, color=P.BLUE, label="Not now", size=32)
    pack.json("dialog/popup.json", popup_one)
    pack.json("dialog/popup_double.json", popup_two)
