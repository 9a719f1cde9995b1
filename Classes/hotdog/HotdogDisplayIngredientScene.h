#pragma once

#include <array>

#include "core/DisplayIngredientScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
} // namespace engine

// The hot dog's recipe page: the seven ingredients of the onion topping and the dressing drop in.
class HotdogDisplayIngredientScene : public DisplayIngredientScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogDisplayIngredientScene> create();

    ~HotdogDisplayIngredientScene() override;
    void _initData() override;

    // Picture names, also the names of their landing places in the page's layout, in drop order.
    static const std::array<const char*, 7> sHotdogIngredients;
    static constexpr int kSceneNumber = 16;

protected:
    HotdogDisplayIngredientScene();
    std::string _ingredientName(std::size_t i) const override { return sHotdogIngredients[i]; }
};
