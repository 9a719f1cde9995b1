/*
 * Shows looping gesture hints on a layer: a finger that drags, taps, nods or turns, a shaken
 * picture, arrows and marks. Except for the pair of scroll arrows, hints go through startGuide,
 * which clears the previous sprite and tap flash, puts up the new picture and returns it, or null
 * when it cannot be loaded. The gesture is then repeated by runForever. The scroll arrows are kept
 * apart from guideSprite, under names of their own, and removeGuide clears both kinds.
 */
#include "Unit/GuideLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr const char* kTag = "GuideLayer";
constexpr const char* kKick = "kick";
constexpr const char* kLeftArrow = "leftArraw";
constexpr const char* kRightArrow = "rightArraw";

constexpr const char* kFinger = "content/common/tip/finger.png";
constexpr const char* kFlash = "content/common/tip/kick.png";
constexpr const char* kShake = "content/common/tip/shake.png";
constexpr const char* kMix = "content/common/tip/arrow2.png";
constexpr const char* kScrollArrow = "content/common/tip/arrow.png";
constexpr const char* kRoundArrow = "content/common/tip/arrows0.png";
constexpr const char* kRoundArrowBack = "content/common/tip/arrows_1.png";
constexpr const char* kButtonMark = "content/common/tip/btn_1.png";
constexpr const char* kSideMark = "content/common/tip/btn_2.png";

// Fractions of the picture from its lower left, so the given point lies near the picture's top
// left corner, and turning or mirroring the sprite pivots there.
const Vec2 kFingerAnchor{0.1f, 0.96f};
const Vec2 kTapAnchor{0.1f, 0.9f};

RefPtr<FiniteTimeAction> easeOut(RefPtr<ActionInterval> action) { return EaseSineOut::create(action); }

// The wait of the delay, then the gesture, for ever.
void runForever(Node* node, float delay, FiniteTimeActionList gesture) {
    // The delay sits inside the repeated sequence, so it is waited out before each round and not
    // just the first: with a delay of 2 s, the move hint rests 3 s hidden and then 2 s in view at
    // its start point.
    gesture.insert(gesture.begin(), DelayTime::create(delay));
    node->runAction(RepeatForever::create(Sequence::create(std::move(gesture))));
}

} // namespace

RefPtr<GuideLayer> GuideLayer::create() { return createAndInit<GuideLayer>(); }

bool GuideLayer::init() { return Layer::init(); }

Sprite* GuideLayer::startGuide(const std::string& picture, const Vec2& point, const Vec2& anchor) {
    // A tap hint removed or replaced during its hidden pause would leave the layer hidden.
    setVisible(true);
    if (guideSprite) {
        removeChild(guideSprite);
        // Cleared before the new picture is loaded, so a failed load leaves null here and not a
        // pointer to the removed sprite.
        guideSprite = nullptr;
    }
    if (Node* kick = getChildByName(kKick)) removeChild(kick);
    RefPtr<Sprite> sprite = Sprite::create(picture);
    if (!sprite) {
        ELOGW(kTag, "hint picture %s is missing; no hint shown", picture.c_str());
        return nullptr;
    }
    guideSprite = sprite.get();
    addChild(sprite, 0);
    sprite->setPosition(point);
    sprite->setVisible(true);
    sprite->setAnchorPoint(anchor);
    return guideSprite;
}

void GuideLayer::showGuideMove(const Vec2& start, const Vec2& end, float delay) {
    Sprite* finger = startGuide(kFinger, start, kFingerAnchor);
    if (!finger) return;
    // The time grows with the longer axis: from (100, 200) to (600, 300) it is 500 * 0.001 + 0.5 =
    // 1 s.
    float t = std::max(std::abs(start.x - end.x), std::abs(start.y - end.y)) * 0.001f + 0.5f;
    // Place runs while the finger is hidden, so the jump back to the start is not seen.
    runForever(finger, delay,
               {MoveTo::create(t, end), DelayTime::create(0.5f), Hide::create(), Place::create(start),
                DelayTime::create(3.f), Show::create()});
}

void GuideLayer::showGuideTap(const Vec2& point, float delay) { tapGesture(point, delay); }

void GuideLayer::tapGesture(const Vec2& point, float delay) {
    if (!startGuide(kFinger, point, kTapAnchor)) return;
    RefPtr<Sprite> flash = Sprite::create(kFlash);
    if (!flash) {
        ELOGW(kTag, "hint picture %s is missing; the tap shows no flash", kFlash);
        return;
    }
    // Drawn behind the finger, which stands still while the flash pulses. The last call of the
    // gesture has to show the layer again, or the following rounds would play unseen.
    addChild(flash, -1, kKick);
    flash->setPosition(point);
    flash->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The flash runs the gesture and hides the whole layer in the pause; it is a child of the
    // layer, so the layer outlives the calls.
    runForever(flash, delay,
               {easeOut(ScaleTo::create(1.f, 1.3f)), ScaleTo::create(1.f, 1.f), easeOut(ScaleTo::create(1.f, 1.3f)),
                ScaleTo::create(1.f, 1.f), CallFunc::create([this] { setVisible(false); }), DelayTime::create(3.f),
                CallFunc::create([this] { setVisible(true); })});
}

void GuideLayer::showGuideTapDirection(const Vec2& point, bool facingRight, float delay) {
    // The finger sprite is made in here, so mirroring can only come afterwards; guideSprite is
    // null if its picture was missing.
    tapGesture(point, delay);
    // A negative scale mirrors about the anchor, so the fingertip stays on the point.
    if (!facingRight && guideSprite) guideSprite->setScaleX(-guideSprite->getScaleX());
}

void GuideLayer::nodGesture(const Vec2& point, const Vec2& offset, float delay) {
    Sprite* finger = startGuide(kFinger, point, kFingerAnchor);
    if (!finger) return;
    // The relative moves cancel out, so each round starts from the same point: an offset of (0,
    // 50) goes up 50 and down 50, twice.
    runForever(finger, delay,
               {easeOut(MoveBy::create(1.f, offset)), MoveBy::create(1.f, -offset),
                easeOut(MoveBy::create(1.f, offset)), MoveBy::create(1.f, -offset), Hide::create(),
                DelayTime::create(3.f), Show::create()});
}

void GuideLayer::showGuideTapVertical(const Vec2& point, float delay) { nodGesture(point, {0.f, 50.f}, delay); }

void GuideLayer::showGuideTapHorizonal(const Vec2& point, float delay) { nodGesture(point, {50.f, 0.f}, delay); }

void GuideLayer::showGuideShake(const Vec2& point, float delay) {
    Sprite* shake = startGuide(kShake, point, Vec2::ANCHOR_MIDDLE);
    if (!shake) return;
    // The moves of 50, -100 and 50 sum to zero and the last turn ends at 0 degrees, so repeated
    // rounds do not drift.
    runForever(shake, delay,
               {Spawn::create(easeOut(MoveBy::create(1.f, {50.f, 0.f})), RotateTo::create(1.f, 10.f)),
                Spawn::create(MoveBy::create(1.f, {-100.f, 0.f}), RotateTo::create(1.f, -10.f)),
                Spawn::create(MoveBy::create(1.f, {50.f, 0.f}), RotateTo::create(1.f, 0.f)), Hide::create(),
                DelayTime::create(3.f), Show::create()});
}

void GuideLayer::rotateGesture(const Vec2& point, float degrees, float delay) {
    Sprite* finger = startGuide(kFinger, point, kFingerAnchor);
    if (!finger) return;
    // The angles are absolute, so the turn back to 0 ends the gesture upright for either sign of
    // degrees.
    runForever(finger, delay,
               {RotateTo::create(1.f, degrees), DelayTime::create(1.f), RotateTo::create(1.f, 0.f),
                DelayTime::create(3.f), Show::create()});
}

void GuideLayer::showGuideRotateRight(const Vec2& point, float delay) { rotateGesture(point, 30.f, delay); }

void GuideLayer::showGuideRotateLeft(const Vec2& point, float delay) { rotateGesture(point, -30.f, delay); }

void GuideLayer::showGuideMix(const Vec2& point, float delay) {
    Sprite* mark = startGuide(kMix, point, kFingerAnchor);
    if (!mark) return;
    // One round takes 11.1 s plus the delay: 4 s of fading in and pulsing, 2 s still, 0.1 s fading
    // out and 5 s faded out.
    runForever(mark, delay,
               {FadeIn::create(0.5f), ScaleTo::create(0.5f, 0.9f), DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.f),
                DelayTime::create(0.5f), ScaleTo::create(0.5f, 0.9f), DelayTime::create(0.5f),
                ScaleTo::create(0.5f, 1.f), DelayTime::create(2.f), FadeOut::create(0.1f), DelayTime::create(5.f)});
}

void GuideLayer::showGuideScrollHorizonal(const Vec2& point, float delay) {
    // This hint does not pass through startGuide, so it has to undo a tap hint's hidden pause
    // itself.
    setVisible(true);
    if (Node* left = getChildByName(kLeftArrow)) removeChild(left);
    if (Node* right = getChildByName(kRightArrow)) removeChild(right);
    RefPtr<Sprite> left = Sprite::create(kScrollArrow);
    RefPtr<Sprite> right = Sprite::create(kScrollArrow);
    // Both are loaded before either is added, so the arrows come as a pair or not at all.
    if (!left || !right) {
        ELOGW(kTag, "hint picture %s is missing; no arrows shown", kScrollArrow);
        return;
    }
    addChild(left, 0, kLeftArrow);
    addChild(right, 0, kRightArrow);
    left->setPosition(point.x - 30.f, point.y);
    right->setPosition(point.x + 30.f, point.y);
    left->setAnchorPoint({1.f, 0.5f});
    right->setAnchorPoint({1.f, 0.5f});
    // Mirrors about the right-edge anchor: around x = 300 the left arrow reaches left from 270 and
    // this one reaches right from 330.
    right->setScaleX(-1.f);
    auto sweepOut = [](float dx, float sx, float s) {
        // sx carries the mirroring into the target scale, for the right arrow -1 * 1.1 = -1.1; a
        // plain 1.1 would turn it over on the way.
        return Spawn::create(easeOut(MoveBy::create(1.f, {dx, 0.f})), ScaleTo::create(1.f, sx * s, s));
    };
    auto sweepBack = [](float dx, float sx) {
        return Spawn::create(MoveBy::create(1.f, {-dx, 0.f}), ScaleTo::create(1.f, sx, 1.f));
    };
    runForever(left, delay,
               {sweepOut(-50.f, 1.f, 1.1f), sweepBack(-50.f, 1.f), sweepOut(-50.f, 1.f, 1.1f), sweepBack(-50.f, 1.f),
                Hide::create(), DelayTime::create(3.f), Show::create()});
    runForever(right, delay,
               {sweepOut(50.f, -1.f, 1.1f), sweepBack(50.f, -1.f), sweepOut(50.f, -1.f, 1.1f), sweepBack(50.f, -1.f),
                Hide::create(), DelayTime::create(3.f), Show::create()});
}

void GuideLayer::showGuideArrow(const Vec2& point, int kind, float delay) {
    const char* picture = kSideMark;
    Vec2 anchor{1.f, 0.5f};
    bool flipped = false;
    // 1 and -1 choose between two centred pictures; 2 stands above the point and -2 hangs below
    // it. Other values, 0 included, keep the side mark, whose right edge sits at the point.
    if (std::abs(kind) == 1) {
        picture = kind > 0 ? kRoundArrow : kRoundArrowBack;
        anchor = Vec2::ANCHOR_MIDDLE;
    } else if (std::abs(kind) == 2) {
        picture = kButtonMark;
        anchor = kind > 0 ? Vec2{0.5f, 0.f} : Vec2{0.5f, 1.f};
        // A texture flip: the scale runs from 0 to 1, so a negative scale would not last.
        flipped = kind > 0;
    }
    Sprite* mark = startGuide(picture, point, anchor);
    if (!mark) return;
    mark->setFlippedY(flipped);
    mark->setScale(0.f);
    // The mark grows in 0.5 s, holds for 3.5 s, then drops to 0 at once for 3 s; without that
    // reset the next round would have nothing to grow. The captured pointer relies on the sequence
    // running on mark itself.
    runForever(mark, delay,
               {ScaleTo::create(0.5f, 1.f), DelayTime::create(3.5f), CallFunc::create([mark] { mark->setScale(0.f); }),
                DelayTime::create(3.f)});
}

void GuideLayer::showGuide(const std::string& picture, const Vec2& point, float delay) {
    Sprite* sprite = startGuide(picture, point, Vec2::ANCHOR_MIDDLE);
    if (!sprite) return;
    // Dims to 200 of 255 and back twice, ending at full opacity so that each round starts alike.
    runForever(sprite, delay,
               {easeOut(FadeTo::create(1.f, 200)), FadeTo::create(1.f, 255), easeOut(FadeTo::create(1.f, 200)),
                FadeTo::create(1.f, 255), Hide::create(), DelayTime::create(3.f), Show::create()});
}

// Can be called with nothing shown, since each child is looked up before it is removed.
void GuideLayer::removeGuide() {
    if (Node* left = getChildByName(kLeftArrow)) removeChild(left);
    if (Node* right = getChildByName(kRightArrow)) removeChild(right);
    if (guideSprite) removeChild(guideSprite);
    if (Node* kick = getChildByName(kKick)) removeChild(kick);
    guideSprite = nullptr;
    // The tap hint's pause may have hidden the layer; nothing would show it again.
    setVisible(true);
}
