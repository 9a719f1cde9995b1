#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/Image.h"
#include "tests/game/burger/BurgerFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace engine {
class Node;
}
class ExtensionScene;

// A nachos step on the burger steps' phone-shaped view, with the nachos as the chosen food, a
// seeded random source, and screenshots in the test's output folder.
class NachosFixture : public BurgerFixture {
protected:
    void SetUp() override;

    // The bar's button of that tag, if shown and enabled.
    static engine::Node* button(ExtensionScene* step, int tag);
    // Taps the bar's button of that tag where it stands (shown or not).
    void tapButton(ExtensionScene* step, int tag);
    static bool ticked(int row);
    // Whether the writable folder holds the file.
    static bool written(const std::string& name);
    // The picture of that name in the writable folder; null when it cannot be read.
    static engine::RefPtr<engine::Image> savedPicture(const std::string& name);
    // A pixel counted from the top left.
    static engine::Color4B pixel(const engine::Image& image, int x, int y);
    void screenshot(const std::string& name);

    testing_support::ScreenshotFolder shots;
};
