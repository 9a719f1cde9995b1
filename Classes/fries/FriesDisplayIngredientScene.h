#pragma once

#include <array>

#include "core/DisplayIngredientScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
} // namespace engine

// The fries' recipe page: the seven ingredients drop onto a board laid over the fries kitchen.
class FriesDisplayIngredientScene : public DisplayIngredientScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FriesDisplayIngredientScene> create();

    ~FriesDisplayIngredientScene() override;
    void _initData() override;

    // Picture names, also the names of their landing places in the page's layout, in drop order.
    static const std::array<const char*, 7> sFriesIngredients;
    static constexpr int kSceneNumber = 18;

protected:
    FriesDisplayIngredientScene();
    std::string _ingredientName(std::size_t i) const override { return sFriesIngredients[i]; }
    // The board over the kitchen, where the ingredients land.
    void _addBackgroundDetail() override;
};
