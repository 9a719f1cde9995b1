#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FontFace.h"
#include "engine/render/ProgramHolder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text in a TrueType font (UTF-8), drawn as one texture. Without a box the content size is the
// text's extent; with a box (dimensions) the text wraps at word boundaries inside its width
// (a word wider than the box is split), is aligned inside it and cut off beyond its height. A box
// side of 0 takes the text's extent on that side. Anchored at its centre, like sprites. The text
// colour multiplies the node's colour and opacity. A missing font falls back to the system's.
class Label : public Node, public ProgramHolder {
public:
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontPath, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Lines after wrapping (for layout checks).
    size_t getLineCount() const { return lineCount_; }
    const FontFace* getFontFace() const { return face_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Label() = default;

private:
    bool initWithTTF(const std::string& text, const std::string& fontPath, float fontSize, const Size& dimensions,
                     TextHAlignment h, TextVAlignment v);
    void layout();

    std::string text_;
    RefPtr<FontFace> face_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_ = Color4B::WHITE;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<Texture2D> texture_;
    size_t lineCount_ = 0;
};

} // namespace engine
