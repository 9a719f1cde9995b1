/*
 * Prepares a nachos test on top of the burger fixture and gives it lookups for buttons, recipe
 * ticks, written files and single pixels. The button helpers accept a null step or one without a
 * bar.
 */
#include "tests/game/nachos/NachosFixture.h"

#include "core/ExtensionScene.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Widget.h"

using namespace engine;

void NachosFixture::SetUp() {
    // The base set-up goes first, so the food and the seed set below are what the test starts
    // with.
    BurgerFixture::SetUp();
    GameDataManager::getInstance()->currentFood = 1;
    Random::shared().seed(19);
}

Node* NachosFixture::button(ExtensionScene* step, int tag) {
    Node* found = step && step->uiLayout ? step->uiLayout->getButton(tag) : nullptr;
    auto* widget = dynamic_cast<Widget*>(found);
    return widget && widget->isVisible() && widget->isEnabled() ? found : nullptr;
}

void NachosFixture::tapButton(ExtensionScene* step, int tag) {
    if (Node* found = step && step->uiLayout ? step->uiLayout->getButton(tag) : nullptr) tapNode(found);
}

// Each food has a block of kRows ticks, and nachos are food 1.
bool NachosFixture::ticked(int row) { return MenuLayer::sIngredientVector[1 * MenuLayer::kRows + row]; }

bool NachosFixture::written(const std::string& name) {
    return FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->getWritablePath() + name);
}

void NachosFixture::screenshot(const std::string& name) { testing_support::saveScreen(shots.path(), name); }

RefPtr<Image> NachosFixture::savedPicture(const std::string& name) {
    return Image::createFromFile(FileUtils::getInstance()->getWritablePath() + name);
}

Color4B NachosFixture::pixel(const Image& image, int x, int y) {
    // Rows are packed at four bytes a pixel: (230, 130) in a 440-wide picture starts at byte
    // 229720. Both coordinates must lie inside the image.
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}
