/*
 * Shows a drink clipped to the shape of a glass and changes its level while a finger holds the
 * glass. create gives an empty layer; initWithIndex must follow to build the pictures and the
 * touch listener. A touch stores a step through addWater, the scheduled update applies it frame by
 * frame, and lifting the finger or leaving the glass pauses it. waterLevel, in units of the drink
 * picture's height, and waterPercent describe the same level and are written together.
 */
#include "decoration/DrinkUtil.h"

#include <algorithm>
#include <string>

#include "core/AudioHelp.h"
#include "engine/actions/ActionLook.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr const char* kTag = "DrinkUtil";
// asset-ignore: water.png
constexpr const char* kSavedDrink = "water.png";
constexpr float kAlphaThreshold = 0.5f;
// The drink is drawn no lower than a fifth of its height during update, even when the level is
// below that.
constexpr float kMinStretch = 0.2f;
constexpr float kFadeSeconds = 2.f;
constexpr uint8_t kFadedOpacity = 50;

std::string drinkPicture(int index) {
    // asset-series: content/category/drink/drink%d.png 0-3
    return "content/category/drink/drink" + std::to_string(index) + ".png";
}

std::string sodaPicture(int index) {
    // asset-series: content/category/drink/soda/soda%d.png 0-3
    return "content/category/drink/soda/soda" + std::to_string(index) + ".png";
}

// Stood on its bottom centre, half its height below the glass's origin.
void standInGlass(Sprite* sprite) {
    // With the anchor at the foot, setScaleY lowers only the surface and the drink keeps standing
    // on the bottom of the glass.
    sprite->setAnchorPoint(Vec2(0.5f, 0.f));
    sprite->setPosition(0.f, -sprite->getContentSize().height / 2.f);
}
} // namespace

RefPtr<DrinkUtil> DrinkUtil::create() {
    RefPtr<DrinkUtil> glass(new DrinkUtil());
    if (!glass->init()) return nullptr;
    return glass;
}

DrinkUtil::~DrinkUtil() = default;

bool DrinkUtil::init() { return Layer::init(); }

float DrinkUtil::drinkHeight() const { return waterSprite ? waterSprite->getContentSize().height : 0.f; }

bool DrinkUtil::initWithIndex(int glass, int drink) {
    // The glass number does not choose the pictures below; it is kept so that clone can pass it
    // on.
    glassIndex = glass;
    waterIndex = drink;
    glassBackSprite = Sprite::create("content/category/drink/glass0.png");
    glassFrontSprite = Sprite::create("content/category/drink/glass2.png");
    waterSprite = Sprite::create(drinkPicture(drink));
    RefPtr<Sprite> stencil = Sprite::create("content/category/drink/mask.png");
    // The check comes before the first addChild, so a missing picture leaves no half-built glass
    // on the layer.
    if (!glassBackSprite || !glassFrontSprite || !waterSprite || !stencil) {
        ELOGE(kTag, "the glass with drink %d cannot be built", drink);
        return false;
    }
    addChild(glassBackSprite);
    // At 10 the front covers the drink, which is added later at the default order and so lies
    // between back and front.
    addChild(glassFrontSprite, 10);
    standInGlass(waterSprite.get());
    waterClip = ClippingNode::create(stencil.get());
    waterClip->addChild(waterSprite);
    addChild(waterClip);
    waterClip->setAlphaThreshold(kAlphaThreshold);
    setContentSize(glassFrontSprite->getContentSize());
    waterLevel = drinkHeight();
    waterPercent = 100;

    touchListener = EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so other listeners can still receive a touch that holds the
    // glass.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    return true;
}

void DrinkUtil::update(float) {
    const float h = drinkHeight();
    if (h <= 0.f) {
        // No drink picture to measure a level against.
        unscheduleUpdate();
        return;
    }
    // The step counts per frame, whatever time has passed; a negative one drains. With a height of
    // 400, a level of 300 and a step of -2, the level becomes 298, the percentage 74 (74.5 cut
    // off) and the stretch 0.74.
    waterLevel = std::clamp(waterLevel + waterStep, 0.f, h);
    waterPercent = static_cast<int>(waterLevel * 100.f / h);
    ELOGD(kTag, "====percent===%d", waterPercent);
    waterSprite->setScaleY(std::max(waterPercent / 100.f, kMinStretch));
    if (Node* soda = getChildByName(kSodaName)) {
        // Half the height is taken off because the drink's foot lies that far below the origin.
        // For a height of 400 and a level of 300 the soda sits at 150; near the bottom and the top
        // it gets a fixed place instead.
        float y = waterLevel - h / 2.f + 50.f;
        if (waterLevel < 80.f)
            y = 120.f - h / 2.f;
        else if (waterLevel > h - 20.f)
            y = h / 2.f;
        soda->setPosition(waterSprite->getPositionX(), y);
    }
    // A full or empty glass needs no more frames until addWater or resumeAddWater schedules them
    // again.
    if (waterLevel >= h || waterLevel <= 0.f) unscheduleUpdate();
}

void DrinkUtil::setWaterPercent(int percent) {
    if (percent > 100) percent = 100;
    // A negative percentage counts as 0 but also takes the bubbles away; exactly 0 leaves them.
    if (percent < 0) {
        percent = 0;
        if (waterClip)
            if (Node* bubble = waterClip->getChildByName(kBubbleName)) waterClip->removeChild(bubble, true);
    }
    waterPercent = percent;
    // The stretch is a tenth above the level: 0 percent still shows a strip of 0.1, and 100
    // percent gives 1.1. The next update sets it without this addition.
    if (waterSprite) waterSprite->setScaleY(percent / 100.f + 0.1f);
    // The level must follow the percentage, since update goes on from waterLevel.
    waterLevel = drinkHeight() * percent / 100.f;
}

void DrinkUtil::showFinished(bool strawAsDrawn) {
    if (!finishedCupSprite) {
        finishedCupSprite = Sprite::create("content/category/drink/cup2.png");
        if (finishedCupSprite) addChild(finishedCupSprite);
    }
    if (!strawSprite) {
        strawSprite = Sprite::create("content/category/drink/straw.png");
        if (strawSprite) {
            strawSprite->setAnchorPoint(Vec2(0.95f, 0.f));
            strawSprite->setPosition(0.f, 120.f);
            // The direction is set only when the straw is made; a later call with another argument
            // leaves it as it is.
            if (!strawAsDrawn) strawSprite->setScaleX(-1.f);
            addChild(strawSprite);
        }
    }
    // Orders 11 and 12 put the cup and then the straw over the glass front at 10.
    if (finishedCupSprite) finishedCupSprite->setLocalZOrder(11);
    if (strawSprite) strawSprite->setLocalZOrder(12);
    // The name guards against a second set of bubbles when this is called again.
    if (waterClip && !waterClip->getChildByName(kBubbleName)) {
        if (RefPtr<ParticleSystem> bubbles = ParticleSystem::create("particle/soda.plist")) {
            bubbles->setPosition(0.f, -100.f);
            bubbles->setName(kBubbleName);
            waterClip->addChild(bubbles);
        }
    }
    setWaterPercent(100);
}

void DrinkUtil::updateWater(int sodaIndex) {
    if (sodaIndex == waterIndex || !waterClip) return;
    const std::string path = sodaPicture(sodaIndex);
    if (!waterSprite) {
        waterSprite = Sprite::create(path);
        if (!waterSprite) return;
        standInGlass(waterSprite.get());
        waterClip->addChild(waterSprite);
    } else {
        // The old soda stays behind, fading.
        RefPtr<Sprite> old = Sprite::createWithTexture(waterSprite->getTexture(), waterSprite->getTextureRect());
        if (old) {
            old->setAnchorPoint(waterSprite->getAnchorPoint());
            old->setPosition(waterSprite->getPosition());
            old->setScaleX(waterSprite->getScaleX());
            old->setScaleY(waterSprite->getScaleY());
            waterClip->addChild(old);
            // Added later at the same order, the copy lies over the new drink, which shows through
            // as the copy fades to 50 of 255. It remains a child of the clip afterwards.
            old->runAction(FadeTo::create(kFadeSeconds, kFadedOpacity));
        }
        if (!waterSprite->setTexture(path)) ELOGW(kTag, "soda %d cannot be loaded", sodaIndex);
    }
    waterIndex = sodaIndex;
}

void DrinkUtil::addWater(float step) {
    waterStep = step;
    resumeAddWater();
}

void DrinkUtil::pauseAddWater() {
    // waterStep and waterLevel are kept, so resumeAddWater continues where this stopped.
    unscheduleUpdate();
    AudioHelp::getInstance()->stopDrinkEffect();
}

void DrinkUtil::resumeAddWater() {
    AudioHelp::getInstance()->playDrinkEffect();
    scheduleUpdate();
}

bool DrinkUtil::saveWaterImage() {
    if (!waterSprite || !waterClip) return false;
    const Size size = waterSprite->getContentSize();
    RefPtr<RenderTexture> target = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                         RenderTexture::PixelFormat::RGBA8888, 0);
    if (!target) {
        ELOGE(kTag, "no picture of %dx%d for the drink", static_cast<int>(size.width), static_cast<int>(size.height));
        return false;
    }
    target->begin();
    // The children are drawn one by one without their clipping node, so the glass's mask does not
    // cut the picture. The loop runs over a copy of the list.
    for (const RefPtr<Node>& child : std::vector<RefPtr<Node>>(waterClip->getChildren())) {
        const Vec2 place = child->getPosition();
        // The picture's origin is its lower left corner, so a drink anchored at its foot is stood
        // at the middle of the bottom edge, then put back after drawing.
        child->setPosition(size.width / 2.f, 0.f);
        target->visit(child.get());
        child->setPosition(place);
    }
    target->end();
    // Drawing commands still waiting must be carried out before the pixels are read back.
    Renderer::flushCurrent();
    RefPtr<Image> image = target->newImage();
    if (!image) return false;
    const std::string path = FileUtils::getInstance()->getWritablePath() + kSavedDrink;
    if (!image->saveToFile(path, true)) {
        ELOGE(kTag, "the drink could not be saved as %s", path.c_str());
        return false;
    }
    return true;
}

RefPtr<DrinkUtil> DrinkUtil::clone() const {
    // The copy starts full, with neither the straw, the bubbles nor the current level of this
    // glass.
    RefPtr<DrinkUtil> copy = create();
    if (!copy || !copy->initWithIndex(glassIndex, waterIndex)) return nullptr;
    copy->setPosition(getPosition());
    return copy;
}

Rect DrinkUtil::touchArea() const {
    // The corner comes from the back picture's anchor, while the size is that of the front
    // picture, set in initWithIndex.
    const Vec2 a = glassBackSprite ? glassBackSprite->getAnchorPointInPoints() : Vec2();
    Rect area =
        getNodeToParentAffineTransform().apply(Rect(-a.x, -a.y, getContentSize().width, getContentSize().height));
    if (Node* parent = getParent()) area.origin = parent->convertToWorldSpace(area.origin);
    return area;
}

bool DrinkUtil::onTouchBegan(Touch* touch, Event*) {
    if (!canDrink) return false;
    if (!touchArea().containsPoint(touch->getLocation())) {
        ELOGD(kTag, "dont contain");
        return false;
    }
    addWater(kDrinkStep);
    return true;
}

void DrinkUtil::onTouchMoved(Touch* touch, Event*) {
    // Coming back into the glass with the same touch does not resume the drinking; a new touch is
    // needed.
    if (!touchArea().containsPoint(touch->getLocation())) pauseAddWater();
}

void DrinkUtil::onTouchEnded(Touch*, Event*) { pauseAddWater(); }

void DrinkUtil::onTouchCancelled(Touch*, Event*) { pauseAddWater(); }
