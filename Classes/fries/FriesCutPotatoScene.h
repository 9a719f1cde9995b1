#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// The first fries step: three potatoes, one after another, dragged from the basin onto the board,
// cut in ten knife strokes and the fries dragged onto the plate; then the frying step.
class FriesCutPotatoScene : public ExtensionScene {
public:
    static constexpr int kCuts = 10;
    static constexpr int kPotatoes = 3;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FriesCutPotatoScene> create();
    ~FriesCutPotatoScene() override;

    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void _initData();

    void _showBoard();
    void _showPotatoPlate();
    void _showLeftPlate();
    void _showKnife();
    void _finish();

    // Where the knife lands for cut n, from the potato on the board; and the strips cut n frees.
    static float knifeOffset(int n) { return n <= 3 ? 50.f - 45.f * n : 350.f - 50.f * n; }
    static int stripsOfCut(int n);

    engine::Sprite* background = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* basin = nullptr;
    engine::Sprite* leftPlate = nullptr;
    engine::Sprite* basinPotatoes = nullptr;
    DragNode* potatoes = nullptr;
    DragNode* knife = nullptr;
    engine::Sprite* boardPotato = nullptr;
    engine::Node* stripHolder = nullptr;
    engine::Sprite* cutPiece = nullptr;
    int cutCount = 0;
    int potatoCount = 0;

protected:
    FriesCutPotatoScene() = default;

private:
    void placePotato(DragNode* prop);
    void cut(DragNode* prop);
    void cutAlong(int n);
    void cutAcross(int n);
    void friesToPlate(DragNode* prop);
    void showBasin(int number);
};
