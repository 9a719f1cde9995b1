/*
 * A text field made of a label over up to three backgrounds, with an editing state that gates
 * typed input. A tap leads to openKeyboard; from then until closeKeyboard, insertText and
 * deleteBackward change the text through setText, which applies the length limit and refreshes the
 * label. The textChanged callback is told of typed changes only, not of direct setText calls.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"

namespace engine {

namespace {
// Shared by all boxes and false until the platform code sets it. Clearing it stops new editing but
// does not end editing already begun.
bool gKeyboardAvailable = false;
constexpr float kTextMargin = 8.f;
} // namespace

RefPtr<EditBox> EditBox::create(const Size& size, const std::string& normal, const std::string& pressed,
                                const std::string& disabled) {
    RefPtr<EditBox> box(new EditBox());
    if (!box->initWithSize(size, normal, pressed, disabled)) return nullptr;
    return box;
}

bool EditBox::initWithSize(const Size& size, const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    if (!Widget::init()) return false;
    // Set before the backgrounds are made, because makeBackground reads the content size.
    setContentSize(size);
    normal_ = makeBackground(normal);
    pressed_ = makeBackground(pressed);
    disabled_ = makeBackground(disabled);
    // A 200 by 40 box gets a font size of 20 and a text area of 184 by 40.
    label_ = Label::createWithTTF("", "", size.height * 0.5f, Size(size.width - 2 * kTextMargin, size.height),
                                  TextHAlignment::Left, TextVAlignment::Center);
    if (!label_) return false;
    label_->setPosition(size.width / 2, size.height / 2);
    addChild(label_.get(), 1);
    setTouchEnabled(true);
    updateBackground();
    return true;
}

RefPtr<Scale9Sprite> EditBox::makeBackground(const std::string& picture) {
    if (picture.empty()) return nullptr;
    RefPtr<Scale9Sprite> background = Scale9Sprite::create(picture);
    if (!background) {
        ELOGW("ui", "edit box background %s cannot be loaded", picture.c_str());
        return nullptr;
    }
    background->setPreferredSize(getContentSize());
    background->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(background.get(), -1);
    return background;
}

// Disabled wins over pressed, and editing keeps the pressed picture up after the finger has
// lifted.
void EditBox::updateBackground() {
    Scale9Sprite* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if ((isHighlighted() || editing_) && pressed_)
        shown = pressed_.get();
    for (Scale9Sprite* background : {normal_.get(), pressed_.get(), disabled_.get()})
        if (background) background->setVisible(background == shown);
}

void EditBox::setText(const std::string& text) {
    // With a limit of 5, "abcdefg" is kept as "abcde". Lowering the limit does not trim the
    // present text until the next setText.
    text_ = maxLength_ > 0 && text.size() > maxLength_ ? text.substr(0, maxLength_) : text;
    updateLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    updateLabel();
}

void EditBox::setFontSize(float size) { label_->setFontSize(size); }

void EditBox::setFontColor(const Color4B& color) { label_->setTextColor(color); }

void EditBox::updateLabel() { label_->setString(text_.empty() ? placeHolder_ : text_); }

bool EditBox::isKeyboardAvailable() { return gKeyboardAvailable; }

void EditBox::setKeyboardAvailable(bool available) { gKeyboardAvailable = available; }

bool EditBox::openKeyboard() {
    if (!gKeyboardAvailable || !isEnabled()) return false;
    // Already editing counts as success, but editingDidBegin is not called again.
    if (editing_) return true;
    editing_ = true;
    updateBackground();
    if (callbacks_.editingDidBegin) callbacks_.editingDidBegin(this);
    return true;
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    // Cleared before the callback, so a closeKeyboard call from inside editingDidEnd returns at
    // once.
    editing_ = false;
    updateBackground();
    if (callbacks_.editingDidEnd) callbacks_.editingDidEnd(this);
}

void EditBox::insertText(const std::string& text) {
    if (!editing_ || text.empty()) return;
    // Only a lone newline ends editing; one inside longer text is inserted with it.
    if (text == "\n") {
        closeKeyboard();
        return;
    }
    std::string before = text_;
    setText(text_ + text);
    // At the limit the added text is cut off again and nothing has changed, so the callback stays
    // silent.
    if (text_ != before && callbacks_.textChanged) callbacks_.textChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    setText(text_.substr(0, text_.size() - 1));
    if (callbacks_.textChanged) callbacks_.textChanged(this, text_);
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    bool inside = isHighlighted();
    Widget::onTouchEnded(touch, event);
    if (inside) openKeyboard();
}

} // namespace engine
