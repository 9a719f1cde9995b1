/*
 * Declares a step whose progress lies in three counters and the dragState of its one drag node.
 * The node pointers start as null and are filled while init runs; a picture that cannot be made
 * leaves its pointer null, so test before use.
 */
#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Event;
class NodeGrid;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class TouchLayer;

// The rolling step, three times over: a ball of meat is dragged from the bowl onto the board,
// rubbed flat, patted three times and dragged to the row beside the board.
class BurgerRollBeafScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerRollBeafScene> create();

    ~BurgerRollBeafScene() override;
    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMove(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);

    static const int sRollMovesPerStage;
    static constexpr int kPatties = 3;

    engine::Sprite* rollBackground = nullptr;
    TouchLayer* rollTouchLayer = nullptr;
    engine::Sprite* rollBowl = nullptr;
    engine::Sprite* rollBowlMeat = nullptr;
    engine::Sprite* rollBoard = nullptr;
    // Serves for all the patties in turn, and is hidden while the grid shows the one being worked.
    DragNode* rollPatty = nullptr;
    engine::NodeGrid* rollPattyGrid = nullptr;
    engine::Sprite* rollPattyFlat = nullptr;
    int rollMoveCount = 0;
    // Also picks the bowl's picture and the place in the row, so it is raised only after a patty
    // is placed.
    int rollPattiesDone = 0;
    // 0 to 3 while rubbing, 4 to 6 while waiting for a pat, 7 when the patty is ready.
    int rollStage = 0;

protected:
    BurgerRollBeafScene() = default;

private:
    void _showBowl();
    void _showBoard();
    void _finishRoll();
    void _finish();
    bool _onPatty(const engine::Vec2& worldPoint) const;
    void _showFlat(int picture);
};
