#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
class Sprite;
} // namespace engine
class ContainerNode;

// The nachos' first step: six bowls come in one after the other; a handful dragged from each
// onto the pan showers 25 pieces into it. "next" moves on to the next bowl (chips want three
// pours first). Every piece is recorded in the play state so the bake step can rebuild the pan.
class NachoAddIngredientScene : public ExtensionScene {
public:
    static constexpr int kRowCount = 6;
    static constexpr int kPiecesPerPour = 25;

    struct Row {
        const char* bodyPrefix;
        const char* foodPrefix;
        const char* name;
    };
    static const Row sNachoIngredients[kRowCount];
    // 2 for the tomato and the onion, 1 for the others.
    static int variantCount(int row);
    // The nachos' recipe-card row of an ingredient row.
    static int recipeRow(int row);

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<NachoAddIngredientScene> create();

    void onEnter() override;
    bool init() override;
    void onButtonCallback(engine::Button* button) override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    engine::Sprite* background = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Node* pieces = nullptr;
    engine::Node* bowlHolder = nullptr;
    DragNode* handful = nullptr;
    bool nextAllowed = false;
    int ingredientIndex = 0;
    int pourCount = 0;
    // Set by the sixth "next": the step is ending and takes no more "next".
    bool finishing = false;

protected:
    NachoAddIngredientScene() = default;

private:
    void _showPan();
    void _showIngredient(int row);
    void _finish();

    void _pour(int row);
    void _fadeInPiece(engine::Sprite* piece);
    ContainerNode* _container() const;
    void _setBowlFood(const char* picture);
};
