/*
 * Bites food away by stamping one shared shape sprite, with an erasing blend, into render textures
 * that hang under this layer as children. Each call of doEat goes through bite for the outer
 * picture, then again at a smaller scale for the inner one, so both holes come from the same
 * touch. Only the outer picture feeds the bite count and the eaten share. On leaving the scene and
 * on destruction the layer reports itself to DecorateManager.
 */
#include "decoration/MakeEatLayer.h"

#include "decoration/DecorateManager.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
constexpr const char* kTag = "MakeEatLayer";

Size pictureSize(RenderTexture* target) { return target->getSprite()->getContentSize(); }
} // namespace

RefPtr<MakeEatLayer> MakeEatLayer::create() {
    RefPtr<MakeEatLayer> layer(new MakeEatLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

MakeEatLayer::MakeEatLayer() {
    eatShapeSprite = Sprite::create(kShapePicture);
    if (!eatShapeSprite) ELOGE(kTag, "bite shape %s is missing: bites erase nothing", kShapePicture);
}

MakeEatLayer::~MakeEatLayer() {
    // The tracker keeps no count on its eat layers; it must not bite this one once it is gone.
    DecorateManager::getInstance()->forgetEatLayer(this);
}

void MakeEatLayer::onEnter() { Layer::onEnter(); }

bool MakeEatLayer::init() {
    if (!Layer::init()) return false;
    eatPercent = 0;
    eatCount = 0;
    return true;
}

void MakeEatLayer::onExit() {
    Layer::onExit();
    DecorateManager::getInstance()->forgetEatLayerOfLeavingScene(this);
}

// The target's own origin is its middle, so it is shifted by half its size: a 400 x 300 target
// goes to (200, 150).
void MakeEatLayer::place(MyRenderTexture* target, int zOrder) {
    const Size size = pictureSize(target);
    target->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(target, zOrder);
}

void MakeEatLayer::setRenderTexture(MyRenderTexture* target) {
    if (eatRenderTexture) eatRenderTexture->removeFromParent();
    eatRenderTexture = target;
    if (target) place(target, 0);
}

void MakeEatLayer::setRenderTextureInner(MyRenderTexture* target) {
    if (eatRenderTextureInner) eatRenderTextureInner->removeFromParent();
    eatRenderTextureInner = target;
    if (target) place(target, -1);
}

void MakeEatLayer::setShapeTexture(Texture2D* texture) {
    if (eatShapeSprite && texture) eatShapeSprite->setTexture(texture);
}

// The converted point counts from the target's middle, while drawing into it counts from the
// corner. In a 400 x 300 target a touch on the middle converts to (0, 0) and is stamped at (200,
// 150). The shape sprite must exist; doEat checks that.
void MakeEatLayer::bite(MyRenderTexture* target, const Vec2& worldPoint) {
    const Size size = pictureSize(target);
    eatShapeSprite->setBlendFunc(BlendFunc::ERASE);
    eatShapeSprite->setPosition(target->convertToNodeSpace(worldPoint) + Vec2(size.width / 2.f, size.height / 2.f));
    target->begin();
    target->visit(eatShapeSprite.get());
    target->end();
    Renderer::flushCurrent();
}

void MakeEatLayer::doEat(const Vec2& worldPoint) {
    if (!eatShapeSprite) return;
    if (eatRenderTexture) {
        bite(eatRenderTexture.get(), worldPoint);
        ++eatCount;
        // Measured at bites 5, 10, 15 and so on; after bite 7 getPercent still gives the value of
        // bite 5. The cast drops the fraction.
        if (eatCount % kMeasureEvery == 0) eatPercent = static_cast<int>(eatRenderTexture->getPercentageTransparent());
    }
    if (eatRenderTextureInner) {
        eatShapeSprite->setScale(kInnerBiteScale);
        bite(eatRenderTextureInner.get(), worldPoint);
        // The outer picture's next bite uses the same sprite and expects full size.
        eatShapeSprite->setScale(1.f);
    }
}
