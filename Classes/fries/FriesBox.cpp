/*
 * Holds the layout and pictures of a box of fries, and builds the box in a scene. build places a
 * back, a front and a clipping node for the fries between them, and slides all three in together.
 * The other functions work from a fry or box number alone, so scenes that use them get the same
 * arrangement.
 */
#include "fries/FriesBox.h"

#include "core/ExtensionScene.h"
#include "core/GameApplication.h"
#include "engine/actions/ActionMove.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "framework/KDVisibleRect.h"

using engine::Vec2;

// asset-series: content/category/box/on/%d.png 1-12
// asset-series: content/category/box/down/%d.png 10-12
// asset: content/category/box/down/1_10.png

FriesBox::Slot FriesBox::slot(int m) {
    // The four pictures repeat: m = 0 gives 1, m = 6 gives 3.
    const int picture = m % 4 + 1;
    const float fm = static_cast<float>(m);
    // Back row of eight: x runs from -130 to 150 in steps of 40, and the rotation fans out from
    // -30 to 19 degrees.
    if (m <= 7) return {picture, Vec2(40 * fm - 130, 100), 7 * fm - 30};
    // Middle row, m = 8 to 11: x from -100 to 110, rotation from -25 to 5.
    if (m <= 11) return {picture, Vec2(70 * (fm - 8) - 100, 60), 10 * (fm - 7) - 35};
    // Front row from m = 12 on: the first is at x = -60 turned by -20, the next at x = 10 turned
    // by -8.
    return {picture, Vec2(70 * (fm - 12) - 60, 40), 12 * (fm - 12) - 20};
}

std::string FriesBox::downPicture(int box) {
    // Every design up to 9 shares one back.
    if (box <= 9) return "content/category/box/down/1_10.png";
    return "content/category/box/down/" + std::to_string(box) + ".png";
}

std::string FriesBox::onPicture(int box) { return "content/category/box/on/" + std::to_string(box) + ".png"; }

// asset-series: content/make/fries/3/french_fries%d.png 1-4
std::string FriesBox::plainFry(int m) { return "french_fries" + std::to_string(m % 4 + 1) + ".png"; }

// asset-series: content/make/fries/3/french_fries%d_1.png 1-4
// asset-ignore: _1.png
std::string FriesBox::ketchupFry(int m) { return "french_fries" + std::to_string(m % 4 + 1) + "_1.png"; }

FriesBox FriesBox::build(ExtensionScene* scene, int box, const Vec2& point) {
    FriesBox out;
    // point is where the parts come to rest; they start one visible width to its left. For x = 320
    // and a width of 640 that is -320.
    const Vec2 start(point.x - visibleSize.width, point.y);
    auto slideIn = [&](engine::Node* node) {
        KDVisibleRect::setPositionAdapted(node, start);
        node->runAction(engine::MoveBy::create(1.0f, Vec2(visibleSize.width, 0)).get());
    };
    engine::RefPtr<engine::Sprite> down = engine::Sprite::create(downPicture(box));
    // An empty sprite takes the place of a missing picture, so callers can use the pointer and
    // show can still give it a texture.
    if (!down) down = engine::Sprite::create();
    scene->addChildToContentLayer(down);
    slideIn(down);
    out.down = down.get();

    engine::RefPtr<engine::Sprite> on = engine::Sprite::create(onPicture(box));
    if (!on) on = engine::Sprite::create();
    scene->addChildToContentLayer(on);
    // The clip is added later and would cover the front if both had the same order, hence the
    // explicit one.
    on->setLocalZOrder(kFrontZ);
    slideIn(on);
    out.on = on.get();

    engine::RefPtr<engine::Sprite> stencil = engine::Sprite::create("content/make/fries/3/mask.png");
    engine::RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(stencil.get());
    clip->setAlphaThreshold(0.5f);
    scene->addChildToContentLayer(clip);
    slideIn(clip);
    out.clip = clip.get();
    // The pointers are plain ones: the scene's content layer keeps the nodes alive, so they must
    // not be used after the scene is gone.
    return out;
}

void FriesBox::show(int box) const {
    // Only the textures change, so this can swap the design without moving the box or its fries.
    if (on) on->setTexture(onPicture(box));
    if (down) down->setTexture(downPicture(box));
}
