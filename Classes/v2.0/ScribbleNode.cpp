/*
 * Passes brush, target and stroke calls on to one Scribble, which draws into the node's canvas,
 * and keeps the target sprites loaded by path. There are two ways into the canvas: stamps and
 * strokes go through the Scribble at once, while whole sprites wait in a queue for a one-shot
 * callback. A sprite queued before a stroke in the same frame is therefore drawn after it. Strokes
 * show nothing until both a brush and a target are set.
 */
#include "v2.0/ScribbleNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr const char* kTag = "ScribbleNode";
constexpr const char* kPendingKey = "ScribbleNode.pending";

// The picture scaled, drawn into a render texture and copied upright, so the brush is not
// mirrored the way a render texture's own bottom-up texture would show it.
RefPtr<Texture2D> scaledBrush(Texture2D* picture, float scale) {
    const Size size = picture->getContentSize();
    // The sides are cut to whole pixels, while the sprite below is placed with the uncut size: 51
    // units at scale 0.5 give 25.5, so the texture is 25 wide and the sprite is centred at 12.75.
    const int w = static_cast<int>(size.width * scale), h = static_cast<int>(size.height * scale);
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
    sprite->setScale(scale);
    sprite->setPosition(size.width * scale / 2.f, size.height * scale / 2.f);
    target->begin();
    target->visit(sprite);
    target->end();
    RefPtr<Image> image = target->newImage();
    if (!image) return nullptr;
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    if (texture) texture->setFilter(TextureFilter::Nearest);
    return texture;
}

} // namespace

ScribbleNode::ScribbleNode() {
    scribble_ = std::make_unique<Scribble>(Sprite::create());
    scribble_->setBrushShader();
    scribble_->setBrushType(0);
    scribble_->setTargetSolid(true, 1.f);
}

ScribbleNode::~ScribbleNode() = default;

RefPtr<ScribbleNode> ScribbleNode::create(const Size& size) {
    // The RefPtr holds the node before init runs, so a node whose init fails is freed on return.
    RefPtr<ScribbleNode> node(new ScribbleNode());
    if (!node->init(size)) return nullptr;
    return node;
}

bool ScribbleNode::init(const Size& size) {
    if (!Node::init()) return false;
    canvasSize_ = size;
    canvas_ = MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!canvas_) {
        ELOGE(kTag, "no canvas of %gx%g", size.width, size.height);
        return false;
    }
    addChild(canvas_);
    setContentSize(size);
    return true;
}

bool ScribbleNode::useBrush(const std::string& picture, Scribble::BrushType type, float scale) {
    ELOGW(kTag, "Warning: Dot use this function frequently");
    if (picture.empty()) return false;
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(picture);
    // A scale within 0.001 of 1 uses the cached texture as it is and spares the extra drawing and
    // copy.
    if (texture && std::abs(scale - 1.f) > 0.001f) texture = scaledBrush(texture, scale);
    if (!texture) {
        // The old brush stays rather than a brush without a picture.
        ELOGE(kTag, "Assert failed: %s", "brush is null");
        return false;
    }
    scribble_->setBrush(texture);
    scribble_->setBrushType(type);
    return true;
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
    scribble_->setBrushType(type);
    return true;
}

bool ScribbleNode::addTarget(const std::string& picture, const Vec2& position) {
    // A known path keeps its sprite and its position; the position passed here counts only on the
    // first load.
    if (targets_.count(picture)) return true;
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite) {
        ELOGW(kTag, "target picture %s is missing", picture.c_str());
        return false;
    }
    sprite->setPosition(position);
    targets_.emplace(picture, sprite);
    return true;
}

bool ScribbleNode::addTarget(const std::string& picture) {
    return addTarget(picture, Vec2{canvasSize_.width / 2.f, canvasSize_.height / 2.f});
}

bool ScribbleNode::useTarget(const std::string& picture, const Vec2& position) {
    if (!addTarget(picture, position)) return false;
    Sprite* target = targets_[picture];
    // addTarget leaves a known sprite where it was, so the new position has to be set here.
    target->setPosition(position);
    scribble_->setTarget(target);
    return true;
}

// Without a position, a new target goes to the canvas centre and a known one stays where it was
// last put.
bool ScribbleNode::useTarget(const std::string& picture) {
    if (!addTarget(picture)) return false;
    scribble_->setTarget(targets_[picture]);
    return true;
}

bool ScribbleNode::useTarget(Sprite* target, const Vec2& position) {
    if (!target) return false;
    target->setPosition(position);
    scribble_->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(Sprite* target) {
    if (!target) return false;
    scribble_->setTarget(target);
    return true;
}

bool ScribbleNode::resetCanvas() {
    // Opacity and tint belong to the sprite that shows the canvas, not to its pixels, so clear()
    // alone would leave a faded canvas faded.
    canvas_->getSprite()->setOpacity(255);
    canvas_->getSprite()->setColor(Color3B::WHITE);
    canvas_->clear(0.f, 0.f, 0.f, 0.f);
    return true;
}

bool ScribbleNode::setBrushSolid(bool solid, float rate) {
    scribble_->setTargetSolid(solid, rate);
    return true;
}

void ScribbleNode::setBrushAlphaTestValue(float value) { scribble_->setBrushAlphaTestValue(value); }

void ScribbleNode::setAntiAliasingBrush(bool on) { scribble_->setAntiAliasingBrush(on); }

void ScribbleNode::antiAliasing() { scribble_->antiAliasing(canvas_); }

void ScribbleNode::disAntiAliasing() { scribble_->disAntiAliasing(canvas_); }

void ScribbleNode::paint(Sprite* sprite) {
    if (!sprite) return;
    // The queue holds a reference, so the caller may let go of the sprite, but it is drawn as it
    // stands when the callback runs. The key keeps it to one callback: of three calls in a frame,
    // the first schedules and the others only append.
    pending_.push_back(sprite);
    if (!isScheduled(kPendingKey)) scheduleOnce([this](float) { drawPending(); }, 0.f, kPendingKey);
}

void ScribbleNode::paint(const std::string& picture) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite) {
        ELOGW(kTag, "picture %s is missing; nothing painted", picture.c_str());
        return;
    }
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(0.f, 0.f);
    paint(sprite.get());
}

void ScribbleNode::drawPending() {
    std::vector<RefPtr<Sprite>> sprites;
    // Emptying pending_ before drawing keeps the loop on a list that paint() cannot change, and
    // the references are dropped when this returns.
    sprites.swap(pending_);
    canvas_->begin();
    for (const RefPtr<Sprite>& sprite : sprites)
        canvas_->visit(sprite);
    canvas_->end();
}

void ScribbleNode::paint(const Vec2& point) { scribble_->paint(nullptr, canvas_, point); }

void ScribbleNode::paint(const Vec2& from, const Vec2& to) { scribble_->paint(nullptr, canvas_, from, to); }

void ScribbleNode::paint(const std::vector<Vec2>& points) { scribble_->paint(nullptr, canvas_, points); }
