"""One module per area of the game; each has register(pack). Add a new area's module name here."""
import importlib

AREAS = [
    "fonts",
    "config",
    "loading",
    "buttons",
    "dialog",
    "menu",
    "start",
    "choose",
    "moregames",
    "tips",
    "progress",
    "oven",
    "knife",
    "brushes",
    "eating",
    "decoration",
    "sauce",
    "skewer",
    "fries",
    "burger",
    "pizza",
    "nachos",
    "hotdog",
    "recipes",
    "periphery_decoration",
    "particles",
    "sounds",
]


def register_all(pack, only=None):
    for name in only or AREAS:
        importlib.import_module(f"{__name__}.{name}").register(pack)
