/*
 * Makes the shared buttons and the coin counter on first need, then places, animates, hides and
 * shows them again on request. Each button has a slot, a member pointer that stays null until the
 * first show method needs it; later calls move and reuse the same button. A press runs from the
 * button through _onButtonCallback to buttonCallback, which the owning scene sets and which tells
 * the buttons apart by tag. The more-games button is the exception and handles its own click.
 */
#include "core/GameUILayoutLayer.h"

#include <string>

#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"
#include "framework/QNRMoreGameButton.h"
#include "framework/QNRMoreGameManager.h"

using namespace engine;

namespace {
const char* const kTag = "GameUILayoutLayer";
const std::string kButtonFolder = "content/common/button/";
using B = KDVisibleRect::BorderType;
} // namespace

RefPtr<GameUILayoutLayer> GameUILayoutLayer::create() {
    RefPtr<GameUILayoutLayer> bar(new GameUILayoutLayer());
    if (!bar->init()) return nullptr;
    return bar;
}

bool GameUILayoutLayer::init() { return Node::init(); }

RefPtr<Button> GameUILayoutLayer::_createButton(const std::string& picture) {
    // The one picture serves the normal, pressed and disabled looks, so a disabled button does not
    // look different.
    RefPtr<Button> button = Button::create(picture, picture, picture, Button::TextureType::Local);
    button->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { _onButtonCallback(sender, type); });
    return button;
}

void GameUILayoutLayer::_onButtonCallback(Ref* sender, Widget::TouchEventType type) {
    // Only a finished press counts; the began, moved and cancelled stages are dropped, so a press
    // is reported once.
    if (type != Widget::TouchEventType::Ended) return;
    // The cast gives null for a sender that is no Button, so whoever sets buttonCallback has to
    // accept null.
    if (buttonCallback) buttonCallback(dynamic_cast<Button*>(sender));
}

// Takes the slot by reference, so a new button lands in the caller's member and the next call
// finds it there. The slot is a plain pointer and the bar's child list keeps the button alive: a
// button taken off the bar would need its slot cleared as well.
Button* GameUILayoutLayer::ensure(Button*& slot, const char* picture, int tag) {
    if (!slot) {
        std::string path = picture;
        // A bare name is looked up in the common folder, so "btn_next.png" becomes
        // "content/common/button/btn_next.png"; a name with a slash, like
        // "content/start/btn_start.png", is used as it stands.
        if (path.find('/') == std::string::npos) path = kButtonFolder + path;
        RefPtr<Button> button = _createButton(path);
        addChild(button.get(), 0);
        slot = button.get();
    }
    slot->setTag(tag);
    return slot;
}

// Undoes what hide() and earlier animations left behind. ensure() alone would return a hidden
// button still hidden and disabled, and without stopAllActions each further show call would stack
// another endless animation on the old one.
Button* GameUILayoutLayer::revive(Button*& slot, const char* picture, int tag) {
    Button* button = ensure(slot, picture, tag);
    button->setVisible(true);
    button->setEnabled(true);
    button->stopAllActions();
    button->setRotation(0);
    return button;
}

// One round takes 3 s: half a second up to 1.1, half a second back, 2 s of rest. The scales are
// absolute, so rounds do not add up, but the button must be one whose normal scale is 1.0.
void GameUILayoutLayer::pulse(Button* button) {
    button->runAction(RepeatForever::create(Sequence::create(EaseBounceIn::create(ScaleTo::create(0.5f, 1.1f)),
                                                             ScaleTo::create(0.5f, 1.0f), DelayTime::create(2.f))));
}

// The jump has no offset, so the button lands where it started and does not wander. A round takes
// 8 s: 3 s for the hop and 5 s of rest.
void GameUILayoutLayer::hop(Button* button) {
    button->runAction(RepeatForever::create(
        Sequence::create(EaseBounceIn::create(JumpBy::create(3.f, Vec2(0, 0), 10.f, 1)), DelayTime::create(5.f))));
}

// The endless pulse is started from a callback at the end of the jump, since a sequence would
// never get past an endless action. Stopping the button's actions before then also cancels the
// pulse.
void GameUILayoutLayer::arrive(Button* button) {
    button->runAction(Sequence::create(EaseBackOut::create(JumpBy::create(1.f, Vec2(0, 0), 50.f, 1)),
                                       CallFunc::create([this, button]() { pulse(button); })));
}

// Places the button one visible height above its resting place and lets it fall by that same
// height. With a visible height of 960 and restHeight 600 it is placed at 1560 and moves down 960,
// ending at 600. It takes no presses during the 2 s fall; the callback enables it and starts a 3 s
// pulse round.
void GameUILayoutLayer::drop(Button* button, float restHeight) {
    const float height = visibleSize.height;
    button->setEnabled(false);
    KDVisibleRect::setPositionAdapted(button, 320, height + restHeight, B::Center, B::Center);
    button->runAction(Sequence::create(
        EaseBackOut::create(MoveBy::create(2.f, Vec2(0, -height))), CallFunc::create([button]() {
            button->setEnabled(true);
            button->runAction(RepeatForever::create(Sequence::create(
                EaseBounceIn::create(ScaleTo::create(1.f, 1.1f)), DelayTime::create(1.f), ScaleTo::create(1.f, 1.0f))));
        })));
}

void GameUILayoutLayer::showNormalLayout(bool) {
    KDVisibleRect::setPosition(ensure(home_, "btn_home.png", kTagHome), 10, 30, B::Left, B::Top);
    showQNRMore();
    showMenuUILayout(true);
}

void GameUILayoutLayer::showMenuUILayout(bool) {
    Button* menu = ensure(menu_, "btn_menu.png", kTagMenu);
    KDVisibleRect::setPosition(menu, 10, 100, B::Left, B::Top);
    menu->setScale(0.8f);
}

// Made once and placed once; it opens the more-games page itself, without a tag.
void GameUILayoutLayer::showQNRMore() {
    // A failed creation below leaves moreGames_ null, so a later call tries again.
    if (moreGames_) return;
    RefPtr<QNRMoreGameButton> button = QNRMoreGameButton::create(true);
    if (!button) return;
    button->setClickCall([](QNRMoreGameButton*) {
        QNRMoreGameManager::getInstance()->show(static_cast<MoreGameAnimationType>(2), nullptr);
    });
    button->showButton(this, false);
    KDVisibleRect::setPosition(button.get(), 160, 60, B::Left, B::Top);
    moreGames_ = button.get();
}

// The margins count from the named edges: 10 from the right and 10 from the top, or 110 from the
// bottom when top is false.
void GameUILayoutLayer::showNextLayout(bool bounce, bool top) {
    Button* next = revive(next_, "btn_next.png", kTagNext);
    if (top)
        KDVisibleRect::setPosition(next, 10, 10, B::Right, B::Top);
    else
        KDVisibleRect::setPosition(next, 10, 110, B::Right, B::Bottom);
    if (bounce) pulse(next);
}

// The second place of the next button sits below the photo button of the eat scenes (30 from
// the top), so it is 110 from the top rather than on top of it.
void GameUILayoutLayer::showNextLayout2(bool bounce, bool top) {
    // Uses the same slot as showNextLayout, so calling both moves the one button and never shows
    // two.
    Button* next = revive(next_, "btn_next.png", kTagNext);
    if (top)
        KDVisibleRect::setPosition(next, 10, 110, B::Right, B::Top);
    else
        KDVisibleRect::setPosition(next, 10, 210, B::Right, B::Bottom);
    if (bounce) pulse(next);
}

void GameUILayoutLayer::showBackLayout(bool bounce, bool top) {
    Button* back = revive(back_, "btn_back.png", kTagBack);
    if (top)
        KDVisibleRect::setPosition(back, 10, 10, B::Left, B::Top);
    else
        KDVisibleRect::setPosition(back, 10, 110, B::Left, B::Bottom);
    if (bounce) pulse(back);
}

// Sits 80 further from the top or bottom edge than the next button of showNextLayout (90 against
// 10, 190 against 110), which leaves room for both in one corner.
void GameUILayoutLayer::showResetLayout(bool bounce, bool top) {
    Button* reset = revive(reset_, "btn_reset.png", kTagReset);
    if (top)
        KDVisibleRect::setPosition(reset, 10, 90, B::Right, B::Top);
    else
        KDVisibleRect::setPosition(reset, 10, 190, B::Right, B::Bottom);
    if (bounce) hop(reset);
}

void GameUILayoutLayer::showMakeUILayout(bool bounce) {
    showNextLayout(bounce, true);
    showBackLayout(bounce, false);
}

// Without animation the eat button rests at the right edge, 120 from the top, with the serve
// button of showSaleLayout below it at 260. Animated, both stand at height 750, serve at 220 and
// eat at 420 across, and jump once before they pulse.
void GameUILayoutLayer::showEatLayout(bool animated) {
    Button* eat = revive(eat_, "btn_eat.png", kTagEat);
    if (!animated) {
        KDVisibleRect::setPosition(eat, 10, 120, B::Right, B::Top);
        return;
    }
    KDVisibleRect::setPositionAdapted(eat, 420, 750, B::Center, B::Center);
    arrive(eat);
}

void GameUILayoutLayer::showSaleLayout(bool animated) {
    Button* serve = revive(serve_, "btn_serve.png", kTagServe);
    if (!animated) {
        KDVisibleRect::setPosition(serve, 10, 260, B::Right, B::Top);
        return;
    }
    KDVisibleRect::setPositionAdapted(serve, 220, 750, B::Center, B::Center);
    arrive(serve);
}

void GameUILayoutLayer::showEatAgainLayout(bool, bool dropIn) {
    Button* again = revive(eatAgain_, "btn_eatagain.png", kTagEatAgain);
    if (dropIn)
        drop(again, 600);
    else
        KDVisibleRect::setPositionAdapted(again, 480, 420, B::Center, B::Center);
}

void GameUILayoutLayer::showSaleAgainLayout(bool, bool dropIn) {
    // Carries the same tag as the eat-again button, so the scene gets the same tag from either,
    // and a lookup by that tag cannot tell the two apart.
    Button* again = revive(saleAgain_, "btn_saleagain.png", kTagEatAgain);
    if (dropIn)
        drop(again, 500);
    else
        KDVisibleRect::setPositionAdapted(again, 480, 420, B::Center, B::Center);
}

// Shares the photo and home slots with showServeUILayout: here they stand in opposite corners,
// there both go to the right edge with home above photo. The later call decides the places.
void GameUILayoutLayer::showShareUILayout(bool) {
    KDVisibleRect::setPosition(ensure(photo_, "btn_photo.png", kTagPhoto), 10, 30, B::Right, B::Top);
    KDVisibleRect::setPosition(ensure(home_, "btn_home.png", kTagHome), 10, 30, B::Left, B::Top);
}

void GameUILayoutLayer::showServeUILayout(bool) {
    KDVisibleRect::setPosition(ensure(photo_, "btn_photo.png", kTagPhoto), 10, 90, B::Right, B::Top);
    KDVisibleRect::setPosition(ensure(home_, "btn_home.png", kTagHome), 10, 30, B::Right, B::Top);
}

void GameUILayoutLayer::showHomeUILayout(bool animated) {
    Button* start = ensure(start_, "content/start/btn_start.png", kTagStart);
    Button* rate = ensure(rate_, "content/start/btn_rate.png", kTagRate);
    Button* privacy = ensure(privacy_, "content/start/btn_pp.png", kTagPrivacy);
    KDVisibleRect::setPositionAdapted(start, 320, 400, B::Center, B::Center);
    if (!animated) {
        // Rate takes the left corner in this form, so privacy goes to the free right one.
        KDVisibleRect::setPosition(rate, 15, 15, B::Left, B::Top);
        KDVisibleRect::setPosition(privacy, 15, 15, B::Right, B::Top);
        return;
    }
    KDVisibleRect::setPosition(rate, 15, 15, B::Right, B::Top);
    KDVisibleRect::setPosition(privacy, 5, 5, B::Left, B::Top);

    // Start and rate take no presses until the callback at the end of their own animation enables
    // them.
    start->setEnabled(false);
    rate->setEnabled(false);
    // The fades only raise the opacity, so the buttons have to begin at 0.
    for (Button* b : {start, rate, privacy})
        b->setOpacity(0);
    // Half a second of waiting and half a second of fading: rate is ready after 1 s.
    _showHomeButtonAnimation(rate, 0.5f, 0.5f);
    _showHomeButtonAnimation(privacy, 0.5f, 0.5f);
    start->setScale(0.01f);
    // The spawn lasts as long as its longest part, 1 s, so start can be pressed after 1.5 s. The
    // 720 degrees are two full turns, which leave it upright; then it makes a double hop after
    // every 3 s of rest.
    start->runAction(
        Sequence::create(DelayTime::create(0.5f),
                         Spawn::create(FadeIn::create(0.6f), RotateBy::create(1.f, 720.f), ScaleTo::create(1.f, 1.0f)),
                         CallFunc::create([start]() {
                             start->setEnabled(true);
                             start->runAction(RepeatForever::create(
                                 Sequence::create(DelayTime::create(3.f), JumpBy::create(0.5f, Vec2(0, 0), 10.f, 2))));
                         })));
}

void GameUILayoutLayer::_showHomeButtonAnimation(Button* button, float fadeDuration, float delay) {
    button->runAction(Sequence::create(DelayTime::create(delay), EaseBounceOut::create(FadeIn::create(fadeDuration)),
                                       CallFunc::create([button]() { button->setEnabled(true); })));
}

void GameUILayoutLayer::showCointLayout(bool) {
    if (!coinFrame_) {
        RefPtr<Sprite> frame = Sprite::create("content/common/heart_frame.png");
        if (!frame) {
            ELOGE(kTag, "coin frame picture is missing: the coins show without it");
            // An empty sprite stands in for the picture, because the label below needs a parent
            // and the placing at the end needs a node.
            frame = Sprite::create();
        }
        addChild(frame.get());
        coinFrame_ = frame.get();
    }
    if (!coinLabel_) {
        RefPtr<Label> label = Label::createWithTTF("", "fonts/Chewy.ttf", 30, Size(160, 50), TextHAlignment::Center,
                                                   TextVAlignment::Center);
        // As a child of the frame the label moves, scales and hides with it.
        coinFrame_->addChild(label.get());
        label->setPosition(125, 50);
        label->setTextColor(Color4B(250, 94, 123, 255));
        coinLabel_ = label.get();
    }
    coinCount = static_cast<int>(GameDataManager::getInstance()->getCoint());
    updateCoint();
    coinFrame_->setVisible(true);
    coinLabel_->setVisible(true);
    coinFrame_->setTag(kTagCoinFrame);
    coinLabel_->setTag(kTagCoinLabel);
    KDVisibleRect::setPosition(coinFrame_, 10, 15, B::Left, B::Top);
}

void GameUILayoutLayer::showDecorateUILayout(bool) {}

void GameUILayoutLayer::updateCoint() {
    // The cast drops the fraction: 12.7 coins show as 12. The count is read from the store each
    // time, so coins must be saved before this is called.
    coinCount = static_cast<int>(GameDataManager::getInstance()->getCoint());
    if (coinLabel_) coinLabel_->setString(std::to_string(coinCount));
    // Both checks let a scene update the count before the coin layout has been shown. The scales
    // are absolute, so repeated calls still settle at 1.0.
    if (coinFrame_)
        coinFrame_->runAction(
            Sequence::create(ScaleTo::create(0.5f, 1.2f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))));
}

// Looks among the bar's direct children only and gives null for a button not yet made. The coin
// frame can be found this way, but the coin label cannot, being a child of the frame.
Node* GameUILayoutLayer::getButton(int tag) const { return getChildByTag(tag); }

// Null is accepted because a slot stays empty until its button is first shown. The node remains a
// child of the bar, so its slot stays valid and revive() can bring the button back.
void GameUILayoutLayer::hide(Node* node) {
    if (!node) return;
    node->setVisible(false);
    if (auto* widget = dynamic_cast<Widget*>(node)) widget->setEnabled(false);
}

void GameUILayoutLayer::hideButton(int tag) { hide(getChildByTag(tag)); }
void GameUILayoutLayer::hideNext() { hide(next_); }
void GameUILayoutLayer::hideReset() { hide(reset_); }
void GameUILayoutLayer::hideBack() { hide(back_); }

// True from the moment the button is shown, even while it is still dropping in and takes no
// presses.
bool GameUILayoutLayer::eatAgainIsShow() const { return eatAgain_ && eatAgain_->isVisible(); }
