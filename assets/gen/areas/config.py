"""config/config.plist (decoration pages and categories, colours, prices) and config/polygon.plist
(physics outlines of the props, from gen/geometry.py)."""
from .. import geometry


def _cat(name, icon):
    return {"TypeName": name, "IconImageName": icon, "path": name}


def _dec(count, begin=1, rotatable=False, zoomable=False, eatable=True, single=False, small=False, typename=None):
    return {"totalcount": count, "beginIndex": begin, "rotatable": rotatable, "zoomable": zoomable,
            "eatable": eatable, "single": single, "small": small, "typename": typename or ""}


# Pages (category bars) and their categories, in bar order. A category's item pictures are
# content/category/<name>/<n>.png (pizza: beforbake/ and afterbake/<typename>/<n>.png), its strip
# icons content/category/<typename or name>_icon/<n>.png, its bar button
# content/category/icon/<IconImageName>.png and _h.png, n = beginIndex .. beginIndex + totalcount - 1.
PAGES = {
    "burger": ["cheese", "lettuce", "tomato", "onion", "pickle", "sauce"],
    "pizza": ["meat", "vegetable", "fruit"],
    "normal": ["sprinkles", "candy", "fruit", "sticker"],
}

CATEGORIES = {
    # burger: wide flat layers stacked on the bun; stickers nudge but do not turn
    "cheese": _dec(3, typename="cheese"),
    "lettuce": _dec(3, typename="lettuce"),
    "tomato": _dec(2, typename="tomato"),
    "onion": _dec(2, typename="onion"),
    "pickle": _dec(2, typename="pickle"),
    "sauce": _dec(4, typename="sauce"),
    # pizza toppings (their type names are the ones that place toppings); "fruit" is also a
    # topping category of the drink-cup page
    "meat": _dec(4, rotatable=True, typename="meat"),
    "vegetable": _dec(5, rotatable=True, typename="vegetable"),
    "fruit": _dec(4, rotatable=True, typename="fruit"),
    # drink-cup page
    "sprinkles": _dec(4, typename="sprinkles"),
    "candy": _dec(4, typename="candy"),
    "sticker": _dec(6, rotatable=True, zoomable=True, eatable=False, typename="sticker"),
    # fries boxes: designs 1..12, box 7 is the default
    "box": _dec(12, eatable=False, single=True, typename="box"),
}

COLORS = ["255,87,87,255", "255,154,46,255", "255,210,63,255", "92,200,90,255", "46,196,182,255",
          "58,160,240,255", "155,107,223,255", "255,111,165,255", "255,255,255,255", "90,52,24,255"]

PRICES = [10, 15, 20, 25, 30, 40, 50, 60, 80, 100]


def config_plist():
    return {
        "dectype": {page: [_cat(c, "icon_" + c) for c in cats] for page, cats in PAGES.items()},
        "decoration": CATEGORIES,
        "color": COLORS,
        "price": PRICES,
    }


def polygon_plist():
    return {name: [["{%g,%g}" % (round(x, 1), round(y, 1)) for x, y in poly] for poly in polys]
            for name, polys in geometry.polygons().items()}


def register(pack):
    pack.plist("config/config.plist", config_plist)
    pack.plist("config/polygon.plist", polygon_plist)
