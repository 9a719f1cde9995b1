#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The pizza's first step: flour scooped with a cup, then water, yeast, salt and oil poured into
// the bowl in that order, the dough stirred with a wooden spoon and left to rise under a cloth;
// then the base step replaces it.
class PizzaMixScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PizzaMixScene> create();
    ~PizzaMixScene() override = default;

    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    // Moves counted a stage apart, the stages with a picture of their own, and the last.
    static constexpr int kMovesPerStage = 210;
    static constexpr int kLastStage = 4;

    engine::Sprite* background = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Node* mixContent = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* flourBagBack = nullptr;
    engine::Sprite* flourBagFront = nullptr;
    engine::Sprite* oilBowl = nullptr;
    engine::Sprite* saltBowl = nullptr;
    engine::Sprite* yeastBowl = nullptr;
    engine::Sprite* cloth = nullptr;
    DragNode* yeastSpoon = nullptr;
    DragNode* flourCup = nullptr;
    DragNode* oilSpoon = nullptr;
    DragNode* saltSpoon = nullptr;
    DragNode* waterJug = nullptr;
    DragNode* whisk = nullptr;
    int addedCount = 0;
    int mixMoves = 0;
    bool mixStarted = false;

protected:
    PizzaMixScene() = default;

    void _showMixIngredient(int index);
    void _createMixUI();
    void _addIngredient(DragNode* tool);
    void _back(DragNode* tool);
    void _finishAdd(int count);
    void _showWhisk();
    void _removeWhisk();
    void _mixBatter();
    void _finishMix();
    void _ferment();
    void _finishAll();

private:
    void scoopFlour();
    void startFlip();
    // The picture of a tool's drag sprite swapped in place.
    void showToolPicture(DragNode* tool, const std::string& picture);
    // A bowl layer added to the mix content, see-through at first; null when it cannot be loaded.
    engine::Sprite* addBowlLayer(const std::string& picture, const engine::Vec2& at, int z, int tag);
};
