#pragma once

#include <array>

#include "core/DisplayIngredientScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
} // namespace engine

// The pizza's recipe page: the six dough ingredients drop onto the counter of the pizza kitchen.
class PizzaDisplayIngredientScene : public DisplayIngredientScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<PizzaDisplayIngredientScene> create();

    ~PizzaDisplayIngredientScene() override;
    void _initData() override;

    // Picture names, also the names of their landing places in the page's layout, in drop order.
    static const std::array<const char*, 6> sPizzaIngredients;
    static constexpr int kSceneNumber = 17;

protected:
    PizzaDisplayIngredientScene();
    std::string _ingredientName(std::size_t i) const override { return sPizzaIngredients[i]; }
    // The counter in front of the kitchen wall.
    void _addBackgroundDetail() override;
};
