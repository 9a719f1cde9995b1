"""Reading the built pack: its files, and the size of a PNG or JPEG without decoding it.
Shared by the asset check and the contact sheet."""
import os
import struct

# CMake keeps its own files in the pack folder (it is also the assets/ build folder).
CMAKE_FILES = ("CMakeFiles", "cmake_install.cmake", "CTestTestfile.cmake", "Makefile")


def pack_files(pack_dir):
    """Every file of the pack, as sorted pack-relative paths with '/'."""
    out = []
    for root, dirs, files in os.walk(pack_dir):
        rel_root = os.path.relpath(root, pack_dir)
        if rel_root == ".":
            dirs[:] = [d for d in dirs if d not in CMAKE_FILES]
        for f in files:
            rel = os.path.normpath(os.path.join(rel_root, f)).replace(os.sep, "/")
            if rel not in CMAKE_FILES:
                out.append(rel)
    return sorted(out)


def image_size(path):
    """(width, height) of a PNG or JPEG; raises ValueError for anything else or a broken header."""
    with open(path, "rb") as f:
        head = f.read(32)
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            if head[12:16] != b"IHDR":
                raise ValueError("PNG without IHDR")
            return struct.unpack(">II", head[16:24])
        if head[:2] == b"\xff\xd8":
            f.seek(2)
            while True:
                b = f.read(1)
                while b and b != b"\xff":
                    b = f.read(1)
                while b == b"\xff":
                    b = f.read(1)
                if not b:
                    raise ValueError("JPEG without a frame header")
                marker = b[0]
                if marker in (0xD8, 0x01) or 0xD0 <= marker <= 0xD7:
                    continue
                (length,) = struct.unpack(">H", f.read(2))
                if marker in (0xC0, 0xC1, 0xC2):
                    _p, h, w = struct.unpack(">BHH", f.read(5))
                    return w, h
                f.seek(length - 2, 1)
    raise ValueError("not a PNG or JPEG picture")
