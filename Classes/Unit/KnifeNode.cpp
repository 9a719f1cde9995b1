/*
 * Builds a cutter from three pictures, taking only positions and anchors from a layout that is
 * released when init ends. Two copies of the blade lie on the same spot, one inside an inverted
 * clip and one below it, with the handle on top. Work is a set of actions running side by side:
 * the blade spins in the clip while the whole knife turns and, in a cut, also moves.
 */
#include "Unit/KnifeNode.h"

#include "Unit/CircleMove.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"

using namespace engine;

namespace {

constexpr const char* kTag = "KnifeNode";
constexpr const char* kMaskPicture = "content/make/twist/make2/knife_mask.png";
constexpr const char* kBladePicture = "content/make/twist/make2/knife2.png";
constexpr const char* kHandlePicture = "content/make/twist/make2/knife1.png";

// Where a template node stands; a missing node gives the origin with a centred anchor.
struct Placement {
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};
    // Tells a node that really stands at (0, 0) from a missing one, which init places differently.
    bool found = false;
};

Placement placementOf(const Node* node, const char* name) {
    if (!node) {
        ELOGW(kTag, "KnifeNode.csb has no node %s; that part stands at the knife's origin", name);
        return {};
    }
    return {node->getPosition(), node->getAnchorPoint(), true};
}

// Never gives null for a missing picture, so init can place every part without checks.
RefPtr<Sprite> pictureOrEmpty(const char* path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (sprite) return sprite;
    ELOGW(kTag, "picture %s is missing; that part shows nothing", path);
    return Sprite::create();
}

} // namespace

RefPtr<KnifeNode> KnifeNode::create() {
    RefPtr<KnifeNode> knife(new KnifeNode());
    if (!knife->init()) return nullptr;
    return knife;
}

bool KnifeNode::init() {
    if (!Node::init()) return false;

    RefPtr<Node> layout = LayoutLoader::createNode("KnifeNode.csb");
    if (layout) LayoutLoader::doLayout(layout.get());
    Node* maskNode = layout ? layout->getChildByName("knife_mask") : nullptr;
    const Placement mask = placementOf(maskNode, "knife_mask");
    const Placement blade = placementOf(maskNode ? maskNode->getChildByName("knife2") : nullptr, "knife2");
    const Placement grip = placementOf(layout ? layout->getChildByName("knife1") : nullptr, "knife1");

    RefPtr<Sprite> stencil = pictureOrEmpty(kMaskPicture);
    stencil->setPosition(mask.position);
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
    clip->setAlphaThreshold(1.f);
    clip->setInverted(true);
    addChild(clip.get(), 1);
    bladeClip = clip.get();

    // "knife2" lies in the mask's space, whose lower-left corner is the stencil's position less
    // its anchor; without it the blade centres on the mask.
    RefPtr<Sprite> spinning = pictureOrEmpty(kBladePicture);
    spinning->setAnchorPoint(blade.anchor);
    // With a 100 by 60 mask centred on (10, 20) and "knife2" at (70, 30), the offset is (70, 30) -
    // (50, 30) = (20, 0), so the blade stands at (30, 20).
    Vec2 inMask = blade.found ? blade.position - stencil->getAnchorPointInPoints() : Vec2::ZERO;
    spinning->setPosition(mask.position + inMask);
    bladeClip->addChild(spinning.get());
    spinningBlade = spinning.get();

    RefPtr<Sprite> resting = pictureOrEmpty(kBladePicture);
    resting->setAnchorPoint(blade.anchor);
    // Goes through world space to put the lower copy exactly under the spinning one; the clip must
    // already be a child of the knife and the spinning blade already placed.
    resting->setPosition(convertToNodeSpace(bladeClip->convertToWorldSpace(spinningBlade->getPosition())));
    addChild(resting.get(), 0);
    restingBlade = resting.get();

    RefPtr<Sprite> grip_ = pictureOrEmpty(kHandlePicture);
    grip_->setAnchorPoint(grip.anchor);
    grip_->setPosition(grip.position);
    grip_->setRotation(-90.f);
    addChild(grip_.get(), 5);
    handle = grip_.get();
    return true;
}

// The blade is a descendant of the knife, so during the first second both turns add up on it.
void KnifeNode::startWork() {
    spinningBlade->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f).get()).get());
    runAction(RotateBy::create(1.f, 360.f).get());
}

void KnifeNode::stopWork() {
    restingBlade->setVisible(true);
    spinningBlade->stopAllActions();
}

void KnifeNode::cut(const Vec2& centre, float radius) {
    startWork();
    // The move lasts as long as the knife's own 1 s turn, so stopWork only has the endless blade
    // spin left to end.
    runAction(Sequence::create(CircleMove::create(1.f, centre, radius, 360.f), CallFunc::create([this] { stopWork(); }))
                  .get());
}
