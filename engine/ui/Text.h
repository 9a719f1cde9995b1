#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

// A line (or box) of TTF text as a widget; its content size is the text's.
class Text : public Widget {
public:
    static RefPtr<Text> create();
    static RefPtr<Text> create(const std::string& text, const std::string& fontPath, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    Label* getLabel() const { return label_.get(); }

private:
    bool initWithText(const std::string& text, const std::string& fontPath, float fontSize);
    void fitToLabel();

    RefPtr<Label> label_;
};

} // namespace engine
