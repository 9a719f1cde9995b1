"""A small SVG writer: a document with defs (gradients, filters, clips) and string elements.

Coordinates are SVG's (y down). Helpers that take positions from the game's layout (y up)
convert with Svg.flip.
"""
import itertools
from xml.sax.saxutils import escape

_ids = itertools.count(1)

FONT = "Comic Neue"


def _fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if name == "xlink-href":
            name = "xlink:href"
        out.append(f'{name}="{escape(_fmt(v), {chr(34): "&quot;"})}"')
    return " ".join(out)


def el(tag, children=None, **kw):
    a = attrs(**kw)
    head = f"<{tag} {a}" if a else f"<{tag}"
    if children is None:
        return head + "/>"
    if not isinstance(children, str):
        children = "".join(children)
    return f"{head}>{children}</{tag}>"


def path(d, **kw):
    return el("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def polygon(points, **kw):
    return el("polygon", points=" ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points), **kw)


def polyline(points, **kw):
    return el("polyline", points=" ".join(f"{_fmt(float(x))},{_fmt(float(y))}" for x, y in points), **kw)


def g(children, **kw):
    return el("g", children, **kw)


def text(x, y, s, size, fill="#fff", anchor="middle", weight="bold", stroke=None, sw=0, family=FONT, **kw):
    """Text with an optional outline drawn under the fill (paint-order stroke)."""
    return el("text", escape(s), x=x, y=y, font_family=family, font_size=size, font_weight=weight,
              text_anchor=anchor, fill=fill, stroke=stroke, stroke_width=sw or None,
              stroke_linejoin="round" if stroke else None, paint_order="stroke" if stroke else None, **kw)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    def uid(self, prefix="d"):
        return f"{prefix}{next(_ids)}"

    def flip(self, y):
        """Layout y (up from the bottom) to SVG y."""
        return self.h - y

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)
        return self

    def _stops(self, stops):
        out = []
        n = len(stops)
        for i, s in enumerate(stops):
            if isinstance(s, str):
                off, col, op = i / max(1, n - 1), s, 1
            else:
                off, col = s[0], s[1]
                op = s[2] if len(s) > 2 else 1
            out.append(el("stop", offset=off, stop_color=col, stop_opacity=op if op != 1 else None))
        return out

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, **kw):
        i = self.uid("lg")
        units = "userSpaceOnUse" if user else None
        self.defs.append(el("linearGradient", self._stops(stops), id=i, x1=x1, y1=y1, x2=x2, y2=y2,
                            gradientUnits=units, **kw))
        return f"url(#{i})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, **kw):
        i = self.uid("rg")
        units = "userSpaceOnUse" if user else None
        self.defs.append(el("radialGradient", self._stops(stops), id=i, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                            gradientUnits=units, **kw))
        return f"url(#{i})"

    def shadow(self, dx=0, dy=4, blur=4, opacity=0.35, color="#3a2410"):
        i = self.uid("sh")
        self.defs.append(
            f'<filter id="{i}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{color}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
        return f"url(#{i})"

    def blur(self, std):
        i = self.uid("bl")
        self.defs.append(f'<filter id="{i}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{std}"/></filter>')
        return f"url(#{i})"

    def clip(self, *shapes):
        i = self.uid("cp")
        self.defs.append(el("clipPath", "".join(shapes), id=i))
        return f"url(#{i})"

    def mask(self, *shapes):
        i = self.uid("mk")
        self.defs.append(el("mask", "".join(shapes), id=i, maskUnits="userSpaceOnUse",
                            x=0, y=0, width=self.w, height=self.h))
        return f"url(#{i})"

    def pattern(self, w, h, *shapes, transform=None):
        i = self.uid("pt")
        self.defs.append(el("pattern", "".join(shapes), id=i, width=w, height=h,
                            patternUnits="userSpaceOnUse", patternTransform=transform))
        return f"url(#{i})"

    def inner(self):
        """The document's defs and body, for nesting into a larger document (atlases)."""
        return (el("defs", self.defs) if self.defs else "") + "".join(self.body)

    def render(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
                + self.inner() + "</svg>\n")
