#pragma once

#include <vector>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
struct Acceleration;
class Event;
class EventListenerAcceleration;
class Scene;
class Sprite;
} // namespace engine

// The frying step: two spoonfuls of oil into the pan, then three patties one at a time: each
// fries one side, is flipped by tilting the phone, fries the other side and is carried by the
// shovel to the plate on the left.
class BurgerFryBeafScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerFryBeafScene> create();

    ~BurgerFryBeafScene() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    void onAccelerationCallback(engine::Acceleration* sample, engine::Event* event);
    // Whether a gravity sample (in g) is a tilt that flips the patty.
    static bool isFlipTilt(double x, double y);

    static constexpr int kPatties = 3;

    engine::Sprite* background = nullptr;
    engine::RefPtr<engine::EventListenerAcceleration> accelerationListener;
    engine::Sprite* stove = nullptr;
    engine::Sprite* stoveFire = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* panOil = nullptr;
    engine::Sprite* oilBottle = nullptr;
    DragNode* oilSpoon = nullptr;
    DragNode* shovel = nullptr;
    engine::Sprite* leftPlate = nullptr;
    engine::Sprite* rightPlate = nullptr;
    DragNode* fryingPatty = nullptr;
    engine::Sprite* pattyInPan = nullptr;
    std::vector<DragNode*> rawPatties;
    int oilPourCount = 0;
    int flipCount = 0;
    int platedCount = 0;

protected:
    BurgerFryBeafScene() = default;

private:
    void _showStove();
    void _showPan();
    void _showOil();
    void _finishAddOil();
    void _showBeaf();
    void _hideBeafPlate();
    void _showBeafPlate();
    void _doFry();
    void _finishFry();
    void _showShovel();
    void _showPlateLeft();
    void _removeShovel();
    void _finishAll();
    // Where the fry step leads once the last patty is plated.
    void _openDecorateStep();

    void _pourOil();
    void _putIntoPan(DragNode* patty);
    void _jiggle();
    engine::Vec2 _fryingSpot() const;
};
