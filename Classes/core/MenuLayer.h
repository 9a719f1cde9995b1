#pragma once

#include <array>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

// The recipe card: flies in with the current food's recipe and a tick beside every ingredient
// already added, stays 5 s and flies away, removing itself. Shown modally it blocks the scene
// and closes on a tap.
class MenuLayer : public engine::Layer {
public:
    static constexpr int kFoods = 5;
    static constexpr int kRows = 10;

    // Food f, row r at f × 10 + r; true shows that row's tick.
    static std::array<bool, kFoods * kRows> sIngredientVector;

    static engine::RefPtr<MenuLayer> create();
    ~MenuLayer() override;

    bool init() override;

    void showMenu(int food, bool modal);
    void hideMene();

    // Rows and foods outside the card are ignored.
    static void addIngredient(int food, int row, bool ticked);
    static void reset();
    // Sparkle, jump and wobble on a node (the bar's recipe-card button), with "magic.mp3".
    static void showAddIngredientAnimation(engine::Node* node);

    engine::Sprite* getCard() const { return card_; }
    bool isClosable() const { return closable_; }
    bool isModal() const { return modal_; }

protected:
    MenuLayer() = default;

private:
    engine::Sprite* card_ = nullptr;
    engine::Sprite* foodPicture_ = nullptr;
    bool closable_ = false;
    bool modal_ = false;
    bool hiding_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
