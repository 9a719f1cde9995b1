/*
 * Tests a container whose pictures hang on an owner node, and a kettle that adds rippling and
 * pouring water. Food is drawn through a clip whose stencil is fixed by the first addFood call;
 * later calls change the picture only. Small pictures in plain colours are written for the
 * purpose, so a few screen pixels tell what is visible. Pouring is checked at set times, as the
 * slide comes before the fade.
 */
#include <string>
#include <vector>

#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "engine/render/TextureCache.h"
#include "tests/game/toolkit/ToolkitFixture.h"
#include "tests/support/Pictures.h"

using namespace engine;

namespace {

// Allows a small difference in each channel and leaves alpha out of the comparison.
bool same(const Color4B& a, const Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Black is what the screen shows where nothing is drawn, so it stands for clipped or absent food.
const Color4B kBlack{0, 0, 0, 255}, kRed{220, 40, 30, 255}, kBlue{30, 60, 220, 255}, kGrey{120, 120, 120, 255};

class ContainerTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        owner = Node::create();
        owner->setPosition(320, 480);
        scene->addChild(owner);
        // Creating the bowl also makes it a child of the owner, so it counts among the owner's
        // children below.
        bowl = ContainerNode::create(owner);
        ASSERT_TRUE(bowl);
        red = writePicture("red.png", 200, 200, kRed);
        blue = writePicture("blue.png", 200, 200, kBlue);
        // 100 × 100: the left half at alpha 100 (under the 0.5 threshold), the right half opaque.
        mask = dir.file("mask.png");
        // Alpha 100 of 255 is about 0.39, which falls below the clip's threshold of 0.5, so the
        // left half must hide the food.
        ASSERT_TRUE(testing_support::savePicture(mask, 100, 100, [](int x, int) {
            return Color4B{255, 255, 255, static_cast<uint8_t>(x < 50 ? 100 : 255)};
        }));
    }
    // Offsets count from the owner's place at (320, 480) and hold only while it stays there. Each
    // call draws a frame.
    Color4B at(float dx, float dy) { return screenPixel(Vec2{320 + dx, 480 + dy}); }

    RefPtr<Node> owner;
    RefPtr<ContainerNode> bowl;
    std::string red, blue, mask;
};

TEST_F(ContainerTest, PicturesHangOnTheOwnerByNameAndZ) {
    std::string grey = writePicture("grey.png", 300, 100, kGrey);
    bowl->addShadow(grey, {5, -40});
    bowl->addBody(grey);
    bowl->addFoodShadow(grey, {0, -10});
    bowl->addFood(red, mask, {0, 0});
    bowl->addFront(grey);
    struct Expected {
        const char* name;
        // The two nameless entries are the bowl itself at z 0 and the food clip at z 1. Children
        // with equal z keep the order in which they were added, so the bowl comes before body and
        // food shadow.
        int z;
    } expected[] = {{"shadow", -1}, {"", 0}, {"body", 0}, {"food_shadow", 0}, {"", 1}, {"front", 5}};
    const auto& children = owner->getChildren();
    ASSERT_EQ(children.size(), 6u);
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i]->getName(), expected[i].name);
        EXPECT_EQ(children[i]->getLocalZOrder(), expected[i].z);
    }
    EXPECT_EQ(children[1].get(), bowl.get());
    EXPECT_EQ(children[4].get(), bowl->getFoodClip());
    EXPECT_EQ(owner->getChildByName("shadow")->getPosition(), Vec2(5, -40));
    EXPECT_EQ(bowl->getFoodSprite()->getParent(), bowl->getFoodClip());
    EXPECT_EQ(bowl->getFoodSprite()->getLocalZOrder(), 1);

    bowl->showShadow(false);
    EXPECT_FALSE(owner->getChildByName("shadow")->isVisible());
    bowl->showShadow(true);
    EXPECT_TRUE(owner->getChildByName("shadow")->isVisible());
}

TEST_F(ContainerTest, ShowShadowWithoutShadowDoesNothing) {
    bowl->showShadow(false);
    bowl->showShadow(true);
    EXPECT_EQ(owner->getChildrenCount(), 1u);
}

// The food shows only where the first stencil's alpha is above one half.
TEST_F(ContainerTest, FoodIsMaskedByTheFirstStencil) {
    bowl->addFood(red, mask, {0, 0});
    EXPECT_FLOAT_EQ(bowl->getFoodClip()->getAlphaThreshold(), 0.5f);
    // The mask covers -50 to 50 and the food -100 to 100, both centred. The three points therefore
    // test the opaque half, the faint half, and food beyond the mask.
    EXPECT_TRUE(same(at(25, 0), kRed));    // opaque half of the mask
    EXPECT_TRUE(same(at(-25, 0), kBlack)); // alpha 100 of 255
    EXPECT_TRUE(same(at(80, 0), kBlack));  // outside the mask, inside the food
    Node* stencil = bowl->getFoodClip()->getStencil();

    // A new picture, a new mask: the picture changes, the stencil stays.
    bowl->addFood(blue, writePicture("wide.png", 400, 400, {255, 255, 255, 255}), {10, 0});
    EXPECT_EQ(bowl->getFoodClip()->getStencil(), stencil);
    EXPECT_EQ(bowl->getFoodSprite()->getPosition(), Vec2(10, 0));
    EXPECT_TRUE(same(at(25, 0), kBlue));
    // The blue picture reaches from -90 to 110 here, so blue at 80 would mean that the wider
    // second mask had been taken over.
    EXPECT_TRUE(same(at(80, 0), kBlack));
}

TEST_F(ContainerTest, EmptyMaskClipsByTheFirstFoodPicture) {
    std::string small = writePicture("small.png", 60, 60, kRed);
    bowl->addFood(small, "", {0, 0});
    auto* stencil = dynamic_cast<Sprite*>(bowl->getFoodClip()->getStencil());
    ASSERT_TRUE(stencil);
    EXPECT_EQ(stencil->getContentSize(), Size(60, 60));
    bowl->addFood(blue, "", {0, 0});
    // The second food is 200 wide, yet the stencil stays 60 × 60: (20, 20) lies within its 30
    // pixels each way, and x 50 does not.
    EXPECT_EQ(bowl->getFoodClip()->getStencil(), stencil);
    EXPECT_TRUE(same(at(20, 20), kBlue));
    EXPECT_TRUE(same(at(50, 0), kBlack));
}

TEST_F(ContainerTest, PourFoodSlidesFoodAndShadowBySide) {
    struct Case {
        bool toLeft;
        Vec2 offset;
    } cases[] = {{true, {-30, -10}}, {false, {30, -10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toLeft);
        // Clears the parts left by the previous case, bowl included, so that lookups by name find
        // the new ones.
        owner->removeAllChildren();
        bowl = ContainerNode::create(owner);
        bowl->addFood(writePicture("food.png", 100, 50, kRed), "", {0, 0});
        bowl->addFoodShadow(writePicture("fs.png", 120, 30, kGrey), {0, -20});
        bowl->pourFood(c.toLeft);
        // After 1 s the slide is complete and the food still opaque; by 1.35 s both parts have
        // faded out.
        seconds(1.f);
        Sprite* food = bowl->getFoodSprite();
        Node* shadow = owner->getChildByName("food_shadow");
        EXPECT_NEAR(food->getPositionX(), c.offset.x, 0.01f);
        EXPECT_NEAR(food->getPositionY(), c.offset.y, 0.01f);
        EXPECT_NEAR(food->getScale(), 0.3f, 0.001f);
        EXPECT_NEAR(shadow->getPositionX(), c.offset.x, 0.01f);
        // The shadow moves by the food's offset from its own start: -20 - 10 = -30.
        EXPECT_NEAR(shadow->getPositionY(), -20 + c.offset.y, 0.01f);
        EXPECT_EQ(food->getOpacity(), 255);
        seconds(0.35f);
        EXPECT_EQ(food->getOpacity(), 0);
        EXPECT_EQ(shadow->getOpacity(), 0);
    }
}

// The shadow's offset comes from the food: without food nothing is poured.
TEST_F(ContainerTest, PourFoodWithShadowButNoFoodIsSkipped) {
    bowl->addFoodShadow(writePicture("fs.png", 120, 30, kGrey), {0, -20});
    bowl->pourFood(true);
    // Longer than the 1.35 s a pour takes, so an unmoved, opaque shadow shows that none was
    // started.
    seconds(1.5f);
    Node* shadow = owner->getChildByName("food_shadow");
    EXPECT_EQ(shadow->getPosition(), Vec2(0, -20));
    EXPECT_EQ(shadow->getOpacity(), 255);
}

TEST_F(ContainerTest, MissingPicturesLeaveNoPartAndNoFood) {
    bowl->addBody("none/body.png");
    bowl->addFood("none/food.png", "", {0, 0});
    EXPECT_FALSE(owner->getChildByName("body"));
    EXPECT_EQ(bowl->getFoodSprite(), nullptr);
    // Pouring with neither food nor shadow must pass without effect.
    bowl->pourFood(false);
    EXPECT_TRUE(same(at(0, 0), kBlack));
    EXPECT_EQ(ContainerNode::create(nullptr), nullptr);
}

TEST_F(ContainerTest, KettleRipplesAndPours) {
    RefPtr<Node> kettleOwner = Node::create();
    kettleOwner->setPosition(150, 300);
    scene->addChild(kettleOwner);
    RefPtr<KettleNode> kettle = KettleNode::create(kettleOwner);
    ASSERT_TRUE(kettle);
    // Nothing to ripple or pour before the water.
    kettle->waveWater(3);
    kettle->pourWater();
    EXPECT_EQ(kettle->getWaveGrid(), nullptr);

    std::string pour = writePicture("pour.png", 80, 80, kBlue);
    kettle->addWater(red, mask, {10, 20});
    kettle->addPourWater(pour);
    EXPECT_EQ(kettle->getFoodClip()->getPosition(), Vec2(10, 20));
    Sprite* water = kettle->getWaterSprite();
    ASSERT_TRUE(water);
    EXPECT_EQ(water->getParent(), kettle->getWaveGrid());
    EXPECT_EQ(water->getAnchorPoint(), Vec2(0, 0));
    // With its anchor in the corner, the 200 × 200 picture needs half its size as an offset,
    // (-100, -100), to be centred on the clip.
    EXPECT_EQ(water->getPosition(), Vec2(-100, -100));

    kettle->waveWater(3);
    seconds(3.1f);
    EXPECT_EQ(kettle->getWaveGrid()->getNumberOfRunningActions(), 0u);
    // A duration of 0 ripples without end: the action still runs after 5 s, whereas the 3 s one
    // had finished by 3.1 s.
    kettle->waveWater(0);
    seconds(5.f);
    EXPECT_EQ(kettle->getWaveGrid()->getNumberOfRunningActions(), 1u);

    kettle->pourWater();
    // The cache gives the same object for the same path, so comparing pointers tells which picture
    // the water shows.
    EXPECT_EQ(water->getTexture(), TextureCache::getInstance()->addImage(pour).get());
    // At 2 s the stream has narrowed to 0.3 of its width at full height. By 2.6 s the pour is
    // over: the endless ripple has stopped, and the first water picture is back at scale (1, 0.4).
    seconds(2.f);
    EXPECT_NEAR(water->getScaleX(), 0.3f, 0.001f);
    EXPECT_NEAR(water->getScaleY(), 1.f, 0.001f);
    seconds(0.6f);
    EXPECT_EQ(kettle->getWaveGrid()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(water->getTexture(), TextureCache::getInstance()->addImage(red).get());
    EXPECT_FLOAT_EQ(water->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(water->getScaleY(), 0.4f);
}

TEST_F(ContainerTest, Screenshot) {
    // A bowl-shaped stencil (a half disc) and striped food wider than it.
    auto inBowl = [](int x, int y, float r) {
        float dx = x - 150.f, dy = y - 40.f;
        // Keeps the half of the disc round (150, 40) with y of 40 or more. The mask uses radius
        // 130 and the body 148, which leaves a rim of 18 pixels free of food.
        return y >= 40 && dx * dx + dy * dy <= r * r;
    };
    std::string bowlMask = writePicture("bowl_mask.png", 300, 200, [&](int x, int y) {
        return inBowl(x, y, 130) ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
    });
    std::string body = writePicture("bowl.png", 300, 200, [&](int x, int y) {
        return inBowl(x, y, 148) ? Color4B{90, 150, 220, 255} : Color4B{0, 0, 0, 0};
    });
    std::string food = writePicture("chips.png", 360, 240, [](int x, int y) {
        // Squares of 20 pixels alternate: (0, 0) gives an even sum and the second colour, (20, 0)
        // an odd sum and the first.
        return ((x / 20 + y / 20) % 2) ? Color4B{250, 200, 60, 255} : Color4B{230, 120, 40, 255};
    });
    owner->setPosition(320, 600);
    bowl->addShadow(writePicture("sh.png", 320, 40, [](int, int) { return Color4B{60, 60, 60, 255}; }), {0, -110});
    bowl->addBody(body);
    bowl->addFood(food, bowlMask, {0, 0});
    screenshot("bowl_masked_food");
    bowl->pourFood(true);
    // The slide is complete by 1 s, so 0.6 s catches the food on its way.
    seconds(0.6f);
    screenshot("bowl_pouring");
}

} // namespace
