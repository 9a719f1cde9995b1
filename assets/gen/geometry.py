"""Frames of props whose geometry is shared by more than one file of the pack: a picture and the
physics polygons of config/polygon.plist, or a picture and the canvases sized from it. The
pictures drawn for these props must use these sizes and places.

Coordinates are the picture's pixels from its bottom-left corner (y up), as the game reads them."""
import math

# content/make/hotdog/1/pan.png: frying pan, handle to the left, bowl centred right of the picture
# centre (the onions sit at +100, +20 from it); the rim is a ring of convex pieces.
HOTDOG_PAN = {"size": (520, 330), "bowl": (360, 185), "inner": 118, "outer": 142, "pieces": 12}

# content/make/hotdog/1/shovel.png: spatula, blade at the bottom (action point (77, 80)).
HOTDOG_SHOVEL = {"size": (154, 330), "blade": (4, 6, 150, 156), "handle": (62, 156, 92, 326)}

# content/make/fries/2/colander_down1.png: frying basket seen from the front; bottom and two walls
# make a U that holds the falling fries.
COLANDER = {"size": (360, 280), "bottom": (40, 14, 320, 40),
            "left_wall": [(22, 24), (50, 24), (40, 266), (12, 266)]}

# content/make/pizza/1/dough4.png: the rolled pizza base; oil1.png and sauce1.png share its frame.
PIZZA_BASE = {"size": (440, 440), "radius": 205, "sauce_radius": 178}


def ring_pieces(cx, cy, r_in, r_out, n):
    """Convex quads around a ring, counter-clockwise (y up)."""
    out = []
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        out.append([(cx + r_in * math.cos(a0), cy + r_in * math.sin(a0)),
                    (cx + r_out * math.cos(a0), cy + r_out * math.sin(a0)),
                    (cx + r_out * math.cos(a1), cy + r_out * math.sin(a1)),
                    (cx + r_in * math.cos(a1), cy + r_in * math.sin(a1))])
    return out


def signed_area(poly):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1])) / 2


def convex_ccw(poly):
    """True when every turn of the outline is a left turn (convex, counter-clockwise with y up)."""
    n = len(poly)
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = poly[i], poly[(i + 1) % n], poly[(i + 2) % n]
        if (bx - ax) * (cy - by) - (by - ay) * (cx - bx) < 0:
            return False
    return signed_area(poly) > 0


def rect_poly(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rounded_rect_poly(x0, y0, x1, y1, r):
    return [(x0 + r, y0), (x1 - r, y0), (x1, y0 + r), (x1, y1 - r), (x1 - r, y1), (x0 + r, y1), (x0, y1 - r),
            (x0, y0 + r)]


def polygons():
    pan = HOTDOG_PAN
    sh = HOTDOG_SHOVEL
    col = COLANDER
    w = col["size"][0]
    right_wall = [(w - x, y) for x, y in reversed(col["left_wall"])]
    shapes = {
        "pan": ring_pieces(*pan["bowl"], pan["inner"], pan["outer"], pan["pieces"]),
        "sholve": [rounded_rect_poly(*sh["blade"], 14), rect_poly(*sh["handle"])],
        "colander": [rect_poly(*col["bottom"]), col["left_wall"], right_wall],
    }
    for name, polys in shapes.items():
        for poly in polys:
            # the physics library wants convex, counter-clockwise outlines of at most 100 corners
            assert convex_ccw(poly) and len(poly) <= 100, (name, poly)
    return shapes
