#!/usr/bin/env python3
"""Checks the built asset pack against the code.

  python3 asset_check.py --pack build/assets --source . [--pending assets/pending.txt] [--keep assets/keep.txt]

What the code can ask for comes from the sources under Classes/: every string literal that names a
file of the pack (".png", ".jpg", ".mp3", ".plist", ".csb", ".ExportJson", ".json", ".ttf"), and the
markers written in comments for paths built at run time:

  // asset: content/make/burger/0/bowl.png              one path (full, from the pack root)
  // asset-series: content/start/item%d.png 0-4          a printf-style format and one range per %d
  // asset-series: content/choose/cart%d_%d.png 0-4 0-1   ranges are a-b (inclusive) or a,b,c
  // asset-ignore: burger_dec.png                        a literal that is not a pack file

A bare literal resolves as it is, under "sound/" (sounds), under "res/" (layouts), and under every
folder literal of the same file (a literal ending in "/") and that folder's parent, as the scenes'
localPath and localRootPath do. A literal with a "%" must be covered by an asset-series marker in
its file. Sources under host/ and tests/ count as users of pack files but are not requirements.

Fails when a required path is missing from the pack, when a pack file is used by nobody and is
neither pending nor kept, when a pending entry is missing from the pack or already used by the code,
and when a pack file is broken (unreadable picture, sound, plist or JSON; a reference inside the
pack to a missing file; a configuration that breaks the form the game relies on)."""
import argparse
import json
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packfiles import image_size, pack_files  # noqa: E402

EXTS = (".png", ".jpg", ".jpeg", ".mp3", ".wav", ".plist", ".csb", ".ExportJson", ".json", ".ttf")
CODE_EXTS = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".java", ".inl")
# A pack name may hold a space in its file name ("cutting board.png"), not in its folders.
LITERAL = re.compile(r"^[\w./%+-]+$|^(?:[\w.%+-]+/)*[\w.%+-]+(?: [\w.%+-]+)+$")
MARKER = re.compile(r"\basset(-series|-ignore)?:\s*(\S+)((?:\s+[\d,\-]+)*)")


# ---- reading sources --------------------------------------------------------------------------

def split_source(text):
    """(string literals, comment texts) of C/C++/Java text, each with its line number."""
    lits, comments = [], []
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            comments.append((text[i + 2:j], line))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j
            for k, part in enumerate(text[i + 2:j].split("\n")):
                comments.append((part, line + k))
            line += text.count("\n", i, j)
            i = j + 2
        elif c == '"' or (c == "R" and text.startswith('R"', i)):
            if c == "R":
                m = re.match(r'R"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i)
                    end = n if end < 0 else end
                    lits.append((text[i + m.end():end], line))
                    line += text.count("\n", i, end)
                    i = end + len(m.group(1)) + 2
                    continue
                i += 1
                continue
            j, buf = i + 1, []
            while j < n and text[j] != '"' and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n:
                    buf.append(text[j:j + 2])
                    j += 2
                else:
                    buf.append(text[j])
                    j += 1
            lits.append(("".join(buf), line))
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return lits, comments


def parse_ranges(specs):
    out = []
    for spec in specs:
        vals = []
        for part in spec.split(","):
            if re.fullmatch(r"-?\d+-\d+", part):
                a, b = re.fullmatch(r"(-?\d+)-(\d+)", part).groups()
                vals += list(range(int(a), int(b) + 1))
            elif re.fullmatch(r"-?\d+", part):
                vals.append(int(part))
            else:
                raise ValueError(f"bad range {spec!r}")
        out.append(vals)
    return out


def expand(fmt, ranges):
    """Every path of a series: fmt has one printf integer conversion per range."""
    convs = re.findall(r"%[-0 +#]*\d*d", fmt)
    if len(convs) != len(ranges) or "%" in re.sub(r"%[-0 +#]*\d*d", "", fmt):
        raise ValueError(f"{fmt!r} needs exactly one range per %d")
    paths = [""]
    pieces = re.split(r"(%[-0 +#]*\d*d)", fmt)
    out = [[]]
    ri = 0
    for piece in pieces:
        if re.fullmatch(r"%[-0 +#]*\d*d", piece):
            out = [o + [piece % v] for o in out for v in ranges[ri]]
            ri += 1
        else:
            out = [o + [piece] for o in out]
    paths = ["".join(o) for o in out]
    return paths


class Source:
    """What one source file names: literals, folders, markers."""

    def __init__(self, path, rel):
        with open(path, encoding="utf-8", errors="replace") as f:
            lits, comments = split_source(f.read())
        self.rel = rel
        self.literals = [(s, ln) for s, ln in lits if s.endswith(EXTS) and LITERAL.match(s) and
                         not os.path.basename(s).startswith(".")]
        self.folders = sorted({s for s, _ln in lits if s.endswith("/") and LITERAL.match(s) and "%" not in s})
        self.paths, self.series, self.ignored, self.errors = [], [], set(), []
        for text, ln in comments:
            for m in MARKER.finditer(text):
                kind, arg, rest = m.group(1), m.group(2), m.group(3).split()
                where = f"{rel}:{ln}"
                if kind is None:
                    self.paths.append((arg, where))
                elif kind == "-ignore":
                    self.ignored.add(arg)
                else:
                    try:
                        self.series.append((arg, expand(arg, parse_ranges(rest)), where))
                    except ValueError as e:
                        self.errors.append(f"{where}: asset-series {e}")


def read_sources(root, folders, skip=()):
    out = []
    for folder in folders:
        base = os.path.join(root, folder)
        for dirpath, dirs, files in os.walk(base):
            dirs.sort()
            rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
            if any(rel_dir == s or rel_dir.startswith(s + "/") for s in skip):
                dirs[:] = []
                continue
            for f in sorted(files):
                if f.endswith(CODE_EXTS):
                    out.append(Source(os.path.join(dirpath, f), f"{rel_dir}/{f}"))
    return out


def candidates(lit, folders):
    c = [lit]
    if lit.endswith(".mp3"):
        c.append("sound/" + lit)
    if lit.endswith(".csb"):
        c.append("res/" + lit)
    for f in folders:
        c.append(f + lit)
        parent = os.path.dirname(f.rstrip("/"))
        c.append((parent + "/" if parent else "") + lit)
    return c


def references(src, pack_set, required):
    """(set of pack files named, list of problems) for one source file."""
    used, problems = set(), list(src.errors)
    for path, where in src.paths:
        if path in pack_set:
            used.add(path)
        elif required:
            problems.append(f"{where}: missing {path}")
    for fmt, paths, where in src.series:
        miss = [p for p in paths if p not in pack_set]
        used.update(p for p in paths if p in pack_set)
        if miss and required:
            problems.append(f"{where}: series {fmt} is missing " + ", ".join(miss))
    for lit, ln in src.literals:
        if lit in src.ignored:
            continue
        if "%" in lit:
            if not any(fmt == lit or fmt.endswith("/" + lit) for fmt, _p, _w in src.series) and required:
                problems.append(f"{src.rel}:{ln}: \"{lit}\" is a format: add an asset-series marker with its range")
            continue
        found = [c for c in candidates(lit, src.folders) if c in pack_set]
        used.update(found)
        if not found and required:
            problems.append(f"{src.rel}:{ln}: missing \"{lit}\" (tried {', '.join(candidates(lit, src.folders))})")
    return used, problems


# ---- the pack's own references and contents ---------------------------------------------------

def _rel(base_file, name):
    d = os.path.dirname(base_file)
    return os.path.normpath(os.path.join(d, name)).replace(os.sep, "/") if d else name


def inner_refs(pack, rel):
    """Pack files that a pack file names (atlas and particle textures, layout pictures)."""
    full = os.path.join(pack, rel)
    refs = []
    if rel.endswith(".plist"):
        with open(full, "rb") as f:
            d = plistlib.load(f)
        if isinstance(d, dict):
            meta = d.get("metadata")
            if isinstance(meta, dict) and meta.get("textureFileName"):
                refs.append(_rel(rel, meta["textureFileName"]))
            if d.get("textureFileName"):
                refs.append(_rel(rel, d["textureFileName"]))
    elif rel.endswith((".ExportJson", ".csb", ".json")):
        with open(full, encoding="utf-8") as f:
            d = json.load(f)
        for atlas in d.get("atlases", []) if isinstance(d, dict) else []:
            refs += [_rel(rel, atlas["picture"]), _rel(rel, atlas["frames"])]

        def walk(n):
            if isinstance(n, dict):
                for k in ("picture", "pressedPicture", "disabledPicture", "font"):
                    if isinstance(n.get(k), str) and n[k]:
                        refs.append(n[k])
                for v in n.values():
                    walk(v)
            elif isinstance(n, list):
                for v in n:
                    walk(v)
        walk(d.get("root") if isinstance(d, dict) else None)
    return refs


PARTICLE_KEYS = ("maxParticles", "duration", "emitterType", "angle", "speed", "particleLifespan",
                 "startParticleSize", "finishParticleSize", "blendFuncSource", "blendFuncDestination",
                 "textureFileName")


def check_config(d):
    errs = []
    dectype = d.get("dectype", {})
    if not isinstance(dectype, dict):
        return ["config.plist: dectype is not a dictionary"]
    for page, cats in dectype.items():
        if not isinstance(cats, list) or not all(isinstance(c, dict) for c in cats):
            errs.append(f"config.plist: page {page} is not an array of dictionaries")
            continue
        for c in cats:
            if not isinstance(c.get("TypeName"), str) or not c["TypeName"]:
                errs.append(f"config.plist: page {page} has a category without TypeName")
    for name, rec in d.get("decoration", {}).items():
        if not isinstance(rec, dict):
            errs.append(f"config.plist: decoration {name} is not a dictionary")
            continue
        for k in ("totalcount", "beginIndex"):
            if k in rec and not isinstance(rec[k], int):
                errs.append(f"config.plist: decoration {name} {k} is not an integer")
        for k in ("rotatable", "zoomable", "eatable", "single", "small"):
            if k in rec and not isinstance(rec[k], bool):
                errs.append(f"config.plist: decoration {name} {k} is not a boolean")
    for page, cats in dectype.items():
        for c in cats if isinstance(cats, list) else []:
            if isinstance(c, dict) and c.get("TypeName") not in d.get("decoration", {}):
                errs.append(f"config.plist: page {page} names category {c.get('TypeName')} that decoration lacks")
    for col in d.get("color", []):
        if not isinstance(col, str) or len(col.split(",")) < 4:
            errs.append(f"config.plist: colour {col!r} has fewer than four parts")
    if not all(isinstance(p, int) for p in d.get("price", [])):
        errs.append("config.plist: a price is not an integer")
    return errs


def _convex(pts):
    n = len(pts)
    signs = set()
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        cr = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if cr:
            signs.add(cr > 0)
    return len(signs) <= 1


def check_polygons(d):
    errs = []
    for name, polys in d.items():
        if not isinstance(polys, list):
            errs.append(f"polygon.plist: {name} is not an array")
            continue
        for i, poly in enumerate(polys):
            if not isinstance(poly, list) or not (3 <= len(poly) <= 100):
                errs.append(f"polygon.plist: {name}[{i}] needs 3 to 100 corners")
                continue
            pts = []
            for s in poly:
                m = re.fullmatch(r"\{\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*\}", s) if isinstance(s, str) else None
                if not m:
                    errs.append(f"polygon.plist: {name}[{i}] corner {s!r} is not \"{{x,y}}\"")
                    break
                pts.append((float(m.group(1)), float(m.group(2))))
            else:
                if not _convex(pts):
                    errs.append(f"polygon.plist: {name}[{i}] is not convex")
    return errs


def check_file(pack, rel, pack_set):
    """Problems with one pack file's contents."""
    full = os.path.join(pack, rel)
    errs = []
    try:
        if rel.endswith((".png", ".jpg", ".jpeg")):
            w, h = image_size(full)
            if w <= 0 or h <= 0:
                errs.append(f"{rel}: empty picture")
        elif rel.endswith(".mp3"):
            with open(full, "rb") as f:
                head = f.read(3)
            if head != b"ID3" and not (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0):
                errs.append(f"{rel}: not an MP3 file")
        elif rel.endswith(".ttf"):
            with open(full, "rb") as f:
                head = f.read(4)
            if head not in (b"OTTO", b"\x00\x01\x00\x00", b"true"):
                errs.append(f"{rel}: not a font file")
        elif rel.endswith(".plist"):
            with open(full, "rb") as f:
                d = plistlib.load(f)
            if isinstance(d, dict) and "frames" in d and "metadata" in d:
                tex = _rel(rel, d["metadata"].get("textureFileName", ""))
                if tex in pack_set:
                    tw, th = image_size(os.path.join(pack, tex))
                    for name, fr in d["frames"].items():
                        x, y, w, h = map(int, re.findall(r"-?\d+", fr["frame"]))
                        if x < 0 or y < 0 or x + w > tw or y + h > th:
                            errs.append(f"{rel}: frame {name} lies outside {tex}")
            elif isinstance(d, dict) and "emitterType" in d:
                missing = [k for k in PARTICLE_KEYS if k not in d]
                if missing:
                    errs.append(f"{rel}: particle list lacks {', '.join(missing)}")
            if rel == "config/config.plist":
                errs += check_config(d)
            if rel == "config/polygon.plist":
                errs += check_polygons(d)
        elif rel.endswith((".csb", ".ExportJson", ".json")):
            with open(full, encoding="utf-8") as f:
                d = json.load(f)
            want = {".csb": "tovanu-layout", ".ExportJson": "tovanu-armature"}.get(os.path.splitext(rel)[1])
            if want and (not isinstance(d, dict) or d.get("format") != want):
                errs.append(f"{rel}: format is not {want}")
    except (OSError, ValueError, KeyError, TypeError, plistlib.InvalidFileException) as e:
        errs.append(f"{rel}: unreadable ({e})")
    return errs


def format_check(exe, pack, files):
    """Runs the engine's own layout and armature readers (format_check) over the pack's JSON files."""
    if not os.path.exists(exe):
        return [f"{exe} is not built: build the default target first"]
    with tempfile.TemporaryDirectory() as tmp:
        args, names = [], {}
        for i, rel in enumerate(files):
            if rel.endswith((".csb", ".ExportJson")):
                args.append(os.path.join(pack, rel))
            elif rel.endswith(".json"):
                # widget layouts share the layout format; the checker knows it by the .csb name
                with open(os.path.join(pack, rel), encoding="utf-8") as f:
                    try:
                        if json.load(f).get("format") != "tovanu-layout":
                            continue
                    except (ValueError, AttributeError):
                        continue
                copy = os.path.join(tmp, f"{i}.csb")
                shutil.copyfile(os.path.join(pack, rel), copy)
                names[copy] = rel
                args.append(copy)
        if not args:
            return []
        r = subprocess.run([exe] + args, capture_output=True, text=True)
        if r.returncode == 0:
            return []
        out = []
        for line in (r.stderr or r.stdout).splitlines():
            for copy, rel in names.items():
                line = line.replace(copy, rel)
            out.append("format_check: " + line.replace(pack.rstrip("/") + "/", ""))
        return out or [f"format_check failed with code {r.returncode}"]


# ---- lists of pending and kept files ---------------------------------------------------------

def read_list(path):
    """Lines of a pending or keep list: "path" or "format range...", with # comments."""
    entries = []
    if not path or not os.path.exists(path):
        return entries
    with open(path, encoding="utf-8") as f:
        for ln, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            where = f"{os.path.basename(path)}:{ln}"
            if len(parts) == 1:
                entries.append((line, [line], where))
            else:
                entries.append((line, expand(parts[0], parse_ranges(parts[1:])), where))
    return entries


# ---- the check --------------------------------------------------------------------------------

def check(pack, source, pending_path=None, keep_path=None, format_exe=None):
    files = pack_files(pack)
    pack_set = set(files)
    problems = []

    required = read_sources(source, ["Classes"])
    users = read_sources(source, ["host", "tests"], skip=("tests/game/assets",))
    code_used = set()
    for src in required:
        used, probs = references(src, pack_set, required=True)
        code_used |= used
        problems += probs
    other_used = set()
    for src in users:
        used, _p = references(src, pack_set, required=False)
        other_used |= used
        if src.rel.startswith("host/"):
            code_used |= used

    pending = read_list(pending_path)
    keep = read_list(keep_path)
    pending_files = set()
    for line, paths, where in pending:
        for p in paths:
            if p not in pack_set:
                problems.append(f"{where}: pending {p} is not in the pack")
            if p in code_used:
                problems.append(f"{where}: pending {p} is used by the code now: remove it from the pending list")
        pending_files.update(paths)
    keep_files = set()
    for line, paths, where in keep:
        for p in paths:
            if p not in pack_set:
                problems.append(f"{where}: kept {p} is not in the pack")
        keep_files.update(paths)

    # Files reached from used or pending files count as used or pending too.
    reached = set()
    frontier = list(code_used | other_used | pending_files | keep_files)
    while frontier:
        rel = frontier.pop()
        if rel in reached or rel not in pack_set:
            continue
        reached.add(rel)
        try:
            refs = inner_refs(pack, rel)
        except (OSError, ValueError, KeyError, TypeError, plistlib.InvalidFileException):
            refs = []
        for r in refs:
            if r not in pack_set:
                problems.append(f"{rel}: names {r}, which is not in the pack")
            else:
                frontier.append(r)

    for rel in files:
        if rel not in reached:
            problems.append(f"stray {rel}: no code or test uses it and it is neither pending nor kept")
        problems += check_file(pack, rel, pack_set)
    if format_exe:
        problems += format_check(format_exe, pack, files)
    return problems, {"files": len(files), "used by code": len(code_used & pack_set),
                      "pending": len(pending_files), "kept": len(keep_files)}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--source", required=True, help="the repository root")
    ap.add_argument("--pending", help="list of pack files made for code that is not written yet")
    ap.add_argument("--keep", help="list of pack files that no game code names but are kept on purpose")
    ap.add_argument("--format-check", help="the engine's format_check program, to validate layouts and armatures")
    a = ap.parse_args()
    if not os.path.isdir(a.pack):
        print(f"asset check: no pack at {a.pack}: build the target asset_pack first", file=sys.stderr)
        return 1
    problems, counts = check(a.pack, a.source, a.pending, a.keep, a.format_check)
    summary = ", ".join(f"{v} {k}" for k, v in counts.items())
    if problems:
        print(f"asset check FAILED: {len(problems)} problems ({summary})", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    print(f"asset check passed: {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
