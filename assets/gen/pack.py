"""The asset registry and its builder.

Area modules (gen/areas/*.py) each have register(pack), which adds jobs: one job per output file
(an atlas job writes its picture and its frame list). A job names its builder function by
module and name, so jobs can be sent to worker processes and hashed for the build cache.
"""
import hashlib
import importlib
import json
import os
import plistlib
import shutil
import subprocess
import tempfile
from concurrent.futures import ProcessPoolExecutor, as_completed
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))

# Files CMake keeps in the pack folder (it is also the assets/ build folder); never ours to remove.
CMAKE_FILES = ("CMakeFiles", "cmake_install.cmake", "CTestTestfile.cmake", "Makefile")


def _ref(fn):
    return f"{fn.__module__}:{fn.__qualname__}"


def _resolve(ref):
    mod, name = ref.split(":")
    return getattr(importlib.import_module(mod), name)


def _freeze(v):
    if isinstance(v, dict):
        return tuple(sorted((k, _freeze(x)) for k, x in v.items()))
    if isinstance(v, list):
        return tuple(_freeze(x) for x in v)
    return v


@dataclass(frozen=True)
class Job:
    kind: str
    outputs: tuple          # pack-relative paths this job writes
    fn: str = ""            # builder "module:function"
    params: tuple = ()      # builder keyword arguments, frozen
    data: object = None     # kind-specific payload (plist data, frames, source file)
    sources: tuple = field(default=())  # extra input files that feed the job (copies)

    def kwargs(self):
        return {k: _thaw(v) for k, v in self.params}


def _thaw(v):
    if isinstance(v, tuple) and v and all(isinstance(x, tuple) and len(x) == 2 and isinstance(x[0], str) for x in v):
        return {k: _thaw(x) for k, x in v}
    if isinstance(v, tuple):
        return [_thaw(x) for x in v]
    return v


class Pack:
    def __init__(self):
        self.jobs = []
        self._owner = {}

    def _add(self, job):
        for p in job.outputs:
            if p in self._owner:
                raise ValueError(f"{p} is made twice")
            if p.startswith("/") or ".." in p.split("/"):
                raise ValueError(f"{p} is not a pack-relative path")
            self._owner[p] = job
        self.jobs.append(job)
        return job

    def outputs(self):
        return sorted(self._owner)

    # Pictures: fn(**params) returns an Svg; ".jpg" outputs are flattened on white.
    def picture(self, path, fn, **params):
        return self._add(Job("picture", (path,), _ref(fn), _freeze(params)))

    # Sprite-frame atlas: frames is a list of (frame name, fn, params).
    def atlas(self, png, plist, frames):
        data = tuple((name, _ref(fn), _freeze(params)) for name, fn, params in frames)
        return self._add(Job("atlas", (png, plist), data=data))

    # Sounds: fn(sox) builds a wav with the helpers of gen.sound and returns its path.
    def sound(self, path, fn, **params):
        return self._add(Job("sound", (path,), _ref(fn), _freeze(params)))

    def voice(self, path, line, **params):
        from . import sound
        return self.sound(path, sound.voice_line, line=line, **params)

    # Data files: fn(**params) returns the data (a dict for plists, a dict for JSON).
    def plist(self, path, fn, **params):
        return self._add(Job("plist", (path,), _ref(fn), _freeze(params)))

    def json(self, path, fn, **params):
        return self._add(Job("json", (path,), _ref(fn), _freeze(params)))

    def text(self, path, fn, sources=(), **params):
        return self._add(Job("text", (path,), _ref(fn), _freeze(params), sources=tuple(sources)))

    def copy(self, path, source):
        """A file copied as it is; a relative source is taken from the assets/ folder (real art)."""
        if not os.path.isabs(source):
            source = os.path.join(os.path.dirname(HERE), source)
        return self._add(Job("copy", (path,), data=source, sources=(source,)))


# ---- building -------------------------------------------------------------------------------

def _digest_files(paths):
    h = hashlib.sha256()
    for p in sorted(paths):
        h.update(p.encode())
        with open(p, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def _gen_files():
    for root, _dirs, files in os.walk(HERE):
        for f in files:
            if f.endswith(".py"):
                yield os.path.join(root, f)


def job_keys(jobs):
    """Cache key per job: its description, the sources of its area module and of the shared code."""
    areas = os.path.join(HERE, "areas") + os.sep
    shared = _digest_files([p for p in _gen_files() if not p.startswith(areas)])
    mod_digest = {}

    def module_of(ref):
        return ref.split(":")[0] if ref else ""

    keys = {}
    for job in jobs:
        refs = [job.fn] + ([r for _n, r, _p in job.data] if job.kind == "atlas" else [])
        parts = [shared, repr(job)]
        for m in sorted({module_of(r) for r in refs if r}):
            if m not in mod_digest:
                mod = importlib.import_module(m)
                mod_digest[m] = _digest_files([mod.__file__])
            parts.append(mod_digest[m])
        for src in job.sources:
            parts.append(_digest_files([src]))
        keys[job] = hashlib.sha256("\n".join(parts).encode()).hexdigest()
    return keys


def run(cmd, **kw):
    r = subprocess.run(cmd, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} failed:\n{r.stderr.strip()}")
    return r


def _svg_to_png(svg_text, out_png, tmp):
    src = os.path.join(tmp, "in.svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    run(["rsvg-convert", "--format=png", "-o", out_png, src])


def _write_picture(svg, out, tmp):
    if out.endswith(".jpg"):
        png = os.path.join(tmp, "flat.png")
        _svg_to_png(svg.render(), png, tmp)
        run(["convert", png, "-background", "white", "-alpha", "remove", "-alpha", "off",
             "-quality", "90", "-sampling-factor", "4:2:0", "-strip", "jpg:" + out])
    else:
        _svg_to_png(svg.render(), out, tmp)


def _build_atlas(job, outs, tmp):
    from . import atlas
    frames = [(name, _resolve(ref)(**{k: _thaw(v) for k, v in params})) for name, ref, params in job.data]
    svg, plist = atlas.pack(frames, os.path.basename(job.outputs[0]))
    _svg_to_png(svg.render(), outs[0], tmp)
    with open(outs[1], "wb") as f:
        plistlib.dump(plist, f, fmt=plistlib.FMT_XML, sort_keys=True)


def build_job(job, out_dir):
    """Builds one job into temporary files, then moves them into place."""
    with tempfile.TemporaryDirectory(prefix="asset-") as tmp:
        outs = [os.path.join(tmp, "out%d%s" % (i, os.path.splitext(p)[1])) for i, p in enumerate(job.outputs)]
        if job.kind == "picture":
            _write_picture(_resolve(job.fn)(**job.kwargs()), outs[0], tmp)
        elif job.kind == "atlas":
            _build_atlas(job, outs, tmp)
        elif job.kind == "sound":
            from . import sound
            sound.build(_resolve(job.fn), job.kwargs(), outs[0], tmp)
        elif job.kind == "plist":
            with open(outs[0], "wb") as f:
                plistlib.dump(_resolve(job.fn)(**job.kwargs()), f, fmt=plistlib.FMT_XML, sort_keys=False)
        elif job.kind == "json":
            with open(outs[0], "w", encoding="utf-8") as f:
                json.dump(_resolve(job.fn)(**job.kwargs()), f, indent=1)
                f.write("\n")
        elif job.kind == "text":
            with open(outs[0], "w", encoding="utf-8") as f:
                f.write(_resolve(job.fn)(**job.kwargs()))
        elif job.kind == "copy":
            shutil.copyfile(job.data, outs[0])
        else:
            raise ValueError(job.kind)
        for tmp_out, rel in zip(outs, job.outputs):
            dest = os.path.join(out_dir, rel)
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            shutil.move(tmp_out, dest)
    return job.outputs


def remove_strays(out_dir, wanted):
    """Deletes files of earlier builds that no job makes any more, and empty folders."""
    removed = []
    for root, dirs, files in os.walk(out_dir, topdown=True):
        rel_root = os.path.relpath(root, out_dir)
        if rel_root == ".":
            dirs[:] = [d for d in dirs if d not in CMAKE_FILES]
        for f in files:
            rel = os.path.normpath(os.path.join(rel_root, f)).replace(os.sep, "/")
            if rel in CMAKE_FILES or rel in wanted:
                continue
            os.remove(os.path.join(root, f))
            removed.append(rel)
    for root, dirs, files in os.walk(out_dir, topdown=False):
        top = os.path.relpath(root, out_dir).split(os.sep)[0]
        if root != out_dir and top not in CMAKE_FILES and not os.listdir(root):
            os.rmdir(root)
    return removed


def build(pack, out_dir, cache_dir, jobs=None, log=print):
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(cache_dir, exist_ok=True)
    manifest_path = os.path.join(cache_dir, "manifest.json")
    try:
        with open(manifest_path) as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = {}
    keys = job_keys(pack.jobs)

    def fresh(job):
        return all(manifest.get(p) == keys[job] and os.path.exists(os.path.join(out_dir, p)) for p in job.outputs)

    todo = [j for j in pack.jobs if not fresh(j)]
    removed = remove_strays(out_dir, set(pack.outputs()))
    for r in removed:
        log(f"removed {r}")
    failures = []
    if todo:
        with ProcessPoolExecutor(max_workers=jobs or os.cpu_count()) as ex:
            futs = {ex.submit(build_job, j, out_dir): j for j in todo}
            for fut in as_completed(futs):
                job = futs[fut]
                try:
                    fut.result()
                    for p in job.outputs:
                        manifest[p] = keys[job]
                except Exception as e:  # keep going, report every failure at the end
                    failures.append((job, e))
                    for p in job.outputs:
                        manifest.pop(p, None)
    manifest = {p: k for p, k in manifest.items() if p in pack._owner}
    with open(manifest_path, "w") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
    log(f"asset pack: {len(pack.outputs())} files, {sum(len(j.outputs) for j in todo)} rebuilt")
    return failures
