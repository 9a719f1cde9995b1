#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
} // namespace engine

// The modal popup: a dimmed screen with a stretched panel, a text and one or two buttons. It
// swallows every touch that is not for its buttons; a button shrinks the panel, runs its
// callable with the user pointer and removes the dialog.
class Dialog : public engine::LayerColor {
public:
    using Callback = std::function<void(void* userData)>;

    // Any button count other than 1 gives two buttons.
    static engine::RefPtr<Dialog> create(const engine::Size& size, void* userData, int buttonCount);
    ~Dialog() override;

    // Run when the no button closes the dialog, after its sound.
    Callback negativeCallback;
    // Run when the ok or yes button closes the dialog.
    Callback positiveCallback;

    virtual void setContentText(const char* text);
    virtual void setPositiveBtnText(const char* text);
    virtual void setNegativeBtnText(const char* text);
    // Two new buttons from pictures under "dialog/", whatever the button count.
    virtual void setSelectBtn(const char* positivePicture, const char* negativePicture);
    virtual void setTitleText(const char* text);

    bool init() override;
    // Opened while a finger is down, the dialog takes that touch from everything below it, so
    // lifting the finger presses nothing under the question.
    void onEnter() override;

    void refreshPosition();
    void onClick(engine::Ref* sender);
    void dismiss();
    void onBack();
    void _onUIButtonCallback(engine::Ref* sender, engine::Widget::TouchEventType type);

    static constexpr int kPositiveMarker = 99;
    static constexpr int kNegativeMarker = 1;

protected:
    Dialog(const engine::Size& size, void* userData, int buttonCount)
        : size_(size), buttonCount_(buttonCount), userData_(userData) {}

    // Selects the editor-layout form; a subclass sets it before the build.
    bool layoutSource_ = false;

private:
    bool buildFromCode();
    bool buildFromLayout();
    void listenToEveryTouch();
    engine::RefPtr<engine::MenuItemSprite> makeButton(const char* picture, int marker, engine::Label** label);

    engine::Node* panel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Label* contentLabel_ = nullptr;
    engine::Label* positiveLabel_ = nullptr;
    engine::Label* negativeLabel_ = nullptr;
    engine::Size size_;
    int buttonCount_ = 2;
    void* userData_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::Node* layoutRoot_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
