#pragma once

#include <cstddef>
#include <string>

#include "core/ExtensionScene.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// A food's recipe page: its card, two voice lines and the ingredients dropping one after another
// onto the places of the page's layout; when the show is over the page presses next itself, so
// that GameUIEvent pushes the food's first step over it. Each food's page gives its own values.
class DisplayIngredientScene : public ExtensionScene {
public:
    ~DisplayIngredientScene() override;
    void onEnter() override;
    bool init() override;
    // Sets the page's picture folder.
    virtual void _initData() = 0;

    engine::Sprite* displayBackground = nullptr;

protected:
    // What tells one food's page from another's.
    struct Page {
        // Under the folder's parent (localRootPath), at the centre of the screen.
        const char* background;
        // The landing places, one child per ingredient name; read, never shown.
        const char* layout;
        // Reported each time the page comes on stage.
        const char* screenName;
        // Copied into GameUIEvent, whose next then pushes the food's first step.
        int sceneNumber;
        // Ingredients, in drop order.
        std::size_t count;
    };
    explicit DisplayIngredientScene(const Page& page) : page_(page) {}

    // The name of ingredient i's place in the layout; by default also its picture's (+ ".png").
    virtual std::string _ingredientName(std::size_t i) const = 0;
    // Pictures over the background, before the card; none by default.
    virtual void _addBackgroundDetail() {}
    // Ingredient i's node, added to the content layer; null leaves the ingredient out.
    virtual engine::Node* _addIngredient(std::size_t i);

private:
    void _dropIngredients();
    void _pulseMenuButton();

    const Page page_;
};
