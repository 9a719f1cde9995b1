/*
 * Puts a water picture in a grid node inside the stencil clip inherited from ContainerNode, so
 * ripples act on the grid while scaling acts on the picture. addWater builds the chain of clip,
 * grid and sprite, and later calls reuse it. Until it has run, waveWater and pourWater have
 * nothing to act on. A pour runs both animations together.
 */
#include "Unit/KettleNode.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/render/Liquid.h"

using namespace engine;

namespace {
constexpr const char* kTag = "KettleNode";
}

RefPtr<KettleNode> KettleNode::create(Node* owner) {
    RefPtr<KettleNode> kettle(new KettleNode());
    if (!kettle->init(owner)) return nullptr;
    return kettle;
}

bool KettleNode::init(Node* owner) { return ContainerNode::init(owner); }

void KettleNode::addWater(const std::string& picture, const std::string& mask, const Vec2& position) {
    waterPicture = picture;
    ensureFoodClip(mask, kTag, "water");
    foodClip->setAlphaThreshold(0.5f);
    foodClip->setPosition(position);
    if (!waveGrid) {
        RefPtr<NodeGrid> grid = NodeGrid::create();
        foodClip->addChild(grid);
        waveGrid = grid.get();
    }
    if (!waterSprite) {
        RefPtr<Sprite> water = Sprite::create(picture);
        if (!water) {
            ELOGW(kTag, "water picture %s is missing; no water shown", picture.c_str());
            return;
        }
        waveGrid->addChild(water);
        waterSprite = water.get();
    } else if (!waterSprite->setTexture(picture)) {
        ELOGW(kTag, "water picture %s is missing; the water keeps its picture", picture.c_str());
    }
    // Read after the texture change, as a new picture may differ in size: 200 by 100 puts the
    // lower-left corner at (-100, -50), which centres it.
    const Size& size = waterSprite->getContentSize();
    waterSprite->setAnchorPoint({0.f, 0.f});
    waterSprite->setPosition(-size.width * 0.5f, -size.height * 0.5f);
}

void KettleNode::waveWater(int waves) {
    if (!waveGrid) return;
    if (waves != 0) {
        waveGrid->runAction(Liquid::create(3.f, 10, 10, static_cast<unsigned>(waves), 5.f));
        return;
    }
    waveGrid->runAction(
        RepeatForever::create(Sequence::create(Liquid::create(1.f, 10, 10, 2, 3.f), DelayTime::create(0.1f))));
}

void KettleNode::pourWater() {
    waveWater(8);
    if (!waterSprite) return;
    if (!pourPicture.empty() && !waterSprite->setTexture(pourPicture))
        ELOGW(kTag, "pour picture %s is missing", pourPicture.c_str());
    Sprite* water = waterSprite;
    NodeGrid* grid = waveGrid;
    // Copied now, so an addWater call during the pour does not change which picture comes back.
    const std::string after = waterPicture;
    // Squeeze and pause take 2.5 s, so the callback cuts the 3 s ripple short, along with an
    // endless one; the water then stays at 0.4 of its height.
    water->runAction(Sequence::create(ScaleTo::create(2.f, 0.3f, 1.f), DelayTime::create(0.5f),
                                      CallFunc::create([water, grid, after] {
                                          grid->stopAllActions();
                                          if (!after.empty()) water->setTexture(after);
                                          water->setScale(1.f, 0.4f);
                                      })));
}
