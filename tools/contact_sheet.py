#!/usr/bin/env python3
"""Lays every picture of the asset pack out on one PNG page per folder, each with its path and size
under it: python3 contact_sheet.py --pack build/assets --out build/contact-sheets"""
import argparse
import base64
import os
import subprocess
import sys
import tempfile
from collections import defaultdict
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packfiles import image_size, pack_files  # noqa: E402

CELL, THUMB, LABEL, COLS, MARGIN = 230, 200, 40, 5, 16


def page_svg(folder, items, pack):
    rows = (len(items) + COLS - 1) // COLS
    w = COLS * CELL + 2 * MARGIN
    h = 70 + rows * (CELL + LABEL) + MARGIN
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{w}" height="{h}">',
           '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#c9ced6"/><rect width="8" height="8" fill="#b3b9c3"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#b3b9c3"/></pattern></defs>',
           f'<rect width="{w}" height="{h}" fill="#f6f2ea"/>',
           f'<text x="{MARGIN}" y="44" font-family="DejaVu Sans" font-size="28" font-weight="bold" '
           f'fill="#4a3a2a">{escape(folder or "(pack root)")}/  —  {len(items)} pictures</text>']
    for i, rel in enumerate(items):
        x = MARGIN + (i % COLS) * CELL
        y = 70 + (i // COLS) * (CELL + LABEL)
        iw, ih = image_size(os.path.join(pack, rel))
        k = min(THUMB / iw, THUMB / ih, 2.0 if max(iw, ih) < 64 else 1.0)
        tw, th = iw * k, ih * k
        tx, ty = x + (CELL - tw) / 2, y + (THUMB - th) / 2 + 8
        mime = "image/jpeg" if rel.endswith(".jpg") else "image/png"
        with open(os.path.join(pack, rel), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        out.append(f'<rect x="{x + 6}" y="{y + 4}" width="{CELL - 12}" height="{THUMB + 8}" fill="url(#chk)" '
                   f'stroke="#d0c8bc"/>')
        out.append(f'<image x="{tx:.1f}" y="{ty:.1f}" width="{tw:.1f}" height="{th:.1f}" '
                   f'xlink:href="data:{mime};base64,{data}"/>')
        name = rel[len(folder) + 1:] if folder else rel
        out.append(f'<text x="{x + CELL / 2}" y="{y + THUMB + 30}" font-family="DejaVu Sans" font-size="13" '
                   f'text-anchor="middle" fill="#333">{escape(name)}</text>')
        out.append(f'<text x="{x + CELL / 2}" y="{y + THUMB + 46}" font-family="DejaVu Sans" font-size="11" '
                   f'text-anchor="middle" fill="#888">{iw} × {ih}</text>')
    out.append("</svg>")
    return "".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    folders = defaultdict(list)
    for rel in pack_files(a.pack):
        if rel.endswith((".png", ".jpg")):
            folders[os.path.dirname(rel)].append(rel)
    os.makedirs(a.out, exist_ok=True)
    for old in os.listdir(a.out):
        if old.endswith(".png"):
            os.remove(os.path.join(a.out, old))
    with tempfile.TemporaryDirectory() as tmp:
        for folder, items in sorted(folders.items()):
            svg = os.path.join(tmp, "page.svg")
            with open(svg, "w", encoding="utf-8") as f:
                f.write(page_svg(folder, items, a.pack))
            name = (folder or "root").replace("/", "_") + ".png"
            subprocess.run(["rsvg-convert", "-o", os.path.join(a.out, name), svg], check=True)
    print(f"contact sheets: {len(folders)} pages in {a.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
