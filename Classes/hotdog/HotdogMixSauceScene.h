#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine

// The hot dog's fourth step: oil, mustard, chilli and smoked paprika into the bowl, then 800
// whisk moves inside the bowl make the sauce smooth.
class HotdogMixSauceScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogMixSauceScene> create();

    ~HotdogMixSauceScene() override;
    void onEnter() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    static constexpr int kMovesPerStage = 200;
    static constexpr int kStages = 4;

    engine::Sprite* background = nullptr;
    engine::Sprite* bowl = nullptr;
    engine::Node* sauceNode = nullptr;
    engine::Sprite* oilDish = nullptr;
    DragNode* oilSpoon = nullptr;
    engine::Sprite* mustard = nullptr;
    DragNode* mustardPlate = nullptr;
    engine::Sprite* chilliDish = nullptr;
    DragNode* chilliSpoon = nullptr;
    engine::Sprite* paprikaDish = nullptr;
    DragNode* paprikaSpoon = nullptr;
    DragNode* whisk = nullptr;
    int addedCount = 0;
    int whiskCount = 0;

protected:
    HotdogMixSauceScene() = default;

private:
    void _showBowl();
    void _showOil();
    void _showMustard();
    void _showChilli();
    void _showPaprika();
    void _showWhisk();
    void _addOil();
    void _addMustard();
    void _addChilli();
    void _addPaprika();
    void _finishAddOil();
    void _finishAddMustard();
    void _finishAddChilli();
    void _finishAddPaprika();
    void _mixBatter();
    void _finishMix();

    // Pours one ingredient picture into the bowl: it grows from 0.2 while it fades in.
    void pourIntoBowl(const char* picture);
    // A spoon with a load from its dish: filled over the dish, poured over the bowl.
    void moveScoop(DragNode* spoon, engine::Sprite* dish, const char* loadName, const char* loadPicture,
                   void (HotdogMixSauceScene::*pour)());
    void emit(const std::string& texture, DragNode* spoon, int particles, bool flipped);
    DragNode* makeSpoon(const char* picture, const char* name, const engine::Vec2& rest);
    engine::Rect bowlBox() const;
};
