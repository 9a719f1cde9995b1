/*
 * Dresses an owner node with the pictures of a dish and lets its food be poured out. The container
 * joins the owner as a child and hangs its sprites beside itself on the owner, where the shadows
 * are found again by name. Food goes one level deeper, into a clipping node made on the first
 * addFood, and pourFood animates that sprite and the food shadow alike. The pointers to owner,
 * clip and food are plain ones that keep nothing alive.
 */
#include "Unit/ContainerNode.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr const char* kTag = "ContainerNode";

// Builds a new action at each call, so food and shadow each run their own: one second of shrinking
// to 0.3 while sliding by the offset, then a 0.3 s fade.
RefPtr<FiniteTimeAction> pourAction(const Vec2& offset) {
    return Sequence::create(Spawn::create(ScaleTo::create(1.f, 0.3f), MoveBy::create(1.f, offset)),
                            FadeOut::create(0.3f));
}

} // namespace

RefPtr<ContainerNode> ContainerNode::create(Node* owner) {
    RefPtr<ContainerNode> container(new ContainerNode());
    if (!container->init(owner)) return nullptr;
    return container;
}

bool ContainerNode::init(Node* ownerNode) {
    if (!Node::init()) return false;
    // Other methods use owner without a check, so a container without one must not get past here.
    if (!ownerNode) {
        ELOGW(kTag, "a container needs an owner node");
        return false;
    }
    owner = ownerNode;
    owner->addChild(this, 0);
    return true;
}

Sprite* ContainerNode::addPicture(const std::string& picture, int z, const std::string& name) {
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite) {
        ELOGW(kTag, "picture %s is missing; no \"%s\"", picture.c_str(), name.c_str());
        return nullptr;
    }
    owner->addChild(sprite, z, name);
    return sprite.get();
}

void ContainerNode::addBody(const std::string& picture) { addPicture(picture, 0, "body"); }

void ContainerNode::addFront(const std::string& picture) { addPicture(picture, 5, "front"); }

void ContainerNode::addShadow(const std::string& picture, const Vec2& position) {
    if (Sprite* shadow = addPicture(picture, -1, "shadow")) shadow->setPosition(position);
}

void ContainerNode::showShadow(bool show) {
    if (Node* shadow = owner->getChildByName("shadow")) shadow->setVisible(show);
}

void ContainerNode::ensureFoodClip(const std::string& stencilPicture, const char* logTag, const char* contents) {
    if (foodClip) return;
    RefPtr<Sprite> stencil = Sprite::create(stencilPicture);
    if (!stencil) {
        // Nothing shows rather than unclipped contents.
        ELOGW(logTag, "stencil picture %s is missing; the %s stays hidden", stencilPicture.c_str(), contents);
        stencil = Sprite::create();
    }
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    owner->addChild(clip, 1);
    foodClip = clip.get();
}

void ContainerNode::addFood(const std::string& picture, const std::string& mask, const Vec2& position) {
    // The clip is made before the food picture is tried, so it stays even when that picture is
    // missing.
    ensureFoodClip(mask.empty() ? picture : mask, kTag, "food");
    foodClip->setAlphaThreshold(0.5f);
    if (!foodSprite) {
        RefPtr<Sprite> food = Sprite::create(picture);
        if (!food) {
            ELOGW(kTag, "food picture %s is missing; no food shown", picture.c_str());
            return;
        }
        foodClip->addChild(food, 1);
        foodSprite = food.get();
    } else if (!foodSprite->setTexture(picture)) {
        ELOGW(kTag, "food picture %s is missing; the food keeps its picture", picture.c_str());
    }
    // A food sprite exists on each path that gets here, so the position is applied even when the
    // new picture failed to load and the old one stays.
    foodSprite->setPosition(position);
}

void ContainerNode::addFoodShadow(const std::string& picture, const Vec2& position) {
    if (Sprite* shadow = addPicture(picture, 0, "food_shadow")) shadow->setPosition(position);
}

void ContainerNode::pourFood(bool toLeft) {
    // The offset comes from the food's size: without food there is nothing to pour.
    if (!foodSprite) {
        ELOGD(kTag, "pourFood without food: nothing poured");
        return;
    }
    const Size& size = foodSprite->getContentSize();
    // Sideways by 0.3 of the width and down by 0.2 of the height: food of 200x100 poured to the
    // left moves by (-60, -20). The shadow gets this same offset, not one from its own size, so
    // the two slide together.
    const Vec2 offset{(toLeft ? -1.f : 1.f) * size.width * 0.3f, -size.height * 0.2f};
    foodSprite->runAction(pourAction(offset));
    if (Node* shadow = owner->getChildByName("food_shadow")) shadow->runAction(pourAction(offset));
}
