/*
 * Stamps a brush texture into a canvas, on paint() calls and from the node's own touch listener.
 * Strokes and touch moves go the same way: interpolate() splits the line into world points, and
 * the list form of paint() turns each into node space and draws it in a pass of its own. Nothing
 * is drawn until a brush is set. Touches paint only while drawing_ is on, and the first contact
 * also needs touchBeginEnable_.
 */
#include "v2.0/ScribbleSauce.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;

namespace {
constexpr const char* kTag = "ScribbleSauce";
constexpr int kStrokeSpacing = 3;

// Draws the sprite into the canvas now, then smooths the canvas.
void stamp(RenderTexture* canvas, Sprite* sprite) {
    canvas->begin();
    canvas->visit(sprite);
    canvas->end();
    canvas->getTexture()->setFilter(TextureFilter::Linear);
}
} // namespace

RefPtr<ScribbleSauce> ScribbleSauce::create(const Size& size) {
    RefPtr<ScribbleSauce> node(new ScribbleSauce());
    if (!node->init(size)) return nullptr;
    return node;
}

bool ScribbleSauce::init(const Size& size) {
    if (!Node::init()) return false;
    canvasSize_ = size;
    setContentSize(size);
    canvas_ = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                    RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!canvas_) {
        ELOGE(kTag, "no canvas of %gx%g", size.width, size.height);
        return false;
    }
    // With the canvas centred at half the size, its lower-left corner lies on the node's origin,
    // so node-space points serve as canvas points unchanged.
    canvas_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(canvas_);

    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // touchBegan claims each touch to get its later phases; not swallowing leaves the touch to
    // other listeners as well.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event*) { report(t, touchType::ended); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { report(t, touchType::cancelled); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// A null sprite removes the brush, after which painting does nothing.
void ScribbleSauce::setBrush(Sprite* sprite) { setBrush(sprite ? sprite->getTexture() : nullptr); }

void ScribbleSauce::setBrush(Texture2D* texture) { brush_ = texture; }

void ScribbleSauce::paint(const Vec2& point) {
    if (!canvas_ || !brush_) return;
    RefPtr<Sprite> sprite = Sprite::createWithTexture(brush_);
    sprite->setPosition(convertToNodeSpace(point));
    stamp(canvas_, sprite);
}

void ScribbleSauce::paint(const Vec2& from, const Vec2& to) {
    if (!brush_) return;
    paint(canvas_, interpolate(from, to, kStrokeSpacing), brush_);
}

void ScribbleSauce::paint(RenderTexture* canvas, const std::vector<Vec2>& points, Texture2D* texture) {
    if (!canvas || !texture || points.empty()) return;
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    sprite->setColor(drawColor_);
    sprite->setScale(brushScale_);
    for (const Vec2& point : points) {
        // Points are converted through this node even when another canvas is passed in.
        const Vec2 at = convertToNodeSpace(point);
        ELOGD(kTag, "=lPosition===%f,%f", at.x, at.y);
        sprite->setPosition(at);
        stamp(canvas, sprite);
    }
}

std::vector<Vec2> ScribbleSauce::interpolate(const Vec2& from, const Vec2& to, int spacing) const {
    return ScribbleUtil::getInstance()->interpolate(from, to, spacing);
}

void ScribbleSauce::reset() {
    if (canvas_) canvas_->clear(0.f, 0.f, 0.f, 0.f);
}

void ScribbleSauce::report(Touch* touch, touchType type) {
    if (touchCallback) touchCallback(touch, type);
}

bool ScribbleSauce::touchBegan(Touch* touch, Event*) {
    // The callback runs first, so a setDrawing or setBrush call made in it already counts for this
    // touch.
    report(touch, touchType::began);
    if (touchBeginEnable_ && brush_ && drawing_) paint(canvas_, {touch->getLocation()}, brush_);
    return true;
}

void ScribbleSauce::touchMoved(Touch* touch, Event*) {
    if (!drawing_ || !brush_) return;
    report(touch, touchType::moved);
    // The current location is left out of this stroke; the next move begins with it as its
    // previous location, so joints are not stamped twice. A move of 10 units gives stamps at 0, 3,
    // 6 and 9.
    paint(canvas_, interpolate(touch->getPreviousLocation(), touch->getLocation(), kStrokeSpacing), brush_);
}
