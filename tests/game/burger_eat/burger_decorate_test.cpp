// The burger's decorating step, from the patty's arrival to the eat scene it pushes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Unit/GuideLayer.h"
#include "core/DragNode.h"
#include "core/GameUILayoutLayer.h"
#include "core/MenuLayer.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorationUtil.h"
#include "decoration/ItemScrollView.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "tests/game/burger_eat/BurgerFixture.h"
#include "tests/support/LogCount.h"
#include "tests/support/TestFiles.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;

class BurgerDecorateTest : public BurgerFixture {
protected:
    // The picture a placed layer shows.
    static std::string pictureOf(DecorationUtil* layer) {
        // Only a textured sprite directly under the layer counts; sprites nested deeper are passed
        // over. A layer without such a sprite gives an empty string, which fails the path checks
        // below.
        for (Sprite* art : findAll<Sprite>(layer))
            if (art->getParent() == layer && art->getTexture()) return art->getTexture()->getPath();
        return "";
    }
    static bool endsWith(const std::string& text, const std::string& end) {
        // The length is compared first because the unsigned subtraction would wrap round for a
        // text shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // The sprites of the burger other than its buns and its layers: the patty once it is on.
    static std::vector<Sprite*> pattiesOnBun(BurgerDecorateScene* decorate) {
        std::vector<Sprite*> found;
        // Only the burger's direct children are looked at, so the layers, which hang under
        // decorationNode, do not turn up here.
        for (const RefPtr<Node>& child : decorate->burger->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child.get());
                sprite && sprite != decorate->bottomBun && sprite != decorate->topBun)
                found.push_back(sprite);
        return found;
    }
};

TEST_F(BurgerDecorateTest, EverythingComesInFromTheLeftAndThePattyWaitsUntilItHasArrived) {
    BurgerDecorateScene* decorate = runDecorate();
    ASSERT_TRUE(decorate);
    EXPECT_EQ(decorate->sceneNumber, 0);
    EXPECT_LT(decorate->plate->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(decorate->burger->getScale(), 0.5f);
    EXPECT_EQ(decorate->topBun->getPosition(), Vec2(0, 960)) << "the top bun waits out of sight";
    ASSERT_TRUE(decorate->patty);
    EXPECT_EQ(decorate->patty->getName(), "beaf");
    EXPECT_FALSE(decorate->patty->getTouchEnabled());
    for (int tag : {Tag::kTagHome, Tag::kTagMenu}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(barButton(decorate, tag));
        EXPECT_TRUE(barButton(decorate, tag)->isVisible());
    }
    EXPECT_FALSE(barButton(decorate, Tag::kTagNext)) << "next waits for the patty";

    // The two checks stand on either side of the half second: silent at 0.45 s, spoken once by
    // 0.55 s.
    seconds(0.45f);
    EXPECT_EQ(plays("vo_cheese_veggies.mp3"), 0u);
    seconds(0.1f);
    EXPECT_EQ(plays("vo_cheese_veggies.mp3"), 1u);
    seconds(0.5f);
    EXPECT_EQ(decorate->plate->getPosition(), kPlateAtArrival);
    EXPECT_EQ(decorate->burger->getPosition(), Vec2(160, 540));
    EXPECT_EQ(decorate->pattyPlate->getPosition(), Vec2(480, 520));
    EXPECT_EQ(decorate->patty->getPosition(), Vec2(480, 540));
    // The org position has to match the place of arrival, since a refused drop brings the patty
    // back to this same point, as the end of this test shows.
    EXPECT_EQ(decorate->patty->getOrgPosition(), Vec2(480, 540));
    EXPECT_TRUE(decorate->patty->getTouchEnabled());
    EXPECT_FALSE(decorate->guideLayer->getGuide());
    // The hint is still missing about 1 s in and has to be there half a second later, so a patty
    // dragged at once never meets it.
    seconds(0.5f);
    ASSERT_TRUE(decorate->guideLayer->getGuide()) << "the hint from the patty to the plate";
    seconds(0.8f);
    screenshot("decorate_arrival");

    // A drop far from the plate: home again, still draggable, and the hint is gone.
    drag(Vec2(480, 540), Vec2(480, 800), 30);
    EXPECT_FALSE(decorate->guideLayer->getGuide());
    seconds(0.6f);
    EXPECT_EQ(decorate->patty->getPosition(), Vec2(480, 540));
    EXPECT_TRUE(decorate->patty->getTouchEnabled());
}

TEST_F(BurgerDecorateTest, ThePattyLandsOnTheBunOverThePlateOrUpToAHundredAboveIt) {
    // The plate's box at half size: x 45..275, y 472.5..567.5.
    struct Case {
        const char* name;
        Vec2 drop;
        bool placed;
    } cases[] = {
        {"on the plate", {160, 520}, true},
        {"90 above the plate's top", {160, 657}, true},
        {"110 above the plate's top", {160, 677}, false},
        {"beside the plate", {300, 520}, false},
    };
    // The limit of 100 lies between the two upper drops: 657 is 89.5 above the plate's top at
    // 567.5, and 677 is 109.5 above it. The last case is level with the plate but 25 to the right
    // of its edge at 275. Each case gets a fresh scene, because a placed patty cannot be taken
    // back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BurgerDecorateScene* decorate = runDecorate();
        ASSERT_TRUE(decorate);
        dragPatty(decorate, c.drop);
        if (!c.placed) {
            seconds(0.6f);
            ASSERT_TRUE(decorate->patty);
            EXPECT_EQ(decorate->patty->getPosition(), Vec2(480, 540));
            EXPECT_TRUE(pattiesOnBun(decorate).empty());
            // The further second gives a wrongly accepted drop time to bring up the next button.
            seconds(1.f);
            EXPECT_FALSE(barButton(decorate, Tag::kTagNext));
            continue;
        }
        EXPECT_FALSE(decorate->patty);
        const std::vector<Sprite*> onBun = pattiesOnBun(decorate);
        ASSERT_EQ(onBun.size(), 1u);
        // The patty sits at (0, 20) on the burger for both accepted drops, so the place of the
        // drop decides whether it lands but not where.
        EXPECT_EQ(onBun[0]->getPosition(), Vec2(0, 20));
        EXPECT_TRUE(endsWith(onBun[0]->getTexture()->getPath(), "content/make/burger/5/beef_patty.png"));
        // The scene has already let go of the patty, but its node is looked for in the tree only
        // after another frame has run.
        frames(1);
        EXPECT_TRUE(findAll<DragNode>(decorate->contentLayer).empty()) << "the dragged patty is gone";
        seconds(1.f);
        // The burger stands in the middle at full size, the patty plate has left.
        EXPECT_EQ(decorate->burger->getPosition(), Vec2(kBurgerX, kBurgerY));
        EXPECT_FLOAT_EQ(decorate->burger->getScale(), 1.f);
        EXPECT_EQ(decorate->plate->getPosition(), Vec2(320, 520));
        EXPECT_FLOAT_EQ(decorate->plate->getScale(), 1.f);
        EXPECT_FALSE(decorate->pattyPlate);
        // The buttons and bars are looked up a frame after the slide to the middle has ended.
        frames(1);
        for (int tag : {Tag::kTagNext, Tag::kTagReset}) {
            SCOPED_TRACE(tag);
            Button* button = barButton(decorate, tag);
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->isVisible() && button->isEnabled());
        }
        // The bars, with the first category chosen and its items in the strip.
        ASSERT_TRUE(decorate->typeScrollView);
        ASSERT_TRUE(decorate->itemScrollView);
        EXPECT_EQ(decorate->selectedTypeName, "cheese");
        EXPECT_EQ(decorate->itemScrollView->getCells().size(), 3u);
        EXPECT_FALSE(decorate->guideLayer->getGuide()) << "a patty placed before the hint needs none";
        seconds(2.f);
        EXPECT_EQ(decorate->decorationFrame->getPositionY(), 70.f);
        EXPECT_FLOAT_EQ(decorate->typeScrollView->getScaleY(), 1.f);
    }
}

TEST_F(BurgerDecorateTest, LayersStackTwentyApartUpToTheCapAndResetStartsAgainAt40) {
    BurgerDecorateScene* decorate = runDecorate();
    placePatty(decorate);
    // Forgets the sounds made so far, so the select sounds counted below belong to the item taps
    // alone.
    recorder().clear();
    // 960 − 540 − 200: the cap keeps the stack 200 below the top of the screen.
    const std::vector<float> heights = {40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 220, 220};
    // Layer i belongs at 40 + 20 * i until the cap: the tenth reaches 40 + 180 = 220, and the last
    // two, which would be at 240 and 260, stay at 220. The items go round 1, 2, 3, so neighbours
    // show different pictures.
    for (size_t i = 0; i < heights.size(); ++i) {
        SCOPED_TRACE(i);
        tapItem(decorate, static_cast<int>(i % 3) + 1);
        DecorationUtil* layer = sticker(decorate, i);
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->getPosition(), Vec2(0, heights[i]));
        EXPECT_TRUE(endsWith(pictureOf(layer), "content/category/cheese/" + std::to_string(i % 3 + 1) + ".png"));
        EXPECT_FALSE(layer->isFrameVisible()) << "a burger layer shows no edit frame";
    }
    // Twelve sounds and twelve sparkles show that the layers held at the cap are added like the
    // others and not refused.
    EXPECT_EQ(plays("basic/select.mp3"), heights.size());
    EXPECT_EQ(findAll<ParticleSystem>(decorate->uiLayer).size(), heights.size()) << "a sparkle for each layer";

    tapNode(barButton(decorate, Tag::kTagReset));
    EXPECT_EQ(plays("basic/reset.mp3"), 1u);
    EXPECT_TRUE(decorate->decorationNode->getChildren().empty());
    tapCategory(decorate, 1);
    EXPECT_EQ(decorate->selectedTypeName, "lettuce");
    ASSERT_EQ(decorate->itemScrollView->getCells().size(), 3u);
    tapItem(decorate, 2);
    ASSERT_TRUE(sticker(decorate, 0));
    // Back at 40 and not at 220: the height follows from the layers still on the burger, so
    // nothing of the old stack may survive the reset.
    EXPECT_EQ(sticker(decorate, 0)->getPosition(), Vec2(0, 40));
    EXPECT_TRUE(endsWith(pictureOf(sticker(decorate, 0)), "content/category/lettuce/2.png"));
}

TEST_F(BurgerDecorateTest, ALayerIsNudgedSixtyToEitherSideAndFiftyUpAndTheNextLandsAboveIt) {
    BurgerDecorateScene* decorate = runDecorate();
    placePatty(decorate);
    tapItem(decorate, 1);
    DecorationUtil* layer = sticker(decorate, 0);
    ASSERT_TRUE(layer);
    struct Step {
        const char* name;
        Vec2 by;
        Vec2 expected;
    } steps[] = {
        {"far left", {-200, 0}, {-60, 40}}, {"far right", {300, 0}, {60, 40}},
        {"up", {0, 100}, {60, 90}},         {"down below where it landed", {0, -200}, {60, 40}},
        {"up a little", {0, 30}, {60, 70}},
    };
    // The steps build on one another, each starting where the last one ended. The bounds are
    // measured from where the layer landed, (0, 40): from x -60 a drag of 300 would give 240 and
    // stops at 60, and from y 90 a drag of -200 would give -110 and stops at 40. The last step
    // stays within the bounds, so its 30 count in full.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The burger stands at (320, 540) at full size, so a layer at (0, 40) is picked up at
        // (320, 580).
        const Vec2 from = decorate->burger->convertToWorldSpace(layer->getPosition());
        drag(from, from + step.by, 20);
        EXPECT_EQ(layer->getPosition(), step.expected);
    }
    EXPECT_EQ(decorate->_getTopPos(), Vec2(0, 70)) << "on the axis, at the nudged height";
    tapItem(decorate, 2);
    ASSERT_TRUE(sticker(decorate, 1));
    // The next layer goes 20 above the nudged height, 70 + 20, and back to the middle although the
    // one below it stands 60 to the right.
    EXPECT_EQ(sticker(decorate, 1)->getPosition(), Vec2(0, 90));
}

TEST_F(BurgerDecorateTest, NextDropsTheTopBunSquashesSavesTheBurgerAndPushesTheEatSceneOnce) {
    struct Case {
        const char* name;
        int layers;
        Vec2 bun;
    } cases[] = {{"no layers", 0, {0, 100}}, {"three layers", 3, {0, 160}}};
    // The bun comes to rest 80 above whatever is topmost: the patty at 20 gives 100, the third
    // layer at 80 gives 160.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The static menu state and the saved picture outlast a scene. Both are cleared so the
        // second case cannot pass on what the first one left.
        MenuLayer::reset();
        FileUtils::getInstance()->removeFile(savedPath());
        BurgerDecorateScene* decorate = runDecorate();
        placePatty(decorate);
        for (int i = 0; i < c.layers; ++i)
            tapItem(decorate, i + 1);
        recorder().clear();
        Button* next = barButton(decorate, Tag::kTagNext);
        tapNode(next);
        EXPECT_FALSE(next->isEnabled());
        // Pressed again at once, while the bun is still on its way. The sound count here and the
        // stack size of 2 further down would both show a second run.
        tapNode(next);
        EXPECT_EQ(plays("basic/next.mp3"), 1u) << "the second press does nothing";
        EXPECT_TRUE(MenuLayer::sIngredientVector[3 * MenuLayer::kRows + 0]) << "the top bun's row is ticked";

        seconds(0.5f);
        EXPECT_EQ(decorate->topBun->getPosition(), c.bun);
        // Taking a screenshot runs one frame as well, so both cases reach the timed checks below
        // at the same moment.
        if (c.layers == 3)
            screenshot("decorate_bun_on");
        else
            frames(1);
        // Close to 1 s after the press the burger is at its flattest, 0.9 of its height, and no
        // picture has been written yet. Another 0.55 s takes it past the end of the squash, by
        // when the file must exist.
        seconds(0.48f);
        EXPECT_NEAR(decorate->burger->getScaleY(), 0.9f, 0.01f) << "squashed";
        EXPECT_FLOAT_EQ(decorate->burger->getScaleX(), 1.f);
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(savedPath()));
        seconds(0.55f);
        EXPECT_FLOAT_EQ(decorate->burger->getScaleY(), 1.f);
        ASSERT_TRUE(FileUtils::getInstance()->isFileExist(savedPath()));
        EXPECT_EQ(decorate->burger->getPosition(), Vec2(kBurgerX, kBurgerY)) << "back in place after the drawing";
        throughTransition();
        EXPECT_TRUE(runningLayer<BurgerEatScene>());
        EXPECT_EQ(stackSize(), 2u) << "the decorate step under the eat scene, pushed once";

        // The burger alone, 200 lower than it stood, on a transparent picture of the visible size.
        RefPtr<Image> saved = Image::createFromFile(savedPath());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->getWidth(), 640);
        EXPECT_EQ(saved->getHeight(), 960);
        EXPECT_EQ(pixelOf(*saved, 5, 5).a, 0);
        EXPECT_EQ(pixelOf(*saved, 320, 900).a, 0) << "no background";
        // The full-size plate would reach from x 90 to 550 with its middle at y 520 - 200 = 320,
        // so it would show at this point if it were drawn along with the burger.
        EXPECT_EQ(pixelOf(*saved, 530, 320).a, 0) << "no plate beside the bun";
        const Color4B patty = pixelOf(*saved, 320, 540 + 20 - 200);
        EXPECT_EQ(patty.a, 255);
        EXPECT_GT(patty.r, patty.b) << "the brown patty";
        // The burger's origin is at 340 in the picture. Without layers the bun is probed at 340 +
        // 100 + 30 = 470 and the empty space above it at 530; with three layers the two points are
        // 530 and 590.
        const Color4B bun = pixelOf(*saved, 320, 540 - 200 + static_cast<int>(c.bun.y) + 30);
        EXPECT_EQ(bun.a, 255) << "the top bun is on";
        EXPECT_GT(bun.r, 200);
        EXPECT_EQ(pixelOf(*saved, 320, 540 - 200 + static_cast<int>(c.bun.y) + 90).a, 0) << "nothing above the bun";
    }
}

TEST_F(BurgerDecorateTest, BackFromTheEatSceneLiftsTheBunKeepsTheLayersAndNextSavesAnew) {
    BurgerDecorateScene* decorate = runDecorate();
    placePatty(decorate);
    for (int i = 0; i < 3; ++i)
        tapItem(decorate, 1);
    BurgerEatScene* eat = pressNext(decorate);
    ASSERT_TRUE(eat);
    const std::string first = testing_support::readFile(savedPath());
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(looksCheese(layersColour()));

    tapNode(barButton(eat, Tag::kTagBack));
    throughTransition();
    // The pointers are compared because it has to be the very scene that was left, with its
    // layers, and not a new one.
    ASSERT_EQ(runningLayer<BurgerDecorateScene>(), decorate);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(decorate->topBun->getPosition(), Vec2(0, 960));
    EXPECT_EQ(decorate->decorationNode->getChildren().size(), 3u);
    Button* next = barButton(decorate, Tag::kTagNext);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());

    // The layers still move; the changed burger is saved anew and eaten in the next eat scene.
    const Vec2 from = decorate->burger->convertToWorldSpace(sticker(decorate, 2)->getPosition());
    // The layer stands at (0, 80), so a drag of 100 to the left is held at -60, just as before the
    // eat scene.
    drag(from, from + Vec2(-100, 0), 10);
    EXPECT_EQ(sticker(decorate, 2)->getPosition(), Vec2(-60, 80));
    tapNode(barButton(decorate, Tag::kTagReset));
    tapCategory(decorate, 2);
    for (int i = 0; i < 3; ++i)
        tapItem(decorate, 1);
    // The sideways shift of the old third layer is gone with the reset: the new one is in the
    // middle again.
    EXPECT_EQ(sticker(decorate, 2)->getPosition(), Vec2(0, 80));
    ASSERT_TRUE(pressNext(decorate));
    EXPECT_EQ(stackSize(), 2u);
    const std::string second = testing_support::readFile(savedPath());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    // The differing files prove only that a new picture was written. The colour is read from the
    // eat scene's own picture and shows that it took the new one and not the cheese burger loaded
    // earlier.
    const Color4B seen = layersColour();
    // The channels are cast to int because the stream would otherwise print them as characters.
    EXPECT_TRUE(looksTomato(seen)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
}

TEST_F(BurgerDecorateTest, ALayerWhosePictureIsMissingShowsNothingAndBreaksNothing) {
    BurgerDecorateScene* decorate = runDecorate();
    placePatty(decorate);
    const size_t sparkles = findAll<ParticleSystem>(decorate->uiLayer).size();
    LogCapture log;
    // The callback is called directly, with the strip's own record, because the strip offers only
    // items 1 to 3 and no tap could ask for number 99.
    decorate->_onDecorationCallback(99, decorate->itemScrollView->record);
    EXPECT_TRUE(decorate->decorationNode->getChildren().empty());
    EXPECT_EQ(findAll<ParticleSystem>(decorate->uiLayer).size(), sparkles);
    EXPECT_GE(testing_support::warningLines(log), 1u);
    tapItem(decorate, 3);
    ASSERT_TRUE(sticker(decorate, 0));
    // The failed layer took up no height, so the next one lands at 40 as on an empty burger.
    EXPECT_EQ(sticker(decorate, 0)->getPosition(), Vec2(0, 40));
}

TEST_F(BurgerDecorateTest, AWholeBurgerOfEveryCategory) {
    BurgerDecorateScene* decorate = runDecorate();
    placePatty(decorate);
    // Sauce first, on the patty; then cheese, lettuce, tomato, onion and pickles.
    for (int category : {5, 0, 1, 2, 3, 4}) {
        SCOPED_TRACE(category);
        if (category != 0) tapCategory(decorate, category);
        tapItem(decorate, 1);
    }
    // Six layers reach 40 + 5 * 20 = 140, well under the cap of 220, so each has a height of its
    // own in the screenshot.
    EXPECT_EQ(decorate->decorationNode->getChildren().size(), 6u);
    seconds(1.f);
    screenshot("decorate_stacked");
    // A stack twice as high as in the tests above must still be saved and lead on to the eat
    // scene.
    ASSERT_TRUE(pressNext(decorate));
}

} // namespace
