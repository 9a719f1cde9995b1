/*
 * Loads scalable fonts through FreeType and turns code points into coverage bitmaps, advances and
 * kerning in pixels. Faces are shared by resolved path, so two loads of one path share one FT_Face
 * and one glyph cache. An FT_Face has a single current size, so metrics, glyph and kerning go
 * through setSize before they read a size-dependent value. Results come back in pixels, converted
 * from FreeType's 1/64 units.
 */
#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";

// Starts FreeType on the first call. A failed start is remembered as null, so open() then fails at
// once instead of trying again.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            ELOGE(kTag, "FreeType cannot start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

// Faces stay loaded for the run: a game uses a handful.
std::map<std::string, RefPtr<FontFace>>& faces() {
    static std::map<std::string, RefPtr<FontFace>> all;
    return all;
}

FT_Face ft(void* f) { return static_cast<FT_Face>(f); }

} // namespace

RefPtr<FontFace> FontFace::load(const std::string& path) {
    std::string full = ResourcePath::resolve(path);
    auto it = faces().find(full);
    if (it != faces().end()) return it->second;
    RefPtr<FontFace> face(new FontFace());
    if (!face->open(full)) {
        ELOGW(kTag, "font %s cannot be read; using the fallback %s", path.c_str(), kFallbackFont);
        auto fb = faces().find(kFallbackFont);
        if (fb != faces().end()) {
            face = fb->second;
        } else {
            face = new FontFace();
            if (!face->open(kFallbackFont)) {
                ELOGE(kTag, "fallback font %s cannot be read either: no text", kFallbackFont);
                // Nothing is stored on this way out, so the next load of the path tries both files
                // again.
                return nullptr;
            }
            faces()[kFallbackFont] = face;
        }
        // Asked for again, the path gives the fallback without another try.
        faces()[full] = face;
        return face;
    }
    faces()[full] = face;
    return face;
}

FontFace::~FontFace() {
    // face_ is null when open() failed. The FreeType library is never shut down here, so faces
    // released at exit still have it.
    if (face_) FT_Done_Face(ft(face_));
}

bool FontFace::open(const std::string& path) {
    FT_Library lib = library();
    if (!lib || path.empty()) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) return false;
    // setSize asks for arbitrary sizes, which a bitmap-only face cannot give.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    face_ = face;
    path_ = path;
    fallback_ = path == kFallbackFont;
    return true;
}

void FontFace::setSize(float pixelSize) {
    if (pixelSize == size_) return;
    // The size is in 26.6 fixed point, and at 72 dpi a point is one pixel: 12.5 pixels become 800.
    // Width 0 means the same as the height.
    FT_Set_Char_Size(ft(face_), 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.f)), 72, 72);
    size_ = pixelSize;
}

FontFace::Metrics FontFace::metrics(float pixelSize) {
    setSize(pixelSize);
    const FT_Size_Metrics& m = ft(face_)->size->metrics;
    // FreeType's descender is negative below the baseline, hence the sign change: -256 becomes 4
    // pixels.
    return {m.ascender / 64.f, -m.descender / 64.f, m.height / 64.f};
}

// The reference stays valid while the face lives, since entries are not erased and a std::map does
// not move them. A glyph that fails to load is cached too, with no bitmap and no advance.
const FontFace::Glyph& FontFace::glyph(uint32_t codePoint, float pixelSize) {
    auto key = std::make_pair(codePoint, pixelSize);
    auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    setSize(pixelSize);
    Glyph g;
    FT_Face face = ft(face_);
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        g.advance = face->glyph->advance.x / 64.f;
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        // Source rows lie pitch bytes apart, stored rows width bytes. With a width of 5 and a
        // pitch of 8, pixel (2, 1) moves from byte 10 to byte 7.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x];
    }
    return cache_.emplace(key, std::move(g)).first->second;
}

float FontFace::kerning(uint32_t left, uint32_t right, float pixelSize) {
    FT_Face face = ft(face_);
    if (!FT_HAS_KERNING(face)) return 0.f;
    setSize(pixelSize);
    // Zeroed first, so a failed lookup gives no kerning.
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    return k.x / 64.f;
}

} // namespace engine
