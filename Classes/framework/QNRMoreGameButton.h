#pragma once

#include <functional>

#include "Classes/framework/QNRMoreGameDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"

namespace engine {
class ClippingNode;
class Event;
class Node;
class Touch;
} // namespace engine

// The more-games button: the host's downloaded pictures, shown once they are known. The normal
// style is a button picture with a masked app icon that changes every 7 s; the small style is
// the small button picture alone. A tap goes to the owner's click call.
class QNRMoreGameButton : public engine::Sprite, public QNRMoreGameDelegate {
public:
    using ClickCall = std::function<void(QNRMoreGameButton*)>;

    // Null when the creation hook fails.
    static engine::RefPtr<QNRMoreGameButton> create(bool smallStyle);
    ~QNRMoreGameButton() override;

    // The creation hook: hidden, boxes at their defaults, host asked for its pictures.
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void downloadImagesFinished() override;

    void setClickCall(ClickCall call) { clickCall = std::move(call); }
    // At the parent's lower right, added to it (z 9999) when the button has no parent yet.
    void showButton(engine::Node* parent, bool largeMargin);

    // A zero size restores the default.
    void setSmallButtonSize(const engine::Size& size);
    void setButtonSize(const engine::Size& size);
    void setIconSize(const engine::Size& size);
    engine::Size getButtonSize() const { return buttonSize; }
    engine::Size getSmallButtonSize() const { return smallButtonSize; }

    // Width 18; height the margin in density-independent pixels, in design units.
    engine::Size getMarginSize(bool largeMargin);
    bool isLandscape();

    void updateButtonInfo();
    void initButton();
    // The appearing animation, once per style.
    void showButton();
    void changeIcon(float seconds);
    void repeatFunc(float seconds);
    void showParticleEffect(float seconds);

    engine::Sprite* getIconSprite() const { return iconSprite; }
    bool isSmallStyle() const { return smallStyle; }

protected:
    explicit QNRMoreGameButton(bool smallStyle) : smallStyle(smallStyle) {}

private:
    void tint(const engine::Color3B& color);

    bool smallStyle;
    ClickCall clickCall;
    engine::Sprite* iconSprite = nullptr;
    engine::ClippingNode* iconClipper = nullptr;
    engine::Vec2 buttonPosition;
    bool normalShown = false;
    bool smallShown = false;
    engine::Size smallButtonSize;
    engine::Size buttonSize;
    engine::Size iconSize;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
