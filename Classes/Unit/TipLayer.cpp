/*
 * Builds a dimmed message layer and runs its timed exit. create() calls init(), which registers
 * the touch listener and adds a translucent black cover, a frame picture and a label parented to
 * the frame, so the text travels with it. showTip() then sets the words, places the frame and runs
 * one sequence on it that ends by removing the whole layer. frame and label are plain pointers;
 * the node tree keeps both alive.
 */
#include "Unit/TipLayer.h"

#include "core/GameApplication.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
constexpr const char* kTag = "TipLayer";
constexpr const char* kFramePicture = "content/common/frame.png";
constexpr const char* kFont = "fonts/Chewy.ttf";
} // namespace

RefPtr<TipLayer> TipLayer::create() {
    RefPtr<TipLayer> layer(new TipLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool TipLayer::init() {
    if (!Layer::init()) return false;

    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    addChild(LayerColor::create(Color4B(0, 0, 0, 150)).get());

    RefPtr<Sprite> picture = Sprite::create(kFramePicture);
    if (!picture) {
        ELOGW(kTag, "frame picture %s is missing; the text shows without it", kFramePicture);
        // An empty sprite still serves as the label's parent and as the node that runs the actions
        // of showTip().
        picture = Sprite::create();
    }
    picture->setAnchorPoint(Vec2(0.f, 0.5f));
    KDVisibleRect::setPositionAdapted(picture.get(), 480 - visibleSize.width, 200, KDVisibleRect::Center,
                                      KDVisibleRect::Center);
    addChild(picture.get());
    frame = picture.get();

    RefPtr<Label> text =
        Label::createWithTTF("", kFont, 30, Size(335, 175), TextHAlignment::Center, TextVAlignment::Center);
    if (!text) return false;
    text->setDimensions(335, 175);
    text->setTextColor(Color4B(230, 56, 154, 255));
    text->setPosition(480, 155);
    frame->addChild(text.get());
    label = text.get();
    return true;
}

bool TipLayer::onTouchBegan(Touch*, Event*) { return true; }

void TipLayer::showTip(const std::string& text, bool slide) {
    label->setString(text);
    // Removal can drop the last reference to the layer, so keep holds it until the callback has
    // returned.
    auto removeLayer = CallFunc::create([this] {
        RefPtr<TipLayer> keep(this);
        removeFromParent();
    });
    if (slide) {
        // Starts one visible width to the left of x = 110, and the MoveBy below brings it back by
        // the same width: at 640 from -530 to 110.
        KDVisibleRect::setPositionAdapted(frame, 110 - visibleSize.width, 320, KDVisibleRect::Center,
                                          KDVisibleRect::Center);
        RefPtr<FiniteTimeAction> slideIn = EaseBackOut::create(MoveBy::create(3.f, Vec2(visibleSize.width, 0)).get());
        frame->runAction(Sequence::create(DelayTime::create(0.5f), slideIn, DelayTime::create(1.f), removeLayer).get());
    } else {
        KDVisibleRect::setPositionAdapted(frame, 110, 320, KDVisibleRect::Center, KDVisibleRect::Center);
        frame->runAction(Sequence::create(DelayTime::create(0.5f), DelayTime::create(3.f), removeLayer).get());
    }
}
