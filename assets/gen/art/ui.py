"""Buttons, panels and the white icons that sit on them."""
import math

from .. import svg as S
from . import paint as P


# ---- icons: white shapes with an outline in the button's dark hue, centred on (cx, cy) ----

def _ic(d, k, ol, fill="#ffffff"):
    return S.path(d, fill=fill, stroke=ol, stroke_width=max(2, k * 0.07), stroke_linejoin="round",
                  stroke_linecap="round")


def icon_house(cx, cy, k, ol):
    w = k * 0.78
    roof = P.rounded_poly_path([(cx, cy - k * 0.46), (cx + w / 2 + k * 0.08, cy - k * 0.02),
                                (cx - w / 2 - k * 0.08, cy - k * 0.02)], k * 0.06)
    body = P.rrect_path(cx - w * 0.38, cy - k * 0.1, w * 0.76, k * 0.5, k * 0.06)
    door = P.rrect_path(cx - k * 0.09, cy + k * 0.12, k * 0.18, k * 0.28, k * 0.07)
    return S.g([_ic(body, k, ol), _ic(roof, k, ol),
                S.path(door, fill=P.mix(ol, "#ffffff", 0.35))])


def icon_arrow(cx, cy, k, ol, direction=1):
    """Fat rounded arrow pointing right (1) or left (-1)."""
    pts = [(-0.42, -0.13), (0.02, -0.13), (0.02, -0.36), (0.44, 0), (0.02, 0.36), (0.02, 0.13), (-0.42, 0.13)]
    pts = [(cx + direction * x * k, cy + y * k) for x, y in pts]
    return _ic(P.rounded_poly_path(pts, k * 0.06), k, ol)


def icon_reset(cx, cy, k, ol):
    r, t = k * 0.3, k * 0.13
    a0, a1 = 40, 320
    body = P.ring_sector_path(cx, cy, r - t / 2, r + t / 2, a0, a1)
    tip = P.arc_point(cx, cy, r, a0)
    # arrowhead at the start of the arc, pointing clockwise
    ang = math.radians(a0)
    tx, ty = math.cos(ang), math.sin(ang)   # clockwise tangent in SVG coords
    nx, ny = math.sin(ang), -math.cos(ang)  # outward normal
    h = k * 0.2
    head = [(tip[0] + tx * h, tip[1] + ty * h), (tip[0] + nx * h * 0.95, tip[1] + ny * h * 0.95),
            (tip[0] - nx * h * 0.95, tip[1] - ny * h * 0.95)]
    return S.g([_ic(body, k, ol), _ic(P.rounded_poly_path(head, k * 0.03), k, ol)])


def icon_camera(cx, cy, k, ol):
    body = P.rrect_path(cx - k * 0.42, cy - k * 0.22, k * 0.84, k * 0.52, k * 0.1)
    top = P.rrect_path(cx - k * 0.16, cy - k * 0.34, k * 0.32, k * 0.16, k * 0.05)
    return S.g([_ic(top, k, ol), _ic(body, k, ol),
                S.circle(cx, cy + k * 0.04, k * 0.17, fill=P.mix(ol, "#ffffff", 0.3), stroke=ol,
                         stroke_width=k * 0.05),
                S.circle(cx - k * 0.05, cy - k * 0.01, k * 0.05, fill="#ffffff", opacity=0.9),
                S.circle(cx + k * 0.29, cy - k * 0.12, k * 0.04, fill=P.YELLOW)])


def icon_clipboard(cx, cy, k, ol):
    board = P.rrect_path(cx - k * 0.32, cy - k * 0.36, k * 0.64, k * 0.78, k * 0.08)
    clip = P.rrect_path(cx - k * 0.15, cy - k * 0.44, k * 0.3, k * 0.15, k * 0.05)
    lines = []
    for i in range(3):
        y = cy - k * 0.1 + i * k * 0.17
        lines.append(S.circle(cx - k * 0.17, y, k * 0.04, fill=P.GREEN))
        lines.append(S.line(cx - k * 0.08, y, cx + k * 0.2, y, stroke=P.mix(ol, "#ffffff", 0.4),
                            stroke_width=k * 0.06, stroke_linecap="round"))
    return S.g([_ic(board, k, ol), _ic(clip, k, ol, fill=P.mix(ol, "#ffffff", 0.5))] + lines)


def icon_star(cx, cy, k, ol, fill="#ffffff"):
    return _ic(P.star_path(cx, cy + k * 0.03, k * 0.46, k * 0.22, round_=k * 0.05), k, ol, fill=fill)


def icon_play(cx, cy, k, ol):
    pts = [(cx - k * 0.26, cy - k * 0.38), (cx + k * 0.4, cy), (cx - k * 0.26, cy + k * 0.38)]
    return _ic(P.rounded_poly_path(pts, k * 0.1), k, ol)


def icon_shield(cx, cy, k, ol):
    d = (f"M{cx},{cy - k * 0.42} Q{cx + k * 0.2},{cy - k * 0.3} {cx + k * 0.36},{cy - k * 0.3} "
         f"Q{cx + k * 0.38},{cy + k * 0.2} {cx},{cy + k * 0.44} Q{cx - k * 0.38},{cy + k * 0.2} "
         f"{cx - k * 0.36},{cy - k * 0.3} Q{cx - k * 0.2},{cy - k * 0.3} {cx},{cy - k * 0.42}Z")
    tick = (f"M{cx - k * 0.15},{cy} L{cx - k * 0.03},{cy + k * 0.12} L{cx + k * 0.17},{cy - k * 0.12}")
    return S.g([_ic(d, k, ol), S.path(tick, fill="none", stroke=P.GREEN, stroke_width=k * 0.09,
                                      stroke_linecap="round", stroke_linejoin="round")])


def heart_path(cx, cy, k):
    return (f"M{cx},{cy + k * 0.38} C{cx - k * 0.6},{cy - k * 0.02} {cx - k * 0.42},{cy - k * 0.52} "
            f"{cx},{cy - k * 0.22} C{cx + k * 0.42},{cy - k * 0.52} {cx + k * 0.6},{cy - k * 0.02} "
            f"{cx},{cy + k * 0.38}Z")


def icon_fork_knife(cx, cy, k, ol):
    fork = (f"M{cx - k * 0.28},{cy - k * 0.4} V{cy - k * 0.12} Q{cx - k * 0.28},{cy} {cx - k * 0.18},{cy} "
            f"V{cy + k * 0.4}")
    knife = (f"M{cx + k * 0.2},{cy + k * 0.4} V{cy - k * 0.4} Q{cx + k * 0.38},{cy - k * 0.25} "
             f"{cx + k * 0.32},{cy + k * 0.02} H{cx + k * 0.2}")
    w = k * 0.1
    return S.g([S.path(fork, fill="none", stroke=ol, stroke_width=w + k * 0.08, stroke_linecap="round",
                       stroke_linejoin="round"),
                S.path(knife, fill="#fff", stroke=ol, stroke_width=k * 0.07, stroke_linejoin="round"),
                S.path(fork, fill="none", stroke="#fff", stroke_width=w, stroke_linecap="round",
                       stroke_linejoin="round"),
                S.line(cx - k * 0.08, cy - k * 0.4, cx - k * 0.08, cy - k * 0.12, stroke=ol,
                       stroke_width=w + k * 0.08, stroke_linecap="round"),
                S.line(cx - k * 0.08, cy - k * 0.4, cx - k * 0.08, cy - k * 0.12, stroke="#fff",
                       stroke_width=w, stroke_linecap="round")])


def icon_check(cx, cy, k, color=P.GREEN):
    d = f"M{cx - k * 0.34},{cy + k * 0.02} L{cx - k * 0.1},{cy + k * 0.28} L{cx + k * 0.38},{cy - k * 0.3}"
    return S.g([S.path(d, fill="none", stroke=P.darken(color, 0.5), stroke_width=k * 0.3, stroke_linecap="round",
                       stroke_linejoin="round"),
                S.path(d, fill="none", stroke=color, stroke_width=k * 0.2, stroke_linecap="round",
                       stroke_linejoin="round"),
                S.path(d, fill="none", stroke=P.lighten(color, 0.5), stroke_width=k * 0.06,
                       stroke_linecap="round", stroke_linejoin="round", transform=f"translate(0,{-k * 0.04})")])


ICONS = {
    "house": icon_house, "next": lambda cx, cy, k, ol: icon_arrow(cx, cy, k, ol, 1),
    "back": lambda cx, cy, k, ol: icon_arrow(cx, cy, k, ol, -1), "reset": icon_reset,
    "camera": icon_camera, "clipboard": icon_clipboard, "star": icon_star, "play": icon_play,
    "shield": icon_shield, "fork": icon_fork_knife,
}


# ---- buttons ---------------------------------------------------------------------------------

def round_button(s, cx, cy, r, color, icon=None, icon_scale=1.0):
    """A glossy candy button: dark rim below, domed body, white gloss on top, white icon."""
    ol = P.darken(color, 0.5)
    out = [S.circle(cx, cy + r * 0.07, r * 0.97, fill=P.darken(color, 0.35)),
           S.circle(cx, cy - r * 0.02, r * 0.93, fill=P.round_fill(s, color, 0.3), stroke=ol,
                    stroke_width=max(2, r * 0.06)),
           S.ellipse(cx, cy - r * 0.42, r * 0.62, r * 0.34,
                     fill=s.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0.05)]))]
    if icon:
        out.append(ICONS[icon](cx, cy + r * 0.02, r * 1.3 * icon_scale, ol))
    return S.g(out)


def pill_button(s, x, y, w, h, color, label, size=None, icon=None):
    """A rounded bar button carrying its word (dialog and eat-scene buttons)."""
    ol = P.darken(color, 0.5)
    r = h / 2
    out = [S.rect(x, y + h * 0.08, w, h * 0.92, rx=r * 0.96, fill=P.darken(color, 0.35)),
           S.rect(x + 1.5, y + 1.5, w - 3, h * 0.9 - 3, rx=r * 0.9, fill=P.body_fill(s, color, strength=0.35),
                  stroke=ol, stroke_width=max(2, h * 0.05)),
           S.rect(x + w * 0.08, y + h * 0.1, w * 0.84, h * 0.32, rx=h * 0.16,
                  fill=s.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0.05)]))]
    size = size or h * 0.48
    tx = x + w / 2
    if icon:
        ik = h * 0.62
        out.append(ICONS[icon](x + h * 0.55, y + h * 0.45, ik, ol))
        tx = x + h * 0.55 + (w - h * 0.55) / 2
    out.append(S.text(tx, y + h * 0.45 + size * 0.35, label, size, fill="#ffffff", stroke=ol, sw=size * 0.16))
    return S.g(out)


def panel(s, x, y, w, h, color, r=24, border="#ffffff", bw=6):
    """A rounded panel with a soft inner border."""
    ol = P.darken(color, 0.45)
    return S.g([S.rect(x, y, w, h, rx=r, fill=P.body_fill(s, color, strength=0.25), stroke=ol, stroke_width=bw * 0.7),
                S.rect(x + bw * 1.2, y + bw * 1.2, w - bw * 2.4, h - bw * 2.4, rx=max(1, r - bw), fill="none",
                       stroke=border, stroke_width=bw * 0.5, opacity=0.6)])
