/*
 * Builds the table that the recipe page tests run over, one row for each of the five foods. A row
 * ties a scene type to the values expected of it: the template argument supplies both the function
 * that creates the scene and the one that finds its page, so the two cannot disagree. Tests read
 * places, pictures and fillings with one shared index, so the three lists must stay equally long.
 */
#include "tests/game/recipes/RecipePages.h"

#include "burger/BurgerDisplayIngredientScene.h"
#include "fries/FriesDisplayIngredientScene.h"
#include "hotdog/HotdogDisplayIngredientScene.h"
#include "nachos/NachoDisplayIngredientScene.h"
#include "pizza/PizzaDisplayIngredientScene.h"

using namespace engine;

namespace {

// Searches depth first and returns the first match below root; root itself is not tested. A null
// root gives null, so a caller may pass on a scene that is not there.
template <typename T> DisplayIngredientScene* findPage(Node* root) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (auto* page = dynamic_cast<T*>(child.get())) return page;
        if (DisplayIngredientScene* page = findPage<T>(child.get())) return page;
    }
    return nullptr;
}

template <typename T>
RecipePage page(const char* name, int food, const char* layout, std::vector<std::string> places,
                std::vector<std::string> fillings, int sceneNumber, const char* screenName, float finish, float next) {
    std::vector<std::string> pictures;
    for (const std::string& place : places)
        pictures.push_back(place + ".png");
    for (std::string& filling : fillings)
        if (!filling.empty()) filling += ".png";
    // With no fillings given, one empty string per place keeps fillings[i] valid: pizza's six
    // places get six.
    if (fillings.empty()) fillings.assign(places.size(), "");
    return {name,         food,     [] { return T::scene(); },
            &findPage<T>, layout,   places,
            pictures,     fillings, sceneNumber,
            screenName,   finish,   next};
}

} // namespace

void PrintTo(const RecipePage& page, std::ostream* out) { *out << page.name; }

const std::vector<RecipePage>& recipePages() {
    // Built on the first call and shared afterwards. The two times follow from the number of
    // places: landings come every 0.6 s from 6.5 s, the finish 2.1 s after the last one and next
    // 0.5 s later. The hotdog's seven places give 6.5 + 3.6 + 2.1 = 12.2 and then 12.7, so adding
    // a place moves both.
    static const std::vector<RecipePage> all = {
        page<HotdogDisplayIngredientScene>("hotdog", 0, "HotdogDisplayLayer.csb",
                                           {"onions", "chili", "paprika", "sugar", "garlic", "mustard", "oil"}, {}, 16,
                                           "food0.0_tovanu_hotdog", 12.2f, 12.7f),
        page<NachoDisplayIngredientScene>(
            "nachos", 1, "NachoDisplayLayer.csb",
            {"bowl_b", "bowl_c", "bowl_n", "bowl_o", "bowl_p", "bowl_t", "cream0", "salsa0"},
            {"bowl_beans1", "bowl_cheese1", "bowl_nachos1", "bowl_onion1", "bowl_pepper1", "bowl_tomato1", "", ""}, 19,
            "food0.0_tovanu_nachos", 12.8f, 13.3f),
        page<PizzaDisplayIngredientScene>("pizza", 2, "PizzaDisplayLayer.csb",
                                          {"water0", "flour0", "yeast", "oil", "measuring_cup0", "salt"}, {}, 17,
                                          "food0.0_tovanu_pizza", 11.6f, 12.1f),
        page<BurgerDisplayIngredientScene>(
            "burger", 3, "BurgerDisplayLayer.csb",
            {"onions", "beef", "garlic", "pepper", "sauce", "slat", "plate", "egg", "bread", "milk"}, {}, 15,
            "food0.0_tovanu_burger", 14.f, 14.5f),
        page<FriesDisplayIngredientScene>(
            "fries", 4, "FriesDisplayLayer.csb",
            {"citric_acid", "dextrose", "vegetable_oil", "acid_pyrophosphate", "beefflavor", "potatos", "salt"}, {}, 18,
            "food0.0_tovanu_frenchfries", 12.2f, 12.7f),
    };
    return all;
}
