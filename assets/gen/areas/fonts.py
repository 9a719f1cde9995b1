"""The label font "fonts/Chewy.ttf": Comic Neue Bold from Debian's fonts-comic-neue (SIL Open Font
Licence 1.1), a rounded hand-lettered face that young readers find easy. FreeType reads its CFF
outlines whatever the file is called. Its licence travels with it."""
FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
COPYRIGHT = "/usr/share/doc/fonts-comic-neue/copyright"


def licence_text(copyright_file):
    with open(copyright_file, encoding="utf-8") as f:
        body = f.read()
    return ("fonts/Chewy.ttf is the font Comic Neue Bold, unchanged, from the Debian package\n"
            "fonts-comic-neue. It is licensed under the SIL Open Font License, Version 1.1;\n"
            "the package's copyright file follows.\n\n" + body)


def register(pack):
    pack.copy("fonts/Chewy.ttf", FONT)
    pack.text("fonts/Chewy-LICENSE.txt", licence_text, sources=(COPYRIGHT,), copyright_file=COPYRIGHT)
