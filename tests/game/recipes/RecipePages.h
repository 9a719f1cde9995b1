#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

class DisplayIngredientScene;
namespace engine {
class Node;
} // namespace engine

// The five foods' recipe pages as the choice scene opens them: one row each.
struct RecipePage {
    const char* name;
    int food; // the cart, and GameDataManager's current food
    std::function<engine::RefPtr<engine::Scene>()> scene;
    // The page of this food below root, or null (another food's page is not it).
    std::function<DisplayIngredientScene*(engine::Node*)> find;
    const char* layout;
    // Layout place names in drop order, with each one's picture and filling ("" for none).
    std::vector<std::string> places;
    std::vector<std::string> pictures;
    std::vector<std::string> fillings;
    int sceneNumber;
    const char* screenName;
    float finish; // "done.mp3", seconds after the page came on stage
    float next;   // next pressed
};

void PrintTo(const RecipePage& page, std::ostream* out);
const std::vector<RecipePage>& recipePages();
