#pragma once

#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Event;
class Ref;
class Touch;
} // namespace engine

// The oven of the bake steps: a body, a door that swings open and shut, a control panel with a
// temperature dial and a time dial, and a light inside while it bakes. A tap on the door works
// it while door taps are on; in dial mode strokes turn the knobs 4° a move; when both dials are
// set and the finger lifts, the panel flies back and a 15 s bake runs. Placement comes from the
// layout "res/OvenNode.csb", read and never shown.
class OvenNode : public engine::Node {
public:
    static engine::RefPtr<OvenNode> create();
    ~OvenNode() override = default;
    bool init() override;

    // Told after door events.
    std::function<void(OvenNode* oven)> onDoorCallback;
    // Told with 0 when a bake starts and 1 when it ends.
    std::function<void(OvenNode* oven, int stage)> onBakeCallback;

    // Temperature 250 takes the 250 dial (target 105); time 8 gives the time target 170.
    void setOvenSettings(int temperature, int time);
    void openDoor();
    void closeDoor();
    // The closed door in world coordinates: the body's point (140, 65), 500 × 420.
    engine::Rect getDoorWorldRect() const;
    // Where a touch works the door: the closed door, or the band under the oven when open.
    engine::Rect getDoorTouchWorldRect() const;
    // The panel flies in; the dials take strokes 0.5 s later.
    void showControlFrame();
    void doBake();
    void stopBake();

    virtual bool getIsOpen() const { return isOpen; }
    virtual bool getTouchEnable() const { return touchEnable; }
    virtual void setTouchEnable(bool enable) { touchEnable = enable; }
    virtual bool getBaked() const { return baked; }
    virtual void setBaked(bool value) { baked = value; }
    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchCancelled(engine::Touch* touch, engine::Event* event);

    // The switch is never attached, so both do nothing.
    void setSwitchEnable(bool enable);
    void _onButtonCallbak(engine::Ref* sender, int touchType);
    void _showControlFrame();
    void _hideControlFrame();

    // Parts, for the owner's placement and for reading state.
    engine::Sprite* getOvenSprite() const { return ovenSprite; }
    engine::Sprite* getDoorClosedSprite() const { return doorClosedSprite; }
    engine::Sprite* getDoorOpenSprite() const { return doorOpenSprite; }
    engine::Node* getControlPanel() const { return controlPanel; }
    engine::Sprite* getPanelFrame() const { return panelFrame; }
    engine::Sprite* getTempDial() const { return tempDial; }
    engine::LayerGradient* getTempGauge() const { return tempGauge; }
    engine::LayerColor* getTempCover() const { return tempCover; }
    engine::Sprite* getTempKnob() const { return tempKnob; }
    engine::Sprite* getTimeDial() const { return timeDial; }
    engine::Sprite* getTimeKnob() const { return timeKnob; }
    engine::ClippingNode* getLightClip() const { return lightClip; }
    float getTempTarget() const { return tempTarget; }
    float getTimeTarget() const { return timeTarget; }
    bool isTempSet() const { return tempSet; }
    bool isTimeSet() const { return timeSet; }
    bool isDialMode() const { return dialMode; }

protected:
    OvenNode() = default;

private:
    // The gauge, cover and knob on the temperature dial, from a stencil picture.
    void buildTempGauge(const std::string& mask, const engine::Vec2& vector);
    void tellDoor();

    bool isOpen = false;
    bool touchEnable = false;
    bool baked = false;
    engine::Sprite* ovenSprite = nullptr;
    engine::Sprite* doorClosedSprite = nullptr;
    engine::Sprite* doorOpenSprite = nullptr;
    engine::Button* switchButton = nullptr;
    engine::Node* controlPanel = nullptr;
    engine::Sprite* panelFrame = nullptr;
    engine::Sprite* tempDial = nullptr;
    engine::ClippingNode* tempGaugeClip = nullptr;
    engine::LayerGradient* tempGauge = nullptr;
    engine::LayerColor* tempCover = nullptr;
    engine::Sprite* tempKnob = nullptr;
    engine::ClippingNode* lightClip = nullptr;
    engine::Sprite* timeDial = nullptr;
    engine::Sprite* timeKnob = nullptr;
    bool switchBaking = false;
    bool dialMode = false;
    int timeKnobStart = -102;
    int tempKnobStart = -108;
    float panelScale = 1.f;
    bool tempSet = false;
    bool timeSet = false;
    engine::Vec2 panelPosition;
    float tempTarget = 180.f;
    float timeTarget = 175.f;
};
