/*
 * A sprite button for the more-games page, either small (one picture) or normal (a button picture
 * with a clipped icon that changes over time). It starts hidden: init registers it as the
 * manager's delegate, asks for a refresh, hooks up touches and queues initButton for the next
 * frame. initButton does nothing until the pictures are ready, and downloadImagesFinished queues
 * it again. Once the pictures are set, showButton plays the entrance a single time. A tap that
 * ends on the button calls clickCall. The owner must place a normal button, because at (0, 0) it
 * stays hidden.
 */
#include "Classes/framework/QNRMoreGameButton.h"

#include <cstdio>
#include <optional>
#include <string>

#include "Classes/framework/QNRInternalLibManager.h"
#include "Classes/framework/QNRMoreGameIcons.h"
#include "Classes/framework/QNRMoreGameManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

const char* const kTag = "QNRMoreGameButton";
const char* const kMask = "moregames/moregame_mask.png";
const char* const kChangeIconKey = "changeIcon";

// The size of the picture at the path, when it can be loaded and has one.
std::optional<Size> pictureSize(const std::string& path) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        ELOGE(kTag, "more-games picture %s is missing or empty: the button stays as it is", path.c_str());
        return std::nullopt;
    }
    // Pixels decide whether the picture counts as empty, but the content size is returned, since
    // that is what the scaling helpers are given.
    return texture->getContentSize();
}

} // namespace

RefPtr<QNRMoreGameButton> QNRMoreGameButton::create(bool smallStyle) {
    RefPtr<QNRMoreGameButton> button(new QNRMoreGameButton(smallStyle));
    if (!button->init()) return nullptr;
    return button;
}

// The timer and the listener's lambdas hold a plain this, so both have to go before the object
// does.
QNRMoreGameButton::~QNRMoreGameButton() {
    unscheduleAllCallbacks();
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

bool QNRMoreGameButton::init() {
    if (!Sprite::init()) return false;
    setVisible(false);
    // The defaults are set before initButton is queued. An owner that calls the size setters right
    // after create still gets its sizes used, as initButton runs a frame later.
    smallButtonSize = QNRMoreGameIcons::kSmallButtonSize;
    buttonSize = QNRMoreGameIcons::kButtonSize;
    iconSize = QNRMoreGameIcons::kIconSize;
    updateButtonInfo();
    // Only the normal style has an icon to change. The timer fires every 7 seconds from the start,
    // and changeIcon ignores it until initButton has made the icon.
    if (!smallStyle)
        schedule([this](float dt) { changeIcon(dt); }, 7.f, Scheduler::kRepeatForever, 0.f, kChangeIconKey);
    return true;
}

void QNRMoreGameButton::updateButtonInfo() {
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    // Set before refresh, so that a download reported during that call already finds this button.
    // There is one delegate slot: the button updated last receives the news.
    manager->delegate = this;
    manager->refresh();
    // Made once, so that calling this method again does not register a second listener and report
    // each tap twice.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        // A touch taken away ends without a tap, but the grey must not stay.
        listener_->onTouchCancelled = [this](Touch*, Event*) { tint(Color3B::WHITE); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    }
    // Next frame: by then the owner has placed the button.
    runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([this] { initButton(); })));
}

// May run several times, once for each queued request. Later runs exchange the textures, while the
// icon nodes and the entrance are made only once.
void QNRMoreGameButton::initButton() {
    const QNRMoreGameIcons::Pictures pictures = QNRMoreGameIcons::fetch(smallStyle);
    if (!pictures.ready(smallStyle)) return;

    if (smallStyle) {
        const std::optional<Size> size = pictureSize(pictures.smallButton);
        if (!size) return;
        const std::optional<Vec2> scale = QNRMoreGameIcons::scaleIntoBox(smallButtonSize, *size);
        if (!scale || !setTexture(pictures.smallButton)) return;
        setScale(scale->x, scale->y);
        showButton();
        return;
    }

    // Both pictures are checked before either is used, so a bad one leaves the button as it was.
    const std::optional<Size> size = pictureSize(pictures.button);
    const std::optional<Size> iconPictureSize = pictureSize(pictures.firstIcon);
    if (!size || !iconPictureSize) return;
    const std::optional<Vec2> scale = QNRMoreGameIcons::scaleIntoBox(buttonSize, *size);
    if (!scale || !setTexture(pictures.button)) return;
    setScale(scale->x, scale->y);

    const std::string& iconPath = pictures.firstIcon;
    if (!iconSprite) {
        RefPtr<Sprite> icon = Sprite::create(iconPath);
        if (!icon) return;
        RefPtr<Sprite> mask = Sprite::create(kMask);
        if (!mask) ELOGE(kTag, "Can not find %s", kMask);
        RefPtr<ClippingNode> clipper = ClippingNode::create(mask.get());
        clipper->setInverted(false);
        clipper->setAlphaThreshold(0.f);
        clipper->addChild(icon.get());
        // Centred across the button picture; the width is read after setTexture, so it is that of
        // the new picture.
        clipper->setPosition(getContentSize().width / 2, 176);
        addChild(clipper.get());
        // Set only after the clipper is in the tree: a non-null iconSprite tells later runs,
        // showButton and changeIcon that the icon is in place.
        iconSprite = icon.get();
        iconClipper = clipper.get();
    } else {
        iconSprite->setTexture(iconPath);
    }
    showButton();
}

// Plays the entrance for the current style. The shown flag is set only after every check has
// passed, so an attempt that came too early is repeated by the next initButton. A width of 0 means
// that no picture has been set.
void QNRMoreGameButton::showButton() {
    const float width = getContentSize().width;
    if (smallStyle) {
        if (smallShown || width <= 0.f) return;
        // Worked out again because the scale set by initButton is overwritten with 0 below; this
        // value is where ScaleTo ends.
        const std::optional<Vec2> scale = QNRMoreGameIcons::scaleIntoBox(smallButtonSize, getContentSize());
        if (!scale) return;
        smallShown = true;
        setScale(0.f);
        setRotation(-180.f);
        setVisible(true);
        runAction(Sequence::create(RotateTo::create(0.3f, 0.f), ScaleTo::create(0.3f, scale->x, scale->y)));
        return;
    }
    // The position (0, 0) is taken to mean that the owner has not placed the button yet.
    buttonPosition = getPosition();
    // Without its pictures the normal button has nothing to show.
    if (normalShown || buttonPosition == Vec2(0, 0) || !iconSprite || width <= 0.f) return;
    const std::optional<float> iconScale = QNRMoreGameIcons::scaleToWidth(iconSize.width, iconSprite->getContentSize());
    if (!iconScale) return;
    normalShown = true;
    iconSprite->setScale(0.f);
    setVisible(true);
    // The sequence runs on the button, and TargetedAction turns its second step onto the icon,
    // which grows from 0 to its scale in 0.2 seconds.
    runAction(Sequence::create(
        MoveTo::create(0.f, buttonPosition),
        TargetedAction::create(iconSprite, EaseBackInOut::create(ScaleTo::create(0.2f, *iconScale)).get())));
}

// Places the button's middle from the right and bottom edges: with a parent 960 wide, a margin of
// 18 and a box 100 wide, x is 960 - 18 - 50 = 892. It uses the box, not the picture, so it works
// before any picture is loaded. A button that already has a parent is only moved.
void QNRMoreGameButton::showButton(Node* parent, bool largeMargin) {
    if (!parent) return;
    const Size margin = getMarginSize(largeMargin);
    setPosition(parent->getContentSize().width - margin.width - buttonSize.width / 2,
                margin.height + buttonSize.height / 2);
    if (!getParent()) parent->addChild(this, 9999);
}

// Only stored; the box takes effect when the picture is next scaled in initButton or showButton.
void QNRMoreGameButton::setSmallButtonSize(const Size& size) {
    smallButtonSize = QNRMoreGameIcons::boxOrDefault(size, QNRMoreGameIcons::kSmallButtonSize);
}

void QNRMoreGameButton::setButtonSize(const Size& size) {
    buttonSize = QNRMoreGameIcons::boxOrDefault(size, QNRMoreGameIcons::kButtonSize);
}

// Also read at each changeIcon, so a new size shows at the next change of icon.
void QNRMoreGameButton::setIconSize(const Size& size) {
    iconSize = QNRMoreGameIcons::boxOrDefault(size, QNRMoreGameIcons::kIconSize);
}

Size QNRMoreGameButton::getMarginSize(bool largeMargin) {
    float margin = 10.f;
    QNRInternalLibManager* lib = QNRInternalLibManager::getInstance();
    if (largeMargin) margin = lib->isTablet() ? 100.f : (isLandscape() ? 92.f : 60.f);
    const float density = lib->densityScale();
    GLView* view = Director::getInstance()->getOpenGLView();
    const float frameHeight = view ? view->getFrameSize().height : 0.f;
    // No density (no host) or no frame: no margin rather than a division by zero.
    if (!(density > 0.f) || !(frameHeight > 0.f)) return Size(18.f, 0.f);
    // Turns a margin in density-independent units into design units. A frame 1080 pixels high at
    // density 3 is 360 units high, so with a design height of 640 a margin of 10 becomes 640 * 10
    // / 360, about 17.8.
    return Size(18.f, view->getDesignResolutionSize().height * margin / (frameHeight / density));
}

// A square frame, or no view at all, counts as portrait.
bool QNRMoreGameButton::isLandscape() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const Size frame = view->getFrameSize();
    return frame.width > frame.height;
}

bool QNRMoreGameButton::onTouchBegan(Touch* touch, Event*) {
    Node* parent = getParent();
    // A hidden button, or one without a picture, takes no touch.
    if (!parent || !isVisible() || getContentSize().width <= 0.f || getContentSize().height <= 0.f) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted to that space.
    // Returning true claims the touch and brings the matching end or cancel call.
    if (!getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()))) return false;
    tint(Color3B::GRAY);
    return true;
}

void QNRMoreGameButton::onTouchEnded(Touch* touch, Event*) {
    // clickCall may remove the button and drop its last reference; this one keeps it alive for the
    // tint at the end.
    RefPtr<QNRMoreGameButton> self(this);
    if (QNRMoreGameIcons::fetch(smallStyle).ready(smallStyle)) {
        Node* parent = getParent();
        // The finger must also be lifted over the button: sliding off before release cancels the
        // tap.
        if (parent && getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation())) && clickCall)
            clickCall(this);
    }
    tint(Color3B::WHITE);
}

void QNRMoreGameButton::tint(const Color3B& color) {
    setColor(color);
    if (iconSprite) iconSprite->setColor(color);
}

// Everything that can fail is tried before the scale is touched, so a missing or empty picture
// leaves the present icon showing. The scale is worked out for each picture, as their widths may
// differ.
void QNRMoreGameButton::changeIcon(float) {
    if (!iconSprite) return;
    const std::string path = QNRMoreGameIcons::nextIcon();
    if (path.empty()) return;
    const std::optional<Size> size = pictureSize(path);
    if (!size) return;
    const std::optional<float> scale = QNRMoreGameIcons::scaleToWidth(iconSize.width, *size);
    if (!scale || !iconSprite->setTexture(path)) return;
    iconSprite->setScale(*scale);
    iconSprite->setVisible(true);
    iconSprite->setOpacity(255);
}

void QNRMoreGameButton::downloadImagesFinished() {
    std::printf("downloadImagesFinished\n");
    // Pushes the line out at once even when stdout is buffered.
    std::fflush(stdout);
    // The pictures are set up from an action on a later frame and not inside the manager's
    // notification.
    runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([this] { initButton(); })));
}

void QNRMoreGameButton::repeatFunc(float) {}

void QNRMoreGameButton::showParticleEffect(float) {}
