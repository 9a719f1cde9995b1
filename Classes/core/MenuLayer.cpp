/*
 * Shows a recipe card over a dimmed screen and ticks the ingredients already added. The ticks live
 * in one static table, filled by addIngredient and cleared by reset, so they outlast any single
 * layer; showMenu reads them when it builds the card. showMenu flies the card in and starts a 5 s
 * timer; that timer, or a tap on a modal card, leads to hideMene, which flies it out and removes
 * the layer. showAddIngredientAnimation stands apart and only animates the node it is given.
 */
#include "core/MenuLayer.h"

#include <string>

#include "core/AudioHelp.h"
#include "core/GameApplication.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
const char* const kTag = "MenuLayer";
const std::string kFolder = "content/make/common/menu/";
using B = KDVisibleRect::BorderType;

// The order is the food number used by showMenu and by the tick table, so moving a name changes
// which card a food gets.
const std::array<std::string, MenuLayer::kFoods>& cardPictures() {
    static const std::array<std::string, MenuLayer::kFoods> names = {
        "menu_hotdog.png", "menu_nachos.png", "menu_pizza.png", "menu_burger.png", "menu_fries.png"};
    return names;
}

bool inTable(int food, int row) { return food >= 0 && food < MenuLayer::kFoods && row >= 0 && row < MenuLayer::kRows; }
} // namespace

std::array<bool, MenuLayer::kFoods * MenuLayer::kRows> MenuLayer::sIngredientVector{};

RefPtr<MenuLayer> MenuLayer::create() {
    RefPtr<MenuLayer> layer(new MenuLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

MenuLayer::~MenuLayer() {
    // The listener's callbacks hold a plain pointer to this layer, so it must not outlive the
    // layer. It is still null if init stopped early.
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

bool MenuLayer::init() {
    if (!Layer::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(0, 0, 0, 160), window.width, window.height).get());

    RefPtr<Sprite> card = Sprite::create(kFolder + "menu_frame.png");
    if (!card) {
        ELOGE(kTag, "card picture %smenu_frame.png is missing: the card shows without its frame", kFolder.c_str());
        // An empty sprite keeps card_ non-null, so the code that moves and fills the card needs no
        // check.
        card = Sprite::create();
    }
    addChild(card.get());
    card_ = card.get();
    KDVisibleRect::setPosition(card_, 10, 10, B::Left, B::Top);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // A touch that is not claimed here passes on to what lies below and brings no onTouchEnded, so
    // a card that isn't modal can't be tapped away.
    listener_->onTouchBegan = [this](Touch*, Event*) { return modal_; };
    listener_->onTouchEnded = [this](Touch*, Event*) {
        if (closable_) hideMene();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);

    runAction(Sequence::create(DelayTime::create(5.f), CallFunc::create([this]() { closable_ = true; })));
    return true;
}

void MenuLayer::showMenu(int food, bool modal) {
    closable_ = modal;
    modal_ = modal;

    const bool known = food >= 0 && food < kFoods;
    if (!known) ELOGE(kTag, "no card for food %d: the card shows empty", food);
    if (known) {
        const std::string path = kFolder + cardPictures()[food];
        if (!foodPicture_) {
            if (RefPtr<Sprite> picture = Sprite::create(path)) {
                card_->addChild(picture.get());
                foodPicture_ = picture.get();
            }
        } else {
            // A repeated call swaps the texture of the existing picture, where adding a sprite
            // would stack one food on another.
            foodPicture_->setTexture(path);
        }
        // The anchor in the card's own coordinates: with the usual anchor of 0.5, 0.5 this is the
        // middle of the card.
        if (foodPicture_) foodPicture_->setPosition(card_->getAnchorPointInPoints());
    }

    setVisible(true);
    KDVisibleRect::setPositionAdapted(card_, 50, 800, B::Left, B::Top);
    card_->setScale(0.1f);
    // The card rests 0.5 s and then flies for 1 s, so it reaches the middle 1.5 s after the call.
    card_->runAction(Sequence::create(DelayTime::create(0.5f),
                                      Spawn::create(MoveTo::create(1.f, visibleSize.toVec2() * 0.5f),
                                                    ScaleTo::create(1.f, 1.0f), RotateBy::create(0.9f, 360.f))));
    runAction(Sequence::create(DelayTime::create(5.f), CallFunc::create([this]() {
                                   // Taps are shut off before the timed hide, so they no longer
                                   // reach hideMene while the card leaves.
                                   closable_ = false;
                                   hideMene();
                               })));

    // An unknown food has no rows in the table; going on would index outside it.
    if (!known) return;
    for (int row = 0; row < kRows; ++row) {
        // Each food owns kRows consecutive entries, so row 1 of food 2 is entry 2 * kRows + 1.
        if (!sIngredientVector[food * kRows + row]) continue;
        RefPtr<Sprite> tick = Sprite::create(kFolder + "tick.png");
        if (!tick) continue;
        card_->addChild(tick.get());
        // Rows run downwards 60 apart: row 0 sits at 580, row 2 at 460.
        tick->setPosition(70, 580 - 60 * row);
        tick->setScale(0.2f);
        tick->setOpacity(0);
        // Fades in from 1.0 to 1.2 s and grows until 1.7 s, so the tick reaches full size just
        // after the card has landed.
        tick->runAction(Sequence::create(DelayTime::create(1.f), FadeIn::create(0.2f),
                                         EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))));
    }
}

// One fly-away per card: a later tap or the timer while it leaves changes nothing, so the card
// is gone 1 s after the hide began.
void MenuLayer::hideMene() {
    if (hiding_) return;
    hiding_ = true;
    card_->runAction(ScaleTo::create(0.5f, 0.2f));
    card_->runAction(Sequence::create(MoveTo::create(1.f, KDVisibleRect::getPosition(50, 200, B::Left, B::Top)),
                                      CallFunc::create([this]() {
                                          // Removal from the parent may drop the last outside
                                          // reference; this one keeps the layer alive until the
                                          // callback returns.
                                          RefPtr<MenuLayer> keep(this);
                                          setVisible(false);
                                          removeFromParentAndCleanup(true);
                                      })));
}

void MenuLayer::addIngredient(int food, int row, bool ticked) {
    // Checks both numbers, because a row that is too large could otherwise land in the next food's
    // entries.
    if (!inTable(food, row)) {
        ELOGW(kTag, "no row %d of food %d on the card: ignored", row, food);
        return;
    }
    sIngredientVector[food * kRows + row] = ticked;
}

void MenuLayer::reset() { sIngredientVector.fill(false); }

void MenuLayer::showAddIngredientAnimation(Node* node) {
    if (!node) return;
    RefPtr<ParticleSystem> sparkle = ParticleSystem::create("particle/bling.plist");
    const Size size = node->getContentSize();
    sparkle->setPosition(size.width / 2, size.height / 2);
    node->addChild(sparkle.get(), 10);
    // The jump has no net offset and the turns of -15, 30, -30 and 15 add up to 0, so the node
    // ends where and how it began: the hops after 1 s, the swing after 1.2 s.
    node->runAction(JumpBy::create(1.f, Vec2(0, 0), 10.f, 3));
    node->runAction(Sequence::create(RotateBy::create(0.2f, -15.f), RotateBy::create(0.4f, 30.f),
                                     RotateBy::create(0.4f, -30.f), RotateBy::create(0.2f, 15.f)));
    AudioHelp::getInstance()->playEffect("magic.mp3");
}
