#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A TrueType face through FreeType, shared by path. A font that cannot be found or read is
// replaced by the system's fallback font, with a log line.
class FontFace : public Ref {
public:
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Null only when neither the font nor the fallback can be read.
    static RefPtr<FontFace> load(const std::string& path);
    ~FontFace() override;

    const std::string& getPath() const { return path_; }
    bool isFallback() const { return fallback_; }

    struct Metrics {
        float ascender = 0.f;  // above the baseline
        float descender = 0.f; // below it, positive
        float lineHeight = 0.f;
    };
    struct Glyph {
        int width = 0, height = 0; // coverage bitmap, rows top-down
        int left = 0, top = 0;     // bitmap origin relative to the pen, y up
        float advance = 0.f;
        std::vector<uint8_t> coverage;
    };

    Metrics metrics(float pixelSize);
    // The glyph of a code point at a pixel size (the missing-glyph box when the font lacks it).
    const Glyph& glyph(uint32_t codePoint, float pixelSize);
    float kerning(uint32_t left, uint32_t right, float pixelSize);

private:
    FontFace() = default;
    bool open(const std::string& path);
    void setSize(float pixelSize);

    std::string path_;
    bool fallback_ = false;
    void* face_ = nullptr; // FT_Face
    float size_ = 0.f;
    std::map<std::pair<uint32_t, float>, Glyph> cache_;
};

} // namespace engine
