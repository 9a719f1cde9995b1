/*
 * Plays the bake step in a running scene: the fixture writes the topping pictures, starts the
 * scene and keeps its oven, and the tests drive it with touches and by letting time pass. The long
 * test follows the pan from the closed door into the oven, through the dials and the baking, and
 * out again on the glove. Its stages build on one another, so asserts stop it where a later stage
 * would have nothing to work on. The shorter tests cover the door's touch area and toppings
 * without a picture.
 */
#include <string>

#include "Unit/OvenNode.h"
#include "core/DragNode.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "pizza/PizzaBakeScene.h"
#include "pizza/PizzaCutScene.h"
#include "tests/game/pizza/PizzaFixture.h"

using namespace engine;

namespace {

class PizzaBakeTest : public PizzaFixture {
protected:
    void SetUp() override {
        PizzaFixture::SetUp();
        // The layers the base step saves, pan-sized: a cheese ring, raw and baked dots.
        writePicture("normal_cheese.png", 450, 450, [](int x, int y) {
            // d is the squared distance from the middle pixel (225, 225). At (325, 225) it is
            // 10000, between 3600 and 28900, so the pixel is cheese; at the middle it is 0 and the
            // pixel stays clear.
            const int dx = x - 225, dy = y - 225, d = dx * dx + dy * dy;
            return d < 170 * 170 && d > 60 * 60 ? Color4B{255, 214, 80, 255} : Color4B{0, 0, 0, 0};
        });
        auto dots = [](Color4B colour) {
            return [colour](int x, int y) {
                const int dx = (x - 225) % 90, dy = (y - 225) % 90;
                return dx * dx + dy * dy < 18 * 18 && (x - 225) * (x - 225) + (y - 225) * (y - 225) < 170 * 170
                           ? colour
                           : Color4B{0, 0, 0, 0};
            };
        };
        writePicture("normal_dec.png", 450, 450, dots(Color4B{230, 60, 50, 255}));
        writePicture("normal_decripe.png", 450, 450, dots(Color4B{140, 40, 30, 255}));
        // The pictures come first because the scene leaves out a layer whose file it cannot find.
        bake = start<PizzaBakeScene>();
        ASSERT_TRUE(bake);
        oven = bake->oven;
    }
    Node* layer(const char* name) const { return bake->pizzaHolder->getChildByName(name); }
    Vec2 doorMiddle() const {
        const Rect door = oven->getDoorWorldRect();
        return Vec2(door.getMidX(), door.getMidY());
    }
    // Rubs the dial 10 to either side until set() holds or 200 moves are spent. Giving up is
    // silent, so the caller has to check the result. The dial's place is read once, so the panel
    // must be at rest beforehand.
    void strokeDial(Sprite* dial, const std::function<bool()>& set) {
        const Vec2 at = oven->getControlPanel()->convertToWorldSpace(dial->getPosition());
        touch(TouchPhase::Began, at);
        for (int i = 0; i < 200 && !set(); ++i)
            touch(TouchPhase::Moved, at + Vec2(i % 2 ? 10.f : -10.f, 0));
        touch(TouchPhase::Ended, at);
    }

    PizzaBakeScene* bake = nullptr;
    // Taken from the scene SetUp starts; a test that starts another scene has to fetch it again
    // before using it.
    OvenNode* oven = nullptr;
};

// The oven's door rectangle is measured in its body picture: placed unscaled at (320, 450), a tap
// on the drawn door opens it and a tap beside the oven does not.
TEST_F(PizzaBakeTest, TapOnTheDrawnDoorOpensItATapBesideTheOvenDoesNot) {
    seconds(1.6f);
    const Rect body = oven->getOvenSprite()->getBoundingBox();
    tap(oven->getOvenSprite()->getParent()->convertToWorldSpace(Vec2(body.getMinX() - 15, body.getMidY())));
    EXPECT_FALSE(oven->getIsOpen()) << "beside the oven";
    tapNode(oven->getDoorClosedSprite());
    EXPECT_TRUE(oven->getIsOpen()) << "on the drawn door";
}

TEST_F(PizzaBakeTest, WholeStepFromRawPanToTheGloveCarryingTheBakedPizzaOut) {
    for (const char* name : {"pizza", "sauce", "pizza_cheese", "pizza_dec"})
        EXPECT_TRUE(layer(name)) << name;
    EXPECT_FALSE(layer("pizza_decripe")) << "made when baking starts";
    seconds(1.6f);
    screenshot("bake_0_pan_and_oven");

    DragNode* pan = bake->pan;
    const Vec2 home = pan->getPosition();
    dragProp(pan, doorMiddle());
    // No time passes between the drag and this check, so the pan must not have moved at all. The
    // failed drop further down gets 0.6 s to travel home.
    EXPECT_EQ(pan->getPosition(), home) << "not before the door is open";

    tapNode(oven->getDoorClosedSprite());
    ASSERT_TRUE(waitFor([pan] { return pan->getTouchEnabled(); }, 2.5f)) << "the door callback frees the pan";
    screenshot("bake_1_door_open");
    dragProp(pan, Vec2(60, 300));
    seconds(0.6f);
    EXPECT_EQ(pan->getPosition(), home) << "dropped beside the door it goes home";
    ASSERT_TRUE(pan->getTouchEnabled());

    dragProp(pan, doorMiddle());
    EXPECT_EQ(pan->getParent(), oven) << "in the oven";
    EXPECT_EQ(pan->getPosition(), Vec2(0, -50));
    EXPECT_FALSE(oven->getIsOpen());
    ASSERT_TRUE(waitFor([this] { return oven->isDialMode(); }, 3));
    seconds(1.f); // the panel settles
    screenshot("bake_2_dials");
    strokeDial(oven->getTempDial(), [this] { return oven->isTempSet(); });
    strokeDial(oven->getTimeDial(), [this] { return oven->isTimeSet(); });
    ASSERT_TRUE(oven->isTempSet() && oven->isTimeSet());
    // The clock for the checks below starts about here: they look at 2 s, 4.2 s and 6.2 s of
    // baking.
    ASSERT_TRUE(waitFor([this] { return layer("pizza_decripe") != nullptr; }, 1.5f)) << "baking starts";

    seconds(2.f);
    EXPECT_GT(layer("pizza_decripe")->getOpacity(), 0) << "the baked toppings fade in from 1.5 s";
    EXPECT_EQ(layer("pizza_cheese")->getOpacity(), 255) << "the raw ones fade out from 3 s";
    seconds(2.2f);
    auto* pizza = static_cast<Sprite*>(layer("pizza"));
    EXPECT_EQ(pizza->getTexture(), TextureCache::getInstance()->addImage("content/make/pizza/2/bake_pizza1.png").get())
        << "baked at 4 s";
    EXPECT_EQ(pizza->getScaleX(), 1.f);
    EXPECT_FALSE(layer("sauce")->isVisible());
    screenshot("bake_3_baking");
    seconds(2.f);
    EXPECT_EQ(layer("pizza_cheese")->getOpacity(), 0);
    EXPECT_EQ(layer("pizza_dec")->getOpacity(), 0);

    ASSERT_TRUE(waitFor([this] { return bake->glove && bake->glove->getTouchEnabled(); }, 14));
    EXPECT_TRUE(oven->getBaked());
    EXPECT_TRUE(oven->getIsOpen());
    screenshot("bake_4_glove");
    DragNode* glove = bake->glove;
    Steer carry = grab(glove);
    carry.to(glove->getWorldSpaceActionPoint() + Vec2(-10, 10));
    ASSERT_EQ(glove->dragState, 1) << "picked up at the first overlap";
    EXPECT_EQ(pan->getParent(), glove);
    const float line = 860 - PizzaBakeScene::kReleaseDrop;
    // Each turn aims 10 above the glove's present action point; the cap of 40 ends the loop if the
    // glove stops following.
    for (int i = 0; i < 40 && glove->getPositionY() < line; ++i)
        carry.to(glove->getWorldSpaceActionPoint() + Vec2(0, 10));
    carry.lift();
    frames(2);
    EXPECT_EQ(pan->getParent(), glove) << "let go at or below the line: nothing";

    // The lift ended the first touch, so a new grab is needed. Ten moves of 10 ask for 100 more
    // height, which carries the glove past the line.
    carry = grab(glove);
    for (int i = 0; i < 10; ++i)
        carry.to(glove->getWorldSpaceActionPoint() + Vec2(0, 10));
    carry.lift();
    EXPECT_EQ(pan->getParent(), bake->contentLayer) << "above the line the pan is put down";
    EXPECT_EQ(pan->getPosition(), Vec2(320, 860));
    EXPECT_FALSE(glove->getChildByName("front"));
    seconds(0.5f);
    screenshot("bake_5_carried_out");
    EXPECT_TRUE(waitForScene<PizzaCutScene>(5)) << "the cut step follows";
}

// SetUp has already started a scene with the pictures in place, so the files are removed and a
// second scene is started. layer() follows it because it reads bake.
TEST_F(PizzaBakeTest, LayersWhosePicturesAreMissingAreLeftOut) {
    FileUtils* files = FileUtils::getInstance();
    for (const char* name : {"normal_cheese.png", "normal_dec.png", "normal_decripe.png"})
        files->removeFile(files->getWritablePath() + name);
    bake = start<PizzaBakeScene>();
    ASSERT_TRUE(bake);
    EXPECT_TRUE(layer("pizza"));
    EXPECT_FALSE(layer("pizza_cheese"));
    EXPECT_FALSE(layer("pizza_dec"));
}

} // namespace
