/*
 * Draws its text through a child Label and takes that label's size as its own. Changes to the
 * string or font size end in fitToLabel, which keeps the two in step.
 */
#include "engine/ui/Text.h"

#include "engine/render/Label.h"

namespace engine {

RefPtr<Text> Text::create() { return create("", "", 20.f); }

RefPtr<Text> Text::create(const std::string& text, const std::string& fontPath, float fontSize) {
    RefPtr<Text> widget(new Text());
    if (!widget->initWithText(text, fontPath, fontSize)) return nullptr;
    return widget;
}

bool Text::init() { return initWithText("", "", 20.f); }

bool Text::initWithText(const std::string& text, const std::string& fontPath, float fontSize) {
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF(text, fontPath, fontSize);
    // The other methods use label_ without a check, so a widget whose label can't be made is
    // refused here.
    if (!label_) return false;
    // The negative order draws the text behind children added at the default order of 0.
    addChild(label_.get(), -1);
    fitToLabel();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    fitToLabel();
}

float Text::getFontSize() const { return label_->getFontSize(); }

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

void Text::fitToLabel() {
    setContentSize(label_->getContentSize());
    // A label of 80 × 20 is placed at (40, 10), the middle of the widget.
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

} // namespace engine
