#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;
class Scale9Sprite;

// A text field on a 9-slice background. A tap opens the platform keyboard where the platform
// has one (isKeyboardAvailable); typed text arrives through insertText and deleteBackward.
// Without a keyboard the box only shows its text.
class EditBox : public Widget {
public:
    struct Callbacks {
        std::function<void(EditBox*)> editingDidBegin;
        std::function<void(EditBox*, const std::string&)> textChanged;
        std::function<void(EditBox*)> editingDidEnd;
    };

    // The pictures are 9-slice backgrounds at `size`; a missing one is left out with a log line.
    static RefPtr<EditBox> create(const Size& size, const std::string& normalPicture,
                                  const std::string& pressedPicture = "", const std::string& disabledPicture = "");

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    // 0: no limit. Counted in bytes, so keep it to plain characters.
    void setMaxLength(size_t length) { maxLength_ = length; }
    void setFontSize(float size);
    void setFontColor(const Color4B& color);
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Whether this platform has a text keyboard the box can open (none on a headless run).
    static bool isKeyboardAvailable();
    static void setKeyboardAvailable(bool available);
    // Starts editing when a keyboard is available; false otherwise.
    bool openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    void insertText(const std::string& text);
    void deleteBackward();

    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    void onPressStateChanged() override { updateBackground(); }
    void onEnabledChanged() override { updateBackground(); }
    // For boxes of a derived kind, made by their own create.
    bool initWithSize(const Size& size, const std::string& normal, const std::string& pressed,
                      const std::string& disabled);

private:
    RefPtr<Scale9Sprite> makeBackground(const std::string& picture);
    void updateBackground();
    void updateLabel();

    RefPtr<Scale9Sprite> normal_, pressed_, disabled_;
    RefPtr<Label> label_;
    std::string text_;
    std::string placeHolder_;
    size_t maxLength_ = 0;
    bool editing_ = false;
    Callbacks callbacks_;
};

} // namespace engine
