#pragma once

#include <array>

#include "core/DisplayIngredientScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

// The nachos' recipe page: eight bowls drop in, six of them filled; a bowl and its filling fall as one.
class NachoDisplayIngredientScene : public DisplayIngredientScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<NachoDisplayIngredientScene> create();

    ~NachoDisplayIngredientScene() override;
    void _initData() override;

    // A bowl's picture, also the name of its landing place, and its filling's picture (empty for none).
    struct Bowl {
        const char* body;
        const char* food;
    };
    // In drop order.
    static const std::array<Bowl, 8> sNachoDisplayIngredients;
    static constexpr int kSceneNumber = 19;

protected:
    NachoDisplayIngredientScene();
    std::string _ingredientName(std::size_t i) const override { return sNachoDisplayIngredients[i].body; }
    // A holder with the bowl and, over it, its filling cut to the filling's own shape.
    engine::Node* _addIngredient(std::size_t i) override;
};
