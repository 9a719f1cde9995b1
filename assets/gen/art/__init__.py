"""Shared drawing helpers: colours, shading, shapes, buttons, icons, foods, kitchen props."""
