/*
 * Runs an oven through two kinds of touch, door taps and dial strokes, chosen by the flags
 * touchEnable and dialMode. init builds the parts at the places a layout gives and registers the
 * touch listener. showControlFrame brings the panel in and turns dial mode on; strokes then step
 * the knobs until tempSet and timeSet hold, and the next lift starts doBake. The time knob's turn
 * back serves as the bake's clock and calls stopBake. The owner follows progress through the two
 * callbacks and must turn door taps on again after each door movement.
 */
#include "Unit/OvenNode.h"

#include <cmath>

#include "core/AudioHelp.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/base/Vec3.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

constexpr const char* kTag = "OvenNode";
constexpr const char* kLayout = "res/OvenNode.csb";
constexpr const char* kBody = "content/make/common/bake/oven0.png";
constexpr const char* kBodyBaking = "content/make/common/bake/oven1.png";
constexpr const char* kDoorClosed = "content/make/common/bake/door1.png";
constexpr const char* kDoorOpen = "content/make/common/bake/door4.png";
constexpr const char* kPanel = "content/make/common/bake/frame.png";
constexpr const char* kTempDial = "content/make/common/bake/k_temp350.png";
constexpr const char* kTempDial250 = "content/make/common/bake/k_temp250.png";
constexpr const char* kTimeDial = "content/make/common/bake/k_time8.png";
constexpr const char* kGaugeMask = "content/make/common/bake/mask.png";
constexpr const char* kGaugeMask250 = "content/make/common/bake/mask250.png";
constexpr const char* kKnob = "content/make/common/bake/knob.png";
constexpr const char* kLightMask = "content/make/common/bake/oven_mask.png";
constexpr const char* kLight = "particle/ovenlight.plist";
constexpr const char* kGuideArrow = "content/common/tip/arrow1.png";
constexpr const char* kLightName = "light";
// The arrows are attached to the panel under these names, which is how a dial finds its own arrow
// to remove.
constexpr const char* kGuideTemp = "guide_temp";
constexpr const char* kGuideTime = "guide_time";

const Size kDoorSize{500.f, 420.f};
const Size kOpenDoorBand{500.f, 200.f};

// A missing picture leaves an empty sprite in its place, so the oven keeps its parts.
RefPtr<Sprite> picture(const char* path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (sprite) return sprite;
    ELOGW(kTag, "oven picture %s is missing; its part stays empty", path);
    return Sprite::create();
}

// Where the layout puts one of the oven's parts; the defaults stand in for a missing node.
struct LayoutPlace {
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};
    float scale = 1.f;
};

// A null parent counts as a missing node, so an unreadable layout gives defaults for each part
// rather than a failed init.
LayoutPlace placeOf(Node* parent, const char* name) {
    LayoutPlace place;
    Node* node = parent ? parent->getChildByName(name) : nullptr;
    if (!node) {
        ELOGW(kTag, "%s has no node \"%s\"; the part stays at the oven's origin", kLayout, name);
        return place;
    }
    place.position = node->getPosition();
    place.anchor = node->getAnchorPoint();
    place.scale = node->getScale();
    return place;
}

// The doors take the layout's anchor, the panel and the dials its scale.
enum class Keep { Anchor, Scale };

// The returned plain pointer stays valid because the parent now holds the part; the oven's fields
// rely on that.
template <typename Part>
Part* placeInto(Node* parent, const RefPtr<Part>& part, const LayoutPlace& place, Keep keep, int z) {
    if (keep == Keep::Anchor)
        part->setAnchorPoint(place.anchor);
    else
        part->setScale(place.scale);
    part->setPosition(place.position);
    parent->addChild(part, z);
    return part.get();
}

// A knob turned to `degrees`, a little below the dial's middle.
Sprite* addKnob(Sprite* dial, float degrees) {
    RefPtr<Sprite> knob = picture(kKnob);
    knob->setPosition(dial->getAnchorPointInPoints() + Vec2{0.f, -9.f});
    knob->setRotation(degrees);
    dial->addChild(knob);
    return knob.get();
}

// A dial's guide arrow goes once the dial is set, or before it is shown again.
void removeGuide(Node* panel, const char* name) {
    if (Node* arrow = panel->getChildByName(name)) panel->removeChild(arrow);
}

// Cuts towards zero, so -101.5 becomes -101. The knob angles are compared as whole degrees.
int wholeDegrees(float degrees) { return static_cast<int>(std::trunc(degrees)); }

void playEffect(const char* name) { AudioHelp::getInstance()->playEffect(name); }

} // namespace

RefPtr<OvenNode> OvenNode::create() {
    RefPtr<OvenNode> oven(new OvenNode());
    if (!oven->init()) return nullptr;
    return oven;
}

bool OvenNode::init() {
    if (!Node::init()) return false;

    RefPtr<Node> layout = LayoutLoader::createNode(kLayout);
    if (layout)
        LayoutLoader::doLayout(layout);
    else
        ELOGW(kTag, "layout %s cannot be read; the parts stay at the oven's origin", kLayout);
    // The dials' places are relative to this node, and the panel takes over its position and
    // scale, so the dials can use them unchanged.
    Node* frameNode = layout ? layout->getChildByName("frame") : nullptr;

    RefPtr<Sprite> body = picture(kBody);
    addChild(body, 0);
    ovenSprite = body.get();
    ovenSprite->setPosition(placeOf(layout, "oven0").position);

    RefPtr<Sprite> closed = picture(kDoorClosed);
    doorClosedSprite = placeInto(this, closed, placeOf(layout, "door1"), Keep::Anchor, 5);
    RefPtr<Sprite> open = picture(kDoorOpen);
    doorOpenSprite = placeInto(this, open, placeOf(layout, "door4"), Keep::Anchor, 5);

    LayoutPlace panelPlace = placeOf(layout, "frame");
    controlPanel = placeInto(this, Node::create(), panelPlace, Keep::Scale, 10);
    // The resting place and scale are kept because showing the panel changes both and
    // _hideControlFrame has to restore them.
    panelPosition = panelPlace.position;
    panelScale = panelPlace.scale;

    RefPtr<Sprite> frame = picture(kPanel);
    frame->setVisible(false);
    controlPanel->addChild(frame);
    panelFrame = frame.get();

    RefPtr<Sprite> temp = picture(kTempDial);
    tempDial = placeInto(controlPanel, temp, placeOf(frameNode, "k_temp"), Keep::Scale, 10);
    // Needs tempDial already set, since the gauge, cover and knob become its children.
    buildTempGauge(kGaugeMask, {1.f, 0.f});

    RefPtr<Sprite> time = picture(kTimeDial);
    timeDial = placeInto(controlPanel, time, placeOf(frameNode, "k_time"), Keep::Scale, 10);
    timeKnob = addKnob(timeDial, -102.f);
    // The knob does not rest at 0, so its travel is measured from this angle.
    timeKnobStart = wholeDegrees(timeKnob->getRotation());

    RefPtr<ClippingNode> light = ClippingNode::create(picture(kLightMask));
    light->setAlphaThreshold(0.5f);
    // Layer 4 puts the light over the body at 0 and behind both doors at 5.
    addChild(light, 4);
    lightClip = light.get();

    isOpen = false;
    touchEnable = false;
    doorOpenSprite->setVisible(false);
    // Targets are degrees of knob travel from the rest angle, not a temperature or minutes.
    tempTarget = 180.f;
    timeTarget = 175.f;

    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    // Touches pass on to other listeners even when the oven takes them.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// Fills in the clip, gauge, cover, knob and rest angle together, so a rebuilt dial leaves no
// pointer to an old part. Inside the clip the cover is added after the gauge and so lies over it;
// touchMoved turns it once the dial is set.
void OvenNode::buildTempGauge(const std::string& mask, const Vec2& vector) {
    RefPtr<Sprite> stencil = picture(mask.c_str());
    const Size size = stencil->getContentSize();
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(tempDial->getAnchorPointInPoints());
    tempDial->addChild(clip);
    tempGaugeClip = clip.get();

    RefPtr<LayerGradient> gauge = LayerGradient::create({156, 255, 28, 255}, {255, 0, 0, 255}, vector);
    gauge->setContentSize(size);
    gauge->setAnchorPoint({1.f, 1.f});
    gauge->setCompressedInterpolation(true);
    gauge->setPosition(-size.width * 0.5f, -size.height * 0.5f);
    tempGaugeClip->addChild(gauge);
    tempGauge = gauge.get();

    // For a 200 by 200 stencil the cover measures 280 by 170 and is placed at (-140, -70).
    RefPtr<LayerColor> cover = LayerColor::create({140, 140, 140, 255}, size.width * 1.4f, size.height * 0.5f + 70.f);
    cover->setAnchorPoint({0.5f, 0.f});
    cover->setPosition(-size.width * 0.7f, -70.f);
    tempGaugeClip->addChild(cover);
    tempCover = cover.get();

    tempKnob = addKnob(tempDial, -108.f);
    tempKnobStart = wholeDegrees(tempKnob->getRotation());
}

void OvenNode::setOvenSettings(int temperature, int time) {
    if (temperature == 250) {
        tempTarget = 105.f;
        // This drops the parts that tempGaugeClip, tempGauge, tempCover and tempKnob point to, so
        // buildTempGauge has to follow before anything uses them.
        tempDial->removeAllChildren();
        if (!tempDial->setTexture(kTempDial250)) ELOGW(kTag, "oven picture %s is missing", kTempDial250);
        buildTempGauge(kGaugeMask250, {1.f, 0.8f});
    } else {
        tempTarget = 180.f;
    }
    timeTarget = time == 8 ? 170.f : 175.f;
}

void OvenNode::tellDoor() {
    if (onDoorCallback) onDoorCallback(this);
}

// The flag isOpen changes at once, while the owner is told only after 1.6 s, when the swing and
// the pause are over. Door taps stay off until the owner calls setTouchEnable.
void OvenNode::openDoor() {
    touchEnable = false;
    playEffect("fridge_on.mp3");
    isOpen = true;
    // Starting from zero keeps repeated swings from adding up; the 80° reached here is what
    // closeDoor turns back.
    doorClosedSprite->setRotationX(0.f);
    doorClosedSprite->setRotationY(0.f);
    doorClosedSprite->setRotation(0.f);
    Sprite* opened = doorOpenSprite;
    doorClosedSprite->runAction(Sequence::create(RotateBy::create(1.f, Vec3{80.f, 0.f, 0.f}), Hide::create(),
                                                 CallFunc::create([opened] { opened->setVisible(true); }),
                                                 DelayTime::create(0.6f), CallFunc::create([this] { tellDoor(); })));
}

// Expects a door left at 80° by openDoor, as it turns by -80° and not to a fixed angle. The open
// picture gives way to the closed one before the swing, and the owner is told after 1.5 s.
void OvenNode::closeDoor() {
    touchEnable = false;
    playEffect("fridge_off.mp3");
    isOpen = false;
    doorClosedSprite->setVisible(true);
    doorOpenSprite->setVisible(false);
    doorClosedSprite->runAction(Sequence::create(RotateBy::create(1.f, Vec3{-80.f, 0.f, 0.f}), DelayTime::create(0.5f),
                                                 CallFunc::create([this] { tellDoor(); })));
}

// Only the corner is converted to world space; the size is used as it stands, so the rectangle
// fits an oven drawn unscaled and upright.
Rect OvenNode::getDoorWorldRect() const { return {ovenSprite->convertToWorldSpace({140.f, 65.f}), kDoorSize}; }

Rect OvenNode::getDoorTouchWorldRect() const {
    if (!isOpen) return getDoorWorldRect();
    // In the body's space the band spans y from -100 to 100, where the closed door spans 65 to
    // 485.
    return {ovenSprite->convertToWorldSpace({140.f, -100.f}), kOpenDoorBand};
}

void OvenNode::showControlFrame() {
    _showControlFrame();
    // Strokes count from the moment the panel starts to move, a second before it arrives.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { dialMode = true; })));
}

void OvenNode::_showControlFrame() {
    const Vec2 at = controlPanel->getPosition();
    // Moving by the negated position ends at the oven's origin: a panel at (300, -120) moves by
    // (-300, 120).
    controlPanel->runAction(
        Sequence::create(DelayTime::create(0.5f), Spawn::create(ScaleTo::create(1.f, 1.f), MoveBy::create(1.f, -at))));
    panelFrame->setVisible(true);
    // The target doubles as the mark of the 250 dial. Exact comparison works because
    // setOvenSettings stores the same literal.
    playEffect(tempTarget == 105.f ? "vo_bake_temprature_pizza.mp3" : "vo_bake_temprature.mp3");
    runAction(Sequence::create(DelayTime::create(4.f), CallFunc::create([] { playEffect("vo_bake_8minuts.mp3"); })));

    const struct {
        const char* name;
        Sprite* dial;
    } guides[] = {{kGuideTemp, tempDial}, {kGuideTime, timeDial}};
    for (const auto& g : guides) {
        // A second show would otherwise leave an arrow that no dial removes.
        removeGuide(controlPanel, g.name);
        RefPtr<Sprite> arrow = Sprite::create(kGuideArrow);
        if (!arrow) {
            ELOGW(kTag, "oven picture %s is missing; no dial arrow", kGuideArrow);
            continue;
        }
        arrow->setOpacity(0);
        arrow->setPosition(g.dial->getPosition() + Vec2{0.f, 150.f});
        controlPanel->addChild(arrow, 100, g.name);
        // One round takes 8 s: 5 s in which the arrow waits and pulses, then 3 s hidden. It
        // repeats until removeGuide takes the arrow away.
        arrow->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(1.f), EaseSineOut::create(FadeTo::create(1.f, 200)),
                             FadeTo::create(1.f, 255), EaseSineOut::create(FadeTo::create(1.f, 200)),
                             FadeTo::create(1.f, 255), Hide::create(), DelayTime::create(3.f), Show::create())));
    }
}

void OvenNode::_hideControlFrame() {
    Sprite* frame = panelFrame;
    // The frame picture is hidden only after the flight, 1.5 s from the call.
    controlPanel->runAction(Sequence::create(
        DelayTime::create(0.5f), Spawn::create(ScaleTo::create(1.f, panelScale), MoveTo::create(1.f, panelPosition)),
        CallFunc::create([frame] { frame->setVisible(false); })));
}

// Refusing a touch here also keeps its moves and its end from arriving, so with both flags off the
// oven ignores the finger.
bool OvenNode::touchBegan(Touch*, Event*) { return dialMode || touchEnable; }

void OvenNode::touchMoved(Touch* touch, Event*) {
    // Door taps take precedence over strokes, while touchEnded looks at dial mode first. With both
    // flags on, neither the knobs nor the door respond, so the owner should keep door taps off
    // while the dials are in use.
    if (touchEnable) return;
    const Vec2 p = touch->getLocation();

    const Rect gauge = tempGauge->getBoundingBox();
    const Rect tempArea{tempGaugeClip->convertToWorldSpace(gauge.origin), gauge.size};
    if (tempArea.containsPoint(p) && !tempSet) {
        // This is the travel the knob would have after one more step. For target 180, 45 moves
        // bring it from -108 to 72; the next gives 184 and sets the dial without turning it. For
        // target 105, 26 moves bring it to -4 and the 27th gives 108. Each move event counts as
        // one step, however far the finger went.
        const int c = wholeDegrees(tempKnob->getRotation()) + 4 - tempKnobStart;
        if (static_cast<float>(c) > tempTarget) {
            tempSet = true;
            // The cover turns 80° on the 250 dial and 135° on the other.
            const float turn = tempTarget == 105.f ? tempTarget - 25.f : tempTarget - 45.f;
            tempCover->runAction(RotateBy::create(1.f, turn));
            removeGuide(controlPanel, kGuideTemp);
        } else {
            tempKnob->setRotation(tempKnob->getRotation() + 4.f);
        }
    }

    const Rect dial = timeDial->getBoundingBox();
    // The dial's box is in panel coordinates, so its corner is converted through the panel, not
    // through the dial.
    const Rect timeArea{controlPanel->convertToWorldSpace(dial.origin), dial.size};
    if (timeArea.containsPoint(p) && !timeSet) {
        const int whole = wholeDegrees(timeKnob->getRotation());
        // From -102 with target 175 the knob stops at 70 after 43 moves, and with target 170 at 66
        // after 42; the move after that sets the dial.
        if (static_cast<float>(whole + 4 - timeKnobStart) > timeTarget) {
            timeSet = true;
            removeGuide(controlPanel, kGuideTime);
        } else {
            timeKnob->setRotation(static_cast<float>(whole + 4));
        }
    }
}

void OvenNode::touchEnded(Touch* touch, Event*) {
    if (dialMode) {
        // Baking waits for the lift, so a stroke that sets the last dial does not start it under
        // the finger. Clearing dialMode first keeps another lift from starting a second bake; a
        // lift with a dial still unset leaves the mode on.
        if (timeSet && tempSet) {
            dialMode = false;
            _hideControlFrame();
            runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { doBake(); })));
        }
        return;
    }
    if (!touchEnable) return;
    const Vec2 p = touch->getLocation();
    const Rect area = getDoorTouchWorldRect();
    if (isOpen && area.containsPoint(p))
        closeDoor();
    else if (!isOpen && area.containsPoint(p))
        openDoor();
    // Runs for each lift while door taps are on, even one beside the door. A tap that opens the
    // door therefore tells the owner at 1 s and again at 1.6 s, so a handler should not take one
    // call as one movement.
    runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([this] { tellDoor(); })));
}

void OvenNode::touchCancelled(Touch*, Event*) {}

// Stage 0 is reported before the light appears and the clock starts.
void OvenNode::doBake() {
    if (!ovenSprite->setTexture(kBodyBaking)) ELOGW(kTag, "oven picture %s is missing", kBodyBaking);
    if (onBakeCallback) onBakeCallback(this, 0);
    RefPtr<ParticleSystem> light = ParticleSystem::create(kLight);
    light->setPosition(0.f, 200.f);
    lightClip->addChild(light, 0, kLightName);
    // The knob's turn is the timer: 15 s for half a turn back, from 70 to -110 for example, and
    // then the bake ends.
    timeKnob->runAction(Sequence::create(RotateBy::create(15.f, -180.f), CallFunc::create([this] { stopBake(); })));
}

void OvenNode::stopBake() {
    // The cast also gives null when no light is found, so stopping without a running bake skips
    // this step.
    if (auto* light = dynamic_cast<ParticleSystem*>(lightClip->getChildByName(kLightName))) {
        light->stopSystem();
        lightClip->removeChild(light);
    }
    // Ends only what waits on the oven itself, such as the delayed voice line or a pending door
    // report. The doors, the panel and the knobs run their own actions and are not touched.
    stopAllActions();
    if (!ovenSprite->setTexture(kBody)) ELOGW(kTag, "oven picture %s is missing", kBody);
    // Set before the callback, so a handler that asks getBaked already gets true.
    baked = true;
    switchBaking = false;
    if (onBakeCallback) onBakeCallback(this, 1);
}

void OvenNode::setSwitchEnable(bool enable) {
    if (!switchButton) {
        ELOGD(kTag, "the oven has no switch to %s", enable ? "enable" : "disable");
        return;
    }
    if (!enable || !switchBaking) switchButton->setTouchEnabled(enable);
}

void OvenNode::_onButtonCallbak(Ref*, int touchType) {
    if (touchType != 2) return;
    if (!switchButton) {
        ELOGD(kTag, "the oven has no switch; nothing to bake with");
        return;
    }
    switchButton->setRotation(90.f);
    setSwitchEnable(false);
    setTouchEnable(false);
    doBake();
    switchBaking = true;
    switchButton->runAction(Sequence::create(RotateBy::create(5.f, -90.f), CallFunc::create([this] { stopBake(); })));
}
