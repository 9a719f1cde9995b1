#include <vector>

#include <gtest/gtest.h>

#include "core/DragNode.h"
#include "decoration/MakeEatLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "nachos/NachoDecorateScene.h"
#include "nachos/NachoEatScene.h"
#include "nachos/NachoHandOver.h"
#include "tests/game/nachos/NachosFixture.h"

using namespace engine;

namespace {

using Step = NachoDecorateScene;
constexpr int kNext = 7;
constexpr int kReset = 8;
const Color4B kNachos(40, 160, 60, 255);

class NachoDecorateTest : public NachosFixture {
protected:
    void SetUp() override {
        NachosFixture::SetUp();
        // The bake step's picture, and an earlier round's topped one that must not stand.
        writePicture("nachos.png", 440, 280, [](int x, int y) {
            return x >= 20 && x < 420 && y >= 20 && y < 260 ? kNachos : Color4B(0, 0, 0, 0);
        });
        writePicture("nachos_dec.png", 8, 8, Color4B(255, 0, 0, 255));
        step = enter<Step>();
        ASSERT_TRUE(step);
        ASSERT_FALSE(written("nachos_dec.png"));
        seconds(2.6f); // both spoons have arrived
        ASSERT_TRUE(step->creamSpoon->getTouchEnabled());
        ASSERT_TRUE(step->salsaSpoon->getTouchEnabled());
    }
    DragNode* spoon(bool cream) const { return cream ? step->creamSpoon : step->salsaSpoon; }
    // From its resting place a few units (it fills in its bowl), then on to the pan.
    void tip(bool cream) {
        DragNode* s = spoon(cream);
        dragNode(s, s->getPosition() + Vec2(0, -10), 5.f);
        ASSERT_EQ(s->dragState, 1);
        dragNode(s, step->panBack->getPosition());
        ASSERT_FALSE(s->getTouchEnabled()) << "tipped";
    }
    Node* dollop(const char* name) const { return step->nachosHolder->getChildByName(name); }
    // Eat scenes built so far: each greets the player as it is made.
    static size_t eatScenes() { return plays("vo_nacho_eat.mp3"); }
    // Through the fade: the eat scene alone in place of this step.
    void expectTheEatScene() {
        EXPECT_TRUE(waitFor<NachoEatScene>(1.5f));
        EXPECT_FALSE(shown<NachoDecorateScene>());
    }

    Step* step = nullptr;
};

TEST_F(NachoDecorateTest, BothSaucesInEitherOrderSaveOnceAndSwitchWithNoResetMeanwhile) {
    struct Case {
        const char* name;
        bool creamFirst;
        float between; // seconds from the first tip to the second
    } cases[] = {{"cream, then salsa after the reset shows", true, 2.2f}, {"salsa, then cream at once", false, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        recorder().clear();
        tip(c.creamFirst);
        EXPECT_TRUE(ticked(c.creamFirst ? 7 : 4));
        seconds(c.between);
        EXPECT_EQ(button(step, kReset) != nullptr, c.between > 2.f);
        tip(!c.creamFirst);
        EXPECT_EQ(step->sauceCount, 2);
        EXPECT_FALSE(button(step, kNext));
        EXPECT_FALSE(button(step, kReset)) << "no reset once the ending runs";
        // Neither a tap where reset stood nor the first tip's late reset cut the ending off.
        tapButton(step, kReset);
        seconds(1.f);
        if (c.creamFirst) screenshot("nachos-topped");
        seconds(1.1f);
        EXPECT_FALSE(button(step, kReset));
        ASSERT_TRUE(dollop("cream") && dollop("salsa"));
        EXPECT_TRUE(written("nachos_dec.png"));
        EXPECT_EQ(eatScenes(), 0u);
        seconds(2.f);
        EXPECT_EQ(eatScenes(), 1u) << "4 s after the second tip";
        seconds(1.f);
        EXPECT_EQ(eatScenes(), 1u);
        expectTheEatScene();

        RefPtr<Image> saved = savedPicture("nachos_dec.png");
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->getWidth(), 440);
        ASSERT_EQ(saved->getHeight(), 280);
        // The holder sits at the middle; rows counted from the top.
        auto at = [&](Vec2 inHolder) {
            return pixel(*saved, static_cast<int>(220 + inHolder.x), static_cast<int>(140 - inHolder.y));
        };
        EXPECT_EQ(pixel(*saved, 2, 2).a, 0);
        EXPECT_EQ(at({-5 - 150, -10}), kNachos) << "the nachos, 5 left of and 10 below the middle";
        const Color4B cream = at({-50, 50}), salsa = at({60, -5});
        EXPECT_GT(cream.g, 200);
        EXPECT_GT(cream.b, 200);
        EXPECT_GT(salsa.r, 180);
        EXPECT_LT(salsa.g, 140);
    }
}

TEST_F(NachoDecorateTest, ResetAfterOneSauceBringsOnlyItsPropsBackEmpty) {
    const Vec2 salsaHome = step->salsaSpoon->getPosition();
    const Vec2 creamHome = step->creamSpoon->getPosition();
    tip(true);
    seconds(2.1f);
    ASSERT_LT(step->creamSpoon->getPositionX(), 0.f) << "spoon and bowl have left";
    ASSERT_TRUE(button(step, kReset));
    tapButton(step, kReset);
    EXPECT_FALSE(button(step, kReset));
    EXPECT_FALSE(dollop("cream"));
    EXPECT_FALSE(ticked(7));
    EXPECT_FALSE(ticked(4));
    EXPECT_EQ(step->sauceCount, 0);
    seconds(1.05f);
    EXPECT_EQ(step->creamSpoon->getPosition(), creamHome);
    EXPECT_EQ(step->creamSpoon->getRotation(), 0.f);
    EXPECT_EQ(step->creamSpoon->dragState, 0);
    EXPECT_EQ(step->creamSpoon->getLocalZOrder(), 10);
    EXPECT_TRUE(step->creamSpoon->getTouchEnabled());
    EXPECT_TRUE(shows(step->creamBowl, "cream2_1.png"));
    EXPECT_EQ(step->salsaSpoon->getPosition(), salsaHome);
    EXPECT_EQ(step->salsaSpoon->getLocalZOrder(), 0) << "left alone";
    // And the step can still be finished.
    tip(true);
    tip(false);
    seconds(4.05f);
    EXPECT_EQ(eatScenes(), 1u);
    expectTheEatScene();
}

TEST_F(NachoDecorateTest, NextSavesThePlainNachosOnceHoweverOftenTapped) {
    ASSERT_TRUE(button(step, kNext));
    tapButton(step, kNext);
    tapButton(step, kNext);
    frames(1);
    tapButton(step, kNext);
    EXPECT_EQ(eatScenes(), 1u);
    EXPECT_FALSE(button(step, kNext));
    RefPtr<Image> saved = savedPicture("nachos_dec.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(pixel(*saved, 220 - 5, 140 + 10), kNachos);
    EXPECT_EQ(pixel(*saved, 220 - 50, 140 - 50), kNachos) << "no sour cream";
    expectTheEatScene();
}

} // namespace

// Two rounds in one run, each topped and then eaten: the eat scene shows the nachos of its own round.
TEST_F(NachoDecorateTest, EachRoundEatsTheNachosItToppedNeverAnEarlierOne) {
    const Color4B colours[] = {kNachos, Color4B(50, 70, 210, 255)};
    for (const Color4B& colour : colours) {
        SCOPED_TRACE(int(colour.b));
        if (&colour != colours) {
            // The bake step of the next round saves its picture anew.
            NachoHandOver::discard("nachos.png");
            writePicture("nachos.png", 440, 280, colour);
            step = enter<Step>();
            ASSERT_TRUE(step);
            seconds(2.6f);
        }
        if (&colour == colours) tip(true);
        tapButton(step, kNext);
        NachoEatScene* eat = waitFor<NachoEatScene>(2.f);
        ASSERT_TRUE(eat);
        EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u);
        seconds(1.1f);
        ASSERT_TRUE(eat->eatLayer);
        RenderTexture* food = eat->eatLayer->getRenderTexture();
        ASSERT_EQ(food->getPixelsWide(), 440);
        const std::vector<uint8_t> pixels = food->readPixels();
        // Left of the middle, clear of the sour cream: the plain nachos of this round (rows y up).
        const uint8_t* p = &pixels[(static_cast<size_t>(130) * 440 + 65) * 4];
        EXPECT_EQ(Color4B(p[0], p[1], p[2], p[3]), colour);
        if (&colour == colours) screenshot("nachos-eat-arrived");
    }
}
