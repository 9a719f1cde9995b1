/*
 * Builds a layer from a cup picture and a numbered sauce picture, and copies them into a separate
 * node for eating. The sauce is drawn once into a render texture handed to a MakeEatLayer, while
 * the cup copy is a plain sprite on the same texture as the original. Without the cup the result
 * holds just the sauce; without the sauce there is no result.
 */
#include "Unit/SauceUtil.h"

#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "decoration/MakeEatLayer.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
constexpr const char* kTag = "SauceUtil";

// A child picture of the layer at its origin; a missing one is logged and left out.
Sprite* addPicture(Layer* layer, const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) {
        ELOGE(kTag, "sauce cup picture %s is missing", path.c_str());
        return nullptr;
    }
    layer->addChild(sprite);
    return sprite.get();
}
} // namespace

RefPtr<SauceUtil> SauceUtil::create(int index) {
    RefPtr<SauceUtil> cup(new SauceUtil());
    if (!cup->init()) return nullptr;
    cup->initWithIndex(index);
    return cup;
}

SauceUtil::~SauceUtil() = default;

bool SauceUtil::init() { return Layer::init(); }

void SauceUtil::initWithIndex(int index) {
    // Added first so that the sauce draws over it.
    cupSprite = addPicture(this, kCupPicture);
    // asset-series: content/category/sauce/sauce%d.png 1-12
    sauceSprite = addPicture(this, "content/category/sauce/sauce" + std::to_string(index) + ".png");
    if (cupSprite) setContentSize(cupSprite->getContentSize());
}

RefPtr<Node> SauceUtil::getDecorateResult() {
    if (!sauceSprite) {
        ELOGW(kTag, "a sauce cup without its sauce has no eatable result");
        return nullptr;
    }
    RefPtr<Node> result = Node::create();
    RefPtr<MakeEatLayer> eatLayer = MakeEatLayer::create();
    const Size size = sauceSprite->getContentSize();
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!eatLayer || !target) return nullptr;
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    const Vec2 place = sauceSprite->getPosition();
    // The target is as large as the sauce, so the sprite has to stand in its middle to be drawn
    // whole; its own place is put back after the visit.
    sauceSprite->setPosition(size.width / 2.f, size.height / 2.f);
    target->visit(sauceSprite);
    sauceSprite->setPosition(place);
    target->end();
    Renderer::flushCurrent();
    eatLayer->setRenderTexture(target.get());
    // Half the size back centres the texture on the result's origin: a 200 by 120 sauce puts the
    // layer at (-100, -60).
    eatLayer->setPosition(-size.width / 2.f, -size.height / 2.f);
    if (cupSprite && cupSprite->getTexture())
        if (RefPtr<Sprite> cup = Sprite::createWithTexture(cupSprite->getTexture())) result->addChild(cup);
    eatLayer->setName(kEatLayerName);
    result->addChild(eatLayer);
    return result;
}
