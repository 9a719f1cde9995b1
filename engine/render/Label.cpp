/*
 * Turns a UTF-8 string into one white bitmap of glyph coverage and draws it as a single tinted
 * quad. A change of text, font size, box or alignment runs layout() at once, which decodes, wraps,
 * measures, rasterises and replaces the texture. Colour and blend changes skip that work, because
 * they are applied only in draw(). The font face must be loaded before the first layout, which
 * initWithTTF ensures by failing without one.
 */
#include "engine/render/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";
// Bounds each side of the bitmap; a larger label is cut to it with a warning.
constexpr int kMaxTextureSide = 4096;

// Yields one code point per valid sequence and U+FFFD for malformed input, and moves on at least
// one byte each round. For example C3 A9 gives 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, len = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, len = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, len = 4;
        if (len > 1) {
            if (i + len > s.size()) {
                // A sequence cut short by the end of the string uses up only its lead byte, so E2
                // 82 at the end gives two replacement characters.
                cp = 0xFFFD, len = 1;
            } else {
                for (size_t k = 1; k < len; ++k) {
                    unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc >> 6) != 2) {
                        // Stops before the offending byte so that it is decoded afresh: E2 41
                        // gives U+FFFD and then 'A'.
                        cp = 0xFFFD, len = k;
                        break;
                    }
                    cp = (cp << 6) | (cc & 0x3F);
                }
            }
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

struct Line {
    std::vector<uint32_t> text;
    float width = 0.f;
};

} // namespace

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    RefPtr<Label> l(new Label());
    return l->initWithTTF(text, fontPath, fontSize, dimensions, h, v) ? l : nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontPath, float fontSize, const Size& dimensions,
                        TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    face_ = FontFace::load(fontPath);
    if (!face_) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    // A size of zero or less becomes 12 here, whereas setFontSize ignores such a value and keeps
    // the old one.
    fontSize_ = fontSize > 0.f ? fontSize : 12.f;
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    if (size <= 0.f || size == fontSize_) return;
    fontSize_ = size;
    layout();
}

// Negative sides become 0, which means no limit on that side; a width of 0 also turns wrapping
// off.
void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.f, width), std::max(0.f, height)};
    layout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    layout();
}

// Rebuilds everything derived from the text and its settings: line count, content size and
// texture. Lines are measured first because alignment needs each line's width and the height of
// the whole block.
void Label::layout() {
    FontFace::Metrics m = face_->metrics(fontSize_);
    float boxWidth = dimensions_.width;
    auto advanceOf = [&](const std::vector<uint32_t>& run, size_t from, size_t to) {
        float w = 0.f;
        for (size_t i = from; i < to; ++i) {
            w += face_->glyph(run[i], fontSize_).advance;
            // Kerning applies only between neighbours inside the range, the same sum by which the
            // pen moves when the glyphs are drawn.
            if (i + 1 < to) w += face_->kerning(run[i], run[i + 1], fontSize_);
        }
        return w;
    };

    // Paragraphs split at new lines, then wrapped at spaces inside the box width.
    std::vector<Line> lines;
    std::vector<uint32_t> all = decodeUtf8(text_);
    // Starting with one paragraph keeps back() valid and gives an empty text one blank line.
    std::vector<std::vector<uint32_t>> paragraphs(1);
    for (uint32_t c : all) {
        if (c == '\n')
            paragraphs.emplace_back();
        else if (c != '\r')
            paragraphs.back().push_back(c);
    }
    for (const auto& p : paragraphs) {
        if (boxWidth <= 0.f) {
            lines.push_back({p, advanceOf(p, 0, p.size())});
            continue;
        }
        std::vector<uint32_t> current;
        size_t i = 0;
        bool emitted = false;
        while (i < p.size()) {
            size_t wordEnd = i;
            while (wordEnd < p.size() && p[wordEnd] != ' ')
                ++wordEnd;
            std::vector<uint32_t> candidate = current;
            if (!candidate.empty()) candidate.push_back(' ');
            candidate.insert(candidate.end(), p.begin() + static_cast<long>(i), p.begin() + static_cast<long>(wordEnd));
            // Takes the word if the line still fits with it. In a box 100 wide, words of 60 and 50
            // with a space of 5 need 115, so the first is emitted alone and the second is tried
            // again on an empty line.
            if (advanceOf(candidate, 0, candidate.size()) <= boxWidth || (current.empty() && wordEnd == i)) {
                current = std::move(candidate);
            } else if (!current.empty()) {
                lines.push_back({current, advanceOf(current, 0, current.size())});
                emitted = true;
                current.clear();
                continue; // the word starts the next line
            } else {
                // A word wider than the box: as many characters as fit, at least one.
                size_t cut = i + 1;
                // The cut starts one character in, so a box narrower than a single glyph still
                // makes progress instead of looping forever.
                while (cut < wordEnd && advanceOf(p, i, cut + 1) <= boxWidth)
                    ++cut;
                std::vector<uint32_t> part(p.begin() + static_cast<long>(i), p.begin() + static_cast<long>(cut));
                lines.push_back({part, advanceOf(part, 0, part.size())});
                emitted = true;
                i = cut;
                continue;
            }
            i = wordEnd;
            while (i < p.size() && p[i] == ' ')
                ++i; // spaces at a break vanish
        }
        // An empty paragraph still takes a line, so "a\n\nb" counts three. The flag prevents an
        // extra blank line when the last piece of a split word has already been emitted.
        if (!current.empty() || !emitted) lines.push_back({current, advanceOf(current, 0, current.size())});
    }
    lineCount_ = lines.size();

    float textWidth = 0.f;
    for (const Line& l : lines)
        textWidth = std::max(textWidth, l.width);
    float lineHeight = std::max(1.f, m.lineHeight);
    float textHeight = lineHeight * static_cast<float>(lines.size());
    float width = dimensions_.width > 0.f ? dimensions_.width : std::ceil(textWidth);
    float height = dimensions_.height > 0.f ? dimensions_.height : std::ceil(textHeight);
    setContentSize({width, height});

    // At least one pixel per side, so an empty text still gives a valid bitmap size.
    int w = std::clamp(static_cast<int>(std::ceil(width)), 1, kMaxTextureSide);
    int h = std::clamp(static_cast<int>(std::ceil(height)), 1, kMaxTextureSide);
    if (static_cast<float>(w) < std::ceil(width) || static_cast<float>(h) < std::ceil(height))
        ELOGW(kTag, "label of %gx%g cut to %dx%d", width, height, w, h);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);

    float top = 0.f; // y down from the top of the bitmap
    // The offset goes negative when the text is taller than its box: 60 high in 40, centred,
    // starts at -10 and loses 10 at both ends.
    if (vAlign_ == TextVAlignment::Center)
        top = (height - textHeight) * 0.5f;
    else if (vAlign_ == TextVAlignment::Bottom)
        top = height - textHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0.f;
        if (hAlign_ == TextHAlignment::Center)
            x = (width - line.width) * 0.5f;
        else if (hAlign_ == TextHAlignment::Right)
            x = width - line.width;
        float baseline = top + m.ascender + lineHeight * static_cast<float>(li);
        for (size_t i = 0; i < line.text.size(); ++i) {
            const FontFace::Glyph& g = face_->glyph(line.text[i], fontSize_);
            // Only the pixel position is rounded; x keeps its fraction, so rounding errors do not
            // add up along the line.
            int gx = static_cast<int>(std::lround(x)) + g.left;
            int gy = static_cast<int>(std::lround(baseline)) - g.top;
            for (int yy = 0; yy < g.height; ++yy) {
                int py = gy + yy;
                // Glyph parts outside the bitmap are skipped here and in the column check below;
                // without both, the write would leave the pixel buffer.
                if (py < 0 || py >= h) continue;
                for (int xx = 0; xx < g.width; ++xx) {
                    int px = gx + xx;
                    if (px < 0 || px >= w) continue;
                    uint8_t cov = g.coverage[static_cast<size_t>(yy) * g.width + xx];
                    uint8_t* p = &pixels[(static_cast<size_t>(py) * w + px) * 4];
                    uint8_t v = std::max(p[3], cov); // overlapping glyphs: the stronger coverage
                    // White premultiplied by coverage has all four channels equal, which lets
                    // draw() give the text any colour.
                    p[0] = p[1] = p[2] = p[3] = v;
                }
            }
            x += g.advance;
            if (i + 1 < line.text.size()) x += face_->kerning(line.text[i], line.text[i + 1], fontSize_);
        }
    }
    texture_ = Texture2D::createWithPremultipliedData(pixels.data(), w, h);
}

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (!texture_ || text_.empty()) return;
    float tint[4] = {textColor_.r / 255.f, textColor_.g / 255.f, textColor_.b / 255.f, textColor_.a / 255.f};
    uint8_t rgba[4];
    Renderer::nodeColor(*this, rgba, tint);
    // The quad takes the bitmap's size rather than the content size, so a label cut at the limit
    // is not stretched.
    float w = static_cast<float>(texture_->getPixelsWide()), h = static_cast<float>(texture_->getPixelsHigh());
    const float xy[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    // The bitmap's first row is its top and has v = 0, so the quad's lower corners take v = 1.
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xy[i][0];
        quad[i].y = xy[i][1];
        quad[i].u = uv[i][0];
        quad[i].v = uv[i][1];
        quad[i].r = rgba[0], quad[i].g = rgba[1], quad[i].b = rgba[2], quad[i].a = rgba[3];
    }
    renderer.drawQuads({program_.get(), texture_.get(), blend_}, transform, quad, 1);
}

} // namespace engine
