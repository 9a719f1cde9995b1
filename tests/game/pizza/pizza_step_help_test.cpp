/*
 * Checks that saving a step's picture replaces both the file and its cached texture, and that a
 * failed save leaves no older picture behind. The second half needs the first: the file saved
 * there is the one the failed save must remove.
 */
#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "pizza/PizzaStepHelp.h"
#include "tests/game/pizza/PizzaFixture.h"

using namespace engine;

namespace {

using PizzaStepHelpTest = PizzaFixture;

// A picture handed to the next step is the new one or none: never an earlier pizza's.
TEST_F(PizzaStepHelpTest, ASavedPictureReplacesTheOldOneWholeAndAFailedSaveLeavesNone) {
    const std::string path = writePicture("normal_dec.png", 8, 8, Color4B{255, 0, 0, 255});
    // Loaded on purpose, so there is a cached texture to drop.
    ASSERT_TRUE(TextureCache::getInstance()->addImage(path));

    RefPtr<MyRenderTexture> target = MyRenderTexture::create(30, 20);
    ASSERT_TRUE(target);
    target->clear(0, 0, 1, 1);
    ASSERT_TRUE(PizzaStepHelp::savePicture(target.get(), "normal_dec.png"));
    EXPECT_FALSE(TextureCache::getInstance()->getTextureForKey(path)) << "the cached old picture is dropped";
    RefPtr<Image> saved = Image::createFromFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), 30);
    // Index 2 is the blue byte of the first pixel; the old picture was pure red and would give 0.
    EXPECT_EQ(saved->getData()[2], 255) << "blue, the new picture";
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path + ".part")) << "no side file left";

    EXPECT_FALSE(PizzaStepHelp::savePicture(nullptr, "normal_dec.png"));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path)) << "a failed save removes the older picture";
}

} // namespace
