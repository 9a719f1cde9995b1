#pragma once

#include <array>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The burger's recipe page: the card, two voice lines and the ten ingredients dropping onto the
// table one after another; when the show is over it presses next itself, which pushes the first step.
class BurgerDisplayIngredientScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<BurgerDisplayIngredientScene> create();

    ~BurgerDisplayIngredientScene() override;
    void onEnter() override;
    bool init() override;
    virtual void _initData();

    // Picture names, also the names of their landing places in the page's layout, in drop order.
    static const std::array<const char*, 10> sBurgerIngredients;
    static constexpr int kSceneNumber = 15;

    engine::Sprite* displayBackground = nullptr;

protected:
    BurgerDisplayIngredientScene() = default;

private:
    void _dropIngredients();
    void _pulseMenuButton();
};
