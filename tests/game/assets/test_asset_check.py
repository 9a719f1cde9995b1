"""The asset check on small packs and sources made in temporary folders."""
import os
import plistlib
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.environ.get("TOVANU_TOOLS", os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools")))
import asset_check  # noqa: E402


def png_bytes(w=2, h=2):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"\xff\x00\x00\xff" * w for _ in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.pack = os.path.join(self.tmp.name, "pack")
        self.src = os.path.join(self.tmp.name, "src")
        os.makedirs(self.pack)
        os.makedirs(os.path.join(self.src, "Classes"))
        self.pending = os.path.join(self.tmp.name, "pending.txt")
        self.keep = os.path.join(self.tmp.name, "keep.txt")
        for p in (self.pending, self.keep):
            open(p, "w").close()

    def tearDown(self):
        self.tmp.cleanup()

    def add(self, rel, data=None):
        full = os.path.join(self.pack, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if data is None:
            data = png_bytes() if rel.endswith(".png") else b"ID3\x04" + bytes(20) if rel.endswith(".mp3") else b"{}"
        if isinstance(data, (dict, list)):
            data = plistlib.dumps(data)
        with open(full, "wb") as f:
            f.write(data)

    def code(self, rel, text):
        full = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    def listing(self, path, text):
        with open(path, "w") as f:
            f.write(text)

    def run_check(self):
        problems, _counts = asset_check.check(self.pack, self.src, self.pending, self.keep)
        return problems

    def assertClean(self):
        self.assertEqual(self.run_check(), [])

    def assertProblem(self, *words):
        problems = self.run_check()
        self.assertTrue(any(all(w in p for w in words) for p in problems),
                        f"no problem with {words} in {problems}")


class Resolution(Fixture):
    def test_full_literal_present(self):
        self.add("dialog/btn_ok.png")
        self.code("Classes/core/Dialog.cpp", 'auto b = make("dialog/btn_ok.png");\n')
        self.assertClean()

    def test_missing_literal_is_reported_with_its_place(self):
        self.code("Classes/core/Dialog.cpp", '\n\nauto b = make("dialog/btn_no.png");\n')
        self.assertProblem("Classes/core/Dialog.cpp:3", "dialog/btn_no.png")

    def test_sound_names_resolve_under_sound(self):
        self.add("sound/done.mp3")
        self.add("sound/basic/eat.mp3")
        self.code("Classes/core/A.cpp", 'play("done.mp3"); play("basic/eat.mp3");\n')
        self.assertClean()

    def test_layouts_resolve_under_res(self):
        self.add("res/KnifeNode.csb", b'{"format": "tovanu-layout", "version": 1, "root": {"type": "node"}}')
        self.code("Classes/Unit/Knife.cpp", 'load("KnifeNode.csb");\n')
        self.assertClean()

    def test_folder_literal_and_its_parent(self):
        self.add("content/make/pizza/1/dough1.png")
        self.add("content/make/pizza/bg/pizza_bg.jpg", b"\xff\xd8\xff\xc0\x00\x11\x08\x00\x02\x00\x03\x03" + bytes(12))
        self.code("Classes/pizza/Mix.cpp", 'setExPath("content/make/pizza/1/");\n'
                                           'localPath("dough1.png"); localRootPath("bg/pizza_bg.jpg");\n')
        self.assertClean()

    def test_file_name_with_a_space_but_not_a_sentence(self):
        self.add("content/make/burger/4/oilve oil.png")
        self.code("Classes/burger/Fry.cpp", 'setExPath("content/make/burger/4/");\nlocalPath("oilve oil.png");\n'
                                            'log("no burst from particle/finish.plist");\n')
        self.assertClean()
        self.code("Classes/burger/Fry.cpp", 'setExPath("content/make/burger/4/");\nlocalPath("olive oil.png");\n')
        self.assertProblem("olive oil.png")

    def test_literal_in_a_comment_is_no_requirement(self):
        self.code("Classes/core/A.cpp", '// once used "old/picture.png"\n/* and "older.png" */\nint x;\n')
        self.assertClean()

    def test_format_literal_needs_a_series_marker(self):
        self.code("Classes/core/Home.cpp", 'name = format("item%d.png", i);\n')
        self.assertProblem("item%d.png", "asset-series")

    def test_series_marker_expands_and_reports_missing_members(self):
        for i in range(3):
            self.add(f"content/start/item{i}.png")
        self.code("Classes/core/Home.cpp", '// asset-series: content/start/item%d.png 0-4\n'
                                           'name = format("item%d.png", i);\n')
        self.assertProblem("series content/start/item%d.png", "content/start/item3.png", "content/start/item4.png")

    def test_two_dimensional_series_and_lists(self):
        for n in range(2):
            for k in (1, 3):
                self.add(f"meat/meat{n}_{k}.png")
        self.code("Classes/Unit/Stick.cpp", '// asset-series: meat/meat%d_%d.png 0-1 1,3\n')
        self.assertClean()

    def test_single_asset_marker(self):
        self.code("Classes/core/A.cpp", '// asset: content/make/burger/0/bowl.png\n')
        self.assertProblem("missing content/make/burger/0/bowl.png")

    def test_quoted_marker_names_a_path_with_a_space(self):
        self.add("content/make/hotdog/4/smoked paprika_granule.png")
        self.code("Classes/hotdog/Mix.cpp", '// asset: "content/make/hotdog/4/smoked paprika_granule.png"\n')
        self.assertClean()
        self.code("Classes/hotdog/Mix.cpp", '// asset: "content/make/hotdog/4/sweet paprika.png"\n')
        self.assertProblem("missing content/make/hotdog/4/sweet paprika.png")

    def test_ignore_marker(self):
        self.code("Classes/burger/Dec.cpp", '// asset-ignore: burger_dec.png\nsave("burger_dec.png");\n')
        self.assertClean()


class Usage(Fixture):
    def test_unused_file_is_a_stray(self):
        self.add("content/start/logo.png")
        self.assertProblem("stray content/start/logo.png")

    def test_pending_file_is_no_stray(self):
        self.add("content/start/logo.png")
        self.listing(self.pending, "# home\ncontent/start/logo.png\n")
        self.assertClean()

    def test_pending_series(self):
        for i in range(5):
            self.add(f"content/start/p{i}.png")
        self.listing(self.pending, "content/start/p%d.png 0-4\n")
        self.assertClean()

    def test_pending_file_that_the_code_uses_fails(self):
        self.add("content/start/logo.png")
        self.listing(self.pending, "content/start/logo.png\n")
        self.code("Classes/core/Home.cpp", 'sprite("content/start/logo.png");\n')
        self.assertProblem("pending.txt:1", "used by the code")

    def test_pending_file_missing_from_the_pack_fails(self):
        self.listing(self.pending, "content/start/gone.png\n")
        self.assertProblem("pending content/start/gone.png is not in the pack")

    def test_kept_file_is_no_stray(self):
        self.add("fonts/LICENSE.txt", b"text")
        self.listing(self.keep, "fonts/LICENSE.txt\n")
        self.assertClean()

    def test_tests_use_files_but_require_none(self):
        self.add("sound/done.mp3")
        self.code("tests/game/audio/audio_test.cpp", 'play("done.mp3"); play("missing_on_purpose.mp3");\n')
        self.assertClean()

    def test_cmake_files_in_the_pack_folder_are_not_pack_files(self):
        self.add("CMakeFiles/asset_gen/manifest.json")
        self.add("cmake_install.cmake", b"# cmake")
        self.assertClean()

    def test_files_named_by_used_files_are_used(self):
        self.add("loading/loading0.png", png_bytes(64, 64))
        self.add("loading/loading0.plist", {
            "frames": {"a.png": {"frame": "{{0,0},{32,32}}", "offset": "{0,0}", "rotated": False,
                                 "sourceSize": "{32,32}"}},
            "metadata": {"textureFileName": "loading0.png", "size": "{64,64}"}})
        self.code("Classes/core/Loading.cpp", 'add("loading/loading0.plist");\n')
        self.assertClean()

    def test_reference_to_a_missing_file_fails(self):
        self.add("particle/bling.plist", {"emitterType": 0, "textureFileName": "spark.png"})
        self.listing(self.pending, "particle/bling.plist\n")
        self.assertProblem("particle/bling.plist", "particle/spark.png", "not in the pack")


class Contents(Fixture):
    def setUp(self):
        super().setUp()
        self.listing(self.pending, "config/config.plist\nconfig/polygon.plist\nx/broken.png\nsound/x.mp3\n"
                                   "a/atlas.plist\na/atlas.png\n")

    def fill(self, **over):
        files = {
            "config/config.plist": {"dectype": {"burger": [{"TypeName": "cheese", "IconImageName": "i"}]},
                                    "decoration": {"cheese": {"totalcount": 3, "beginIndex": 1}},
                                    "color": ["1,2,3,4"], "price": [1]},
            "config/polygon.plist": {"pan": [["{0,0}", "{10,0}", "{10,10}", "{0,10}"]]},
            "x/broken.png": png_bytes(),
            "sound/x.mp3": b"ID3\x04" + bytes(20),
            "a/atlas.png": png_bytes(16, 16),
            "a/atlas.plist": {"frames": {"f.png": {"frame": "{{0,0},{16,16}}", "offset": "{0,0}", "rotated": False,
                                                   "sourceSize": "{16,16}"}},
                              "metadata": {"textureFileName": "atlas.png", "size": "{16,16}"}},
        }
        files.update(over)
        for rel, data in files.items():
            self.add(rel, data)

    def test_good_files_pass(self):
        self.fill()
        self.assertClean()

    def test_broken_picture(self):
        self.fill(**{"x/broken.png": b"not a picture"})
        self.assertProblem("x/broken.png", "unreadable")

    def test_not_an_mp3(self):
        self.fill(**{"sound/x.mp3": b"RIFF....WAVE"})
        self.assertProblem("sound/x.mp3", "not an MP3")

    def test_concave_polygon(self):
        self.fill(**{"config/polygon.plist": {"pan": [["{0,0}", "{10,0}", "{2,2}", "{0,10}"]]}})
        self.assertProblem("polygon.plist", "not convex")

    def test_polygon_corner_form(self):
        self.fill(**{"config/polygon.plist": {"pan": [["0,0", "{10,0}", "{0,10}"]]}})
        self.assertProblem("polygon.plist", "is not")

    def test_page_names_a_missing_category(self):
        cfg = {"dectype": {"pizza": [{"TypeName": "meat"}]}, "decoration": {}, "color": [], "price": []}
        self.fill(**{"config/config.plist": cfg})
        self.assertProblem("config.plist", "meat")

    def test_colour_with_three_parts(self):
        cfg = {"dectype": {}, "decoration": {}, "color": ["1,2,3"], "price": []}
        self.fill(**{"config/config.plist": cfg})
        self.assertProblem("config.plist", "fewer than four")

    def test_atlas_frame_outside_its_picture(self):
        self.fill(**{"a/atlas.plist": {"frames": {"f.png": {"frame": "{{8,8},{16,16}}", "offset": "{0,0}",
                                                            "rotated": False, "sourceSize": "{16,16}"}},
                                       "metadata": {"textureFileName": "atlas.png", "size": "{16,16}"}}})
        self.assertProblem("a/atlas.plist", "outside")


class Parsing(unittest.TestCase):
    def test_expand(self):
        self.assertEqual(asset_check.expand("a%d_%02d.png", [[1, 2], [3]]), ["a1_03.png", "a2_03.png"])

    def test_expand_needs_one_range_per_conversion(self):
        with self.assertRaises(ValueError):
            asset_check.expand("a%d_%d.png", [[1]])

    def test_split_source_keeps_strings_with_comment_marks(self):
        lits, comments = asset_check.split_source('x("a//b.png"); // c "d.png"\n/* e */ y("f.png");')
        self.assertEqual([s for s, _ in lits], ["a//b.png", "f.png"])
        self.assertEqual(len(comments), 2)


if __name__ == "__main__":
    unittest.main()
