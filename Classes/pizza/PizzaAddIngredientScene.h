#pragma once

#include <string>

#include "core/DecorateConfigData.h"
#include "core/DecorateTypeConfigData.h"
#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Event;
class NodeGrid;
class Scene;
class Sprite;
class Touch;
} // namespace engine
class DecTypeScrollView;
class ItemScrollView;
class ScribbleNode;
class TouchLayer;

// The pizza's second step, one scene in stages: flour dusted on the worktop, the dough poured
// out and rolled flat, moved onto the pan, oil brushed and sauce spread over it, cheese grated
// on and toppings placed; at "next" the layers are saved for the bake step, which replaces it.
class PizzaAddIngredientScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PizzaAddIngredientScene> create();
    ~PizzaAddIngredientScene() override;

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    // Counters that live for the whole run: a layer left part-way goes on counting in the next pizza.
    static int& oilStrokes();
    static int& sauceStrokes();
    static int& shredCount();

    // A layer counts as done when this share (percent) of its paintable area is painted.
    static constexpr float kCoverageDone = 96.f;
    // Whether a coverage completes a layer whose reference coverage is `reference`; a target
    // with no opaque pixel (reference 0 or below) can take no paint and counts as covered.
    static bool coverageDone(int coverage, int reference);
    // The opacity of the paint left on a tool at that coverage.
    static int coatOpacity(int coverage, int reference);

    engine::Sprite* background = nullptr;
    engine::Sprite* bowlBack = nullptr;
    engine::Sprite* bowlFront = nullptr;
    engine::Sprite* batter = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* pizzaBase = nullptr;
    engine::NodeGrid* doughGrid = nullptr;
    engine::Sprite* doughPicture = nullptr;
    engine::Sprite* flourLayer = nullptr;
    DragNode* rollTool = nullptr;
    engine::Sprite* oilPlate = nullptr;
    engine::Sprite* saucePlate = nullptr;
    DragNode* oilBrush = nullptr;
    DragNode* sauceSpoon = nullptr;
    ScribbleNode* oilCanvas = nullptr;
    ScribbleNode* sauceCanvas = nullptr;
    bool oilDipped = false;
    bool sauceDipped = false;
    int oilReference = 100;
    int sauceReference = 100;
    DragNode* grater = nullptr;
    DragNode* cheese = nullptr;
    engine::Node* cheeseLayer = nullptr;
    bool gratingStarted = false;
    int sliceCount = 0;
    DecTypeScrollView* categoryBar = nullptr;
    ItemScrollView* itemStrip = nullptr;
    TouchLayer* touchLayer = nullptr;
    std::string categoryName;
    std::string categoryTypeName;
    engine::Sprite* decorationFrame = nullptr;
    engine::Node* rawToppingLayer = nullptr;
    // Held by the scene and never in the node tree: drawn only when it is saved.
    engine::RefPtr<engine::Node> bakedToppingLayer;
    int selectedItem = -1;
    bool placingArmed = false;
    bool meatHintShown = false;
    bool fruitHintShown = false;
    bool vegetableHintShown = false;
    int rollMoves = 0;

    // Counted moves a rolling stage apart, and the grating moves that end the cheese.
    static constexpr int kRollStage = 400;
    static constexpr int kGratingMoves = 180;

    void _onTypeCallback(int index, DecorateTypeConfigData record, bool selected);
    void _onDecorationCallback(int itemNumber, DecorateConfigData record);
    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    PizzaAddIngredientScene() = default;

    void _createRollUI();
    void _showSpreadFlour();
    void _pourDough();
    void _showRollTool();
    void _finishRoll();
    void _showPan();
    void _removeRollTool();

    void _createSauceUI();
    void _showSauceIngredient();
    void _brushOil();
    void _brushSauce();
    void _finishBrushOil();
    void _finishBrushSauce();
    void _removeSauceIngredient();

    void _createCheeseUI();
    void _showCheeseIngredient();
    void _sliceCheese();
    void _finishCheeseSlice();
    void _savePizza();
    void _savePizzaDecoration();
    void _savePizzaDecorationRipe();
    void _showDecorations();
    void _removeDecorations();
    void _finishDecorate();

private:
    void rollMove(const engine::Vec2& point);
    void endRolling();
    void flattenDough();
    // One dip or stroke of a tool over its canvas; shared by the oil and the sauce.
    void brush(DragNode* tool, ScribbleNode* canvas, bool& dipped, int reference, int& strokes, float turn,
               const char* coat, const char* coatName, const char* target, bool oil);
    int referenceCoverage(const std::string& target) const;
    // The layer drawn with its origin in the middle of a pan-sized picture, saved under `name`.
    void saveLayer(engine::Node* layer, const std::string& name);
    bool* hintFlag(const std::string& typeName);
};
