#pragma once

#include <array>

#include "core/DisplayIngredientScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
} // namespace engine

// The burger's recipe page: the ten ingredients drop onto the table in the burger's kitchen.
class BurgerDisplayIngredientScene : public DisplayIngredientScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerDisplayIngredientScene> create();

    ~BurgerDisplayIngredientScene() override;
    void _initData() override;

    // Picture names, also the names of their landing places in the page's layout, in drop order.
    static const std::array<const char*, 10> sBurgerIngredients;
    static constexpr int kSceneNumber = 15;

protected:
    BurgerDisplayIngredientScene();
    std::string _ingredientName(std::size_t i) const override { return sBurgerIngredients[i]; }
};
