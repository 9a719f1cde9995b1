// The fries' eat scene: the chosen box with the dressed fries, fries eaten bite by bite or put
// back, the finish at fifteen, eat again, the photo, and the road in from the ketchup step and out
// to the choice scene.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Unit/GuideLayer.h"
#include "core/ChooseScene.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/RateUsManager.h"
#include "engine/files/UserDefault.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "fries/FriesAddKetchupScene.h"
#include "fries/FriesBox.h"
#include "fries/FriesDecorateScene.h"
#include "fries/FriesEatScene.h"
#include "tests/game/fries/FriesFixture.h"

using namespace engine;

namespace {

using Tag = GameUILayoutLayer::Tag;
const std::string kFolder = "content/make/fries/3/";
const Vec2 kAway(320, 850); // above the box: a fry let go here is eaten

GameDataManager* play() { return SingleTon<GameDataManager>::getInstance(); }

class FriesEatTest : public FriesFixture {
protected:
    void SetUp() override {
        FriesFixture::SetUp();
        // Next goes straight on to the choice scene.
        UserDefault::getInstance()->setBoolForKey(RateUsManager::kRatedKey, true);
        UserDefault::getInstance()->flush();
    }

    // The eat scene of box `box` with ketchup on `dressed`, alone on the stack, its props ready.
    FriesEatScene* start(int box = 7, std::initializer_list<int> dressed = {}) {
        play()->friesBoxIndex = box;
        for (int m : dressed)
            play()->ketchupFlags[m] = true;
        FriesEatScene* eat = runAlone<FriesEatScene>();
        if (eat) seconds(1.05f);
        return eat;
    }
    static Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    static Sprite* inBox(FriesEatScene* eat, int m) { return static_cast<Sprite*>(eat->fries[m]->getUserData()); }
    // Takes fry m at its middle and carries it so that it stands at `to`; lets go there, with no
    // frame after, when `lift`. Fails when the touch took another fry.
    void carry(FriesEatScene* eat, int m, Vec2 to, bool lift = true) {
        DragNode* fry = eat->fries[m];
        const Vec2 from = worldOf(fry);
        touch(TouchPhase::Began, from);
        ASSERT_TRUE(fry->isVisible()) << "the touch took fry " << m;
        ASSERT_FALSE(inBox(eat, m)->isVisible());
        frames(1);
        const int moves = std::max(1, static_cast<int>(from.distance(to) / 12.f) + 1);
        for (int i = 1; i <= moves; ++i) {
            touch(TouchPhase::Moved, from.lerp(to, static_cast<float>(i) / static_cast<float>(moves)));
            frames(1);
        }
        if (lift) touch(TouchPhase::Ended, to);
    }
    // Eats fries `from` down to `to`, each taken while every higher one is already eaten.
    void eatDown(FriesEatScene* eat, int from, int to) {
        for (int m = from; m >= to; --m) {
            ASSERT_NO_FATAL_FAILURE(carry(eat, m, kAway));
            frames(1);
        }
    }
    static bool shown(Button* button) { return button && button->isVisible(); }
    static std::vector<ParticleSystem*> bursts(Node* layer) { return findAll<ParticleSystem>(layer); }
};

TEST_F(FriesEatTest, TheChosenBoxSlidesInWithTheDressedFriesAndTheirPropsWaitHiddenForASecond) {
    play()->friesBoxIndex = 10;
    play()->ketchupFlags[0] = play()->ketchupFlags[5] = play()->ketchupFlags[14] = true;
    FriesEatScene* eat = runAlone<FriesEatScene>();
    ASSERT_NE(eat, nullptr);
    EXPECT_TRUE(shows(eat->boxDown, "content/category/box/down/10.png"));
    EXPECT_TRUE(shows(eat->boxOn, "content/category/box/on/10.png"));
    EXPECT_LT(eat->boxDown->getPositionX(), 0.f) << "coming in from the left";
    ASSERT_EQ(eat->fries.size(), 15u);
    ASSERT_EQ(eat->friesClip->getChildren().size(), 15u);
    for (int m = 0; m < 15; ++m) {
        const bool dressed = m == 0 || m == 5 || m == 14;
        const std::string picture = kFolder + (dressed ? FriesBox::ketchupFry(m) : FriesBox::plainFry(m));
        DragNode* fry = eat->fries[m];
        EXPECT_EQ(fry->getName(), "fries");
        EXPECT_EQ(fry->getTag(), m);
        EXPECT_FALSE(fry->isVisible()) << m;
        EXPECT_FALSE(fry->getTouchEnabled()) << m;
        EXPECT_TRUE(shows(fry->getDragSprite(), picture)) << m;
        EXPECT_TRUE(shows(inBox(eat, m), picture)) << m;
        EXPECT_EQ(inBox(eat, m)->getLocalZOrder(), m);
    }
    EXPECT_FALSE(shown(barButton(eat, Tag::kTagBack)));
    EXPECT_FALSE(shown(barButton(eat, Tag::kTagNext)));
    // A touch on the box in the first second takes nothing.
    touch(TouchPhase::Began, Vec2(320, 600));
    touch(TouchPhase::Ended, Vec2(320, 600));
    seconds(0.9f);
    for (DragNode* fry : eat->fries)
        EXPECT_FALSE(fry->isVisible());

    seconds(0.15f);
    EXPECT_EQ(eat->boxDown->getPosition(), Vec2(320, 520));
    for (int m = 0; m < 15; ++m) {
        DragNode* fry = eat->fries[m];
        EXPECT_TRUE(fry->getTouchEnabled()) << m;
        // Each prop stands exactly over its fry in the box, which it covers when taken.
        const Vec2 boxed = inBox(eat, m)->getParent()->convertToWorldSpace(inBox(eat, m)->getPosition());
        EXPECT_NEAR(worldOf(fry).x, boxed.x, 0.01f) << m;
        EXPECT_NEAR(worldOf(fry).y, boxed.y, 0.01f) << m;
        EXPECT_EQ(fry->getOrgPosition(), fry->getPosition()) << m;
        EXPECT_FLOAT_EQ(fry->getRotation(), FriesBox::slot(m).rotation) << m;
        // At rest every fry is over the box, so a tap puts it back rather than eating it.
        EXPECT_TRUE(eat->boxRect().containsPoint(fry->getPosition())) << m;
    }
    ASSERT_NE(eat->guideLayer, nullptr);
    EXPECT_NE(eat->guideLayer->getGuide(), nullptr) << "the hint from above the box down through it";
    screenshot("fries_eat_1_arrived");
}

TEST_F(FriesEatTest, EachKindIsEatenInItsBitesDownTheFryAndCountedAfterASecond) {
    // m = 5 is of picture 2 (two bites), m = 4 of picture 1 (three); a dressed fry bites as a plain one.
    struct Case {
        int m;
        std::vector<std::string> pictures; // after each bite but the last
    };
    const Case cases[] = {{5, {"french_fries2_2.png"}},
                          {4, {"french_fries1_2.png", "french_fries1_3.png"}},
                          {3, {"french_fries4_2.png", "french_fries4_3.png"}},
                          {2, {"french_fries3_2.png", "french_fries3_3.png"}}};
    FriesEatScene* eat = start(7, {5, 2});
    ASSERT_NE(eat, nullptr);
    eatDown(eat, 14, 6);
    seconds(1.2f);
    int counted = eat->eatenCount;
    ASSERT_EQ(counted, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        DragNode* fry = eat->fries[c.m];
        ASSERT_EQ(FriesEatScene::biteCount(c.m), static_cast<int>(c.pictures.size()) + 1);
        recorder().clear();
        // The bursts of earlier fries held, so that a new one cannot take an old one's address.
        std::vector<RefPtr<ParticleSystem>> seen;
        for (ParticleSystem* b : bursts(eat->uiLayer))
            seen.emplace_back(b);
        auto newBursts = [&] {
            std::vector<ParticleSystem*> fresh;
            for (ParticleSystem* b : bursts(eat->uiLayer))
                if (std::none_of(seen.begin(), seen.end(),
                                 [b](const RefPtr<ParticleSystem>& s) { return s.get() == b; }))
                    fresh.push_back(b);
            for (ParticleSystem* b : fresh)
                seen.emplace_back(b);
            return fresh;
        };
        ASSERT_NO_FATAL_FAILURE(carry(eat, c.m, kAway));
        EXPECT_FALSE(fry->getTouchEnabled());
        EXPECT_EQ(plays("basic/eat.mp3"), 1u);
        // Half a frame's margin round each time: the bites at 0.1 + 0.5i s, the count at 1 s.
        const int bites = static_cast<int>(c.pictures.size()) + 1;
        float elapsed = 0, lastBurstY = 1e9f;
        auto until = [&](float t) {
            seconds(t - elapsed);
            elapsed = t;
        };
        for (int i = 0; i < bites; ++i) {
            const float at = 0.1f + 0.5f * static_cast<float>(i);
            until(at - 0.05f);
            EXPECT_TRUE(newBursts().empty()) << "bite " << i;
            EXPECT_TRUE(fry->isVisible());
            EXPECT_EQ(eat->eatenCount, counted + (at - 0.05f > 1.f ? 1 : 0));
            until(at + 0.05f);
            const std::vector<ParticleSystem*> fresh = newBursts();
            ASSERT_EQ(fresh.size(), 1u) << "bite " << i;
            // Lower down the fry each time, and on it.
            const float y = fresh.front()->getPositionY();
            EXPECT_LT(y, lastBurstY) << "bite " << i;
            EXPECT_GT(y, fry->getPositionY() - 100) << "bite " << i;
            lastBurstY = y;
            if (i < bites - 1)
                EXPECT_TRUE(shows(fry->getDragSprite(), kFolder + c.pictures[i])) << "bite " << i;
            else
                EXPECT_FALSE(fry->isVisible()) << "gone at the last bite";
            if (c.m == 4 && i == 0) screenshot("fries_eat_2_bitten");
        }
        until(std::max(elapsed, 0.95f));
        EXPECT_EQ(eat->eatenCount, counted + (elapsed > 1.f ? 1 : 0));
        until(std::max(elapsed, 1.05f));
        EXPECT_EQ(eat->eatenCount, ++counted);
        seconds(0.2f);
        EXPECT_FALSE(fry->getTouchEnabled()) << "an eaten fry stays out of reach";
        EXPECT_FALSE(inBox(eat, c.m)->isVisible());
    }
}

TEST_F(FriesEatTest, AFryLetGoOverTheBoxGoesBackToItsPlaceAndOutsideItIsEaten) {
    // Release points from the back picture's edges: 60 in at the sides, 120 up from the bottom.
    struct Case {
        const char* name;
        float fromLeft, fromBottom; // from the back picture's lower-left corner
        bool back;
    };
    const Case cases[] = {{"59 inside the left edge", 59, 300, false},
                          {"61 inside the left edge", 61, 300, true},
                          {"59 inside the right edge", 440 - 59, 300, false},
                          {"61 inside the right edge", 440 - 61, 300, true},
                          {"119 up from the bottom", 220, 119, false},
                          {"121 up from the bottom", 220, 121, true},
                          {"far above the box", 220, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FriesEatScene* eat = start();
        ASSERT_NE(eat, nullptr);
        const Rect picture = eat->boxDown->getBoundingBox();
        ASSERT_FLOAT_EQ(picture.size.width, 440.f);
        DragNode* fry = eat->fries[14];
        const Vec2 home = fry->getPosition();
        // Carried far off first, then to the point.
        ASSERT_NO_FATAL_FAILURE(carry(eat, 14, Vec2(100, 200), false));
        recorder().clear();
        ASSERT_NO_FATAL_FAILURE(carry(eat, 14, picture.origin + Vec2(c.fromLeft, c.fromBottom)));
        EXPECT_FALSE(fry->getTouchEnabled());
        EXPECT_EQ(fry->getLocalZOrder(), FriesEatScene::kHeldZ);
        seconds(1.2f);
        if (c.back) {
            EXPECT_EQ(fry->getPosition(), home);
            EXPECT_EQ(fry->getLocalZOrder(), 0);
            EXPECT_FALSE(fry->isVisible());
            EXPECT_TRUE(inBox(eat, 14)->isVisible());
            EXPECT_TRUE(fry->getTouchEnabled()) << "it can be taken again";
            EXPECT_EQ(plays("basic/eat.mp3"), 0u);
            EXPECT_EQ(eat->eatenCount, 0);
        } else {
            EXPECT_FALSE(fry->isVisible());
            EXPECT_FALSE(inBox(eat, 14)->isVisible());
            EXPECT_FALSE(fry->getTouchEnabled());
            EXPECT_EQ(plays("basic/eat.mp3"), 1u);
            EXPECT_EQ(eat->eatenCount, 1);
        }
    }
}

TEST_F(FriesEatTest, ATapOnAFryIsALetGoOverTheBox) {
    FriesEatScene* eat = start();
    ASSERT_NE(eat, nullptr);
    // Fry 7 stands at the right end of the back row, the nearest to the box rectangle's edge.
    for (int m : {14, 13}) {
        DragNode* fry = eat->fries[m];
        const Vec2 at = worldOf(fry);
        touch(TouchPhase::Began, at);
        EXPECT_TRUE(fry->isVisible());
        touch(TouchPhase::Ended, at);
        seconds(0.6f);
        EXPECT_FALSE(fry->isVisible()) << m;
        EXPECT_TRUE(inBox(eat, m)->isVisible()) << m;
        EXPECT_TRUE(fry->getTouchEnabled()) << m;
    }
    eatDown(eat, 14, 8);
    DragNode* seven = eat->fries[7];
    touch(TouchPhase::Began, worldOf(seven));
    ASSERT_TRUE(seven->isVisible());
    touch(TouchPhase::Ended, worldOf(seven));
    seconds(1.2f);
    EXPECT_TRUE(inBox(eat, 7)->isVisible()) << "back in its place";
    EXPECT_EQ(eat->eatenCount, 7);
}

TEST_F(FriesEatTest, FifteenEatenBringTheFinishOnceAndEatAgainPutsThemAllBackWhole) {
    FriesEatScene* eat = start(7, {0, 9});
    ASSERT_NE(eat, nullptr);
    recorder().clear();
    eatDown(eat, 14, 0);
    // The last fry was let go a frame ago: the finish one second after it.
    seconds(0.9f);
    EXPECT_EQ(eat->eatenCount, 14);
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    EXPECT_EQ(plays("cheer_star.mp3"), 0u);
    seconds(0.1f);
    EXPECT_EQ(eat->eatenCount, 15);
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    Button* next = barButton(eat, Tag::kTagNext);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
    EXPECT_EQ(plays("basic/eat.mp3"), 15u);
    seconds(2.8f); // the eat-again button has dropped in
    screenshot("fries_eat_3_finished");

    tapNode(barButton(eat, Tag::kTagEatAgain));
    frames(1);
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow());
    EXPECT_EQ(eat->eatenCount, 0);
    for (int m = 0; m < 15; ++m) {
        DragNode* fry = eat->fries[m];
        const bool dressed = m == 0 || m == 9;
        EXPECT_EQ(fry->getPosition(), fry->getOrgPosition()) << m;
        EXPECT_FALSE(fry->isVisible()) << m;
        EXPECT_TRUE(fry->getTouchEnabled()) << m;
        EXPECT_TRUE(inBox(eat, m)->isVisible()) << m;
        EXPECT_TRUE(shows(fry->getDragSprite(), kFolder + (dressed ? FriesBox::ketchupFry(m) : FriesBox::plainFry(m))))
            << m;
    }
    screenshot("fries_eat_4_again");
    // The same road again: each touch takes the fry it is aimed at, and the finish comes once more.
    recorder().clear();
    eatDown(eat, 14, 1);
    seconds(1.5f);
    EXPECT_FALSE(eat->uiLayout->eatAgainIsShow()) << "fourteen are not enough";
    eatDown(eat, 0, 0);
    seconds(1.0f);
    EXPECT_TRUE(eat->uiLayout->eatAgainIsShow());
    EXPECT_EQ(plays("cheer_star.mp3"), 1u);
}

TEST_F(FriesEatTest, ThePhotoShowsTheFriesAsTheyAreNow) {
    FriesEatScene* eat = start(7, {3});
    ASSERT_NE(eat, nullptr);
    recorder().clear();
    tapNode(barButton(eat, Tag::kTagPhoto));
    EXPECT_EQ(plays("basic/camera.mp3"), 1u);
    EXPECT_EQ(eat->shareMode, ShareBaseScene::kPhotoMode);
    // Inside fry 3's ketchup tip (picture 4, 172 high on its 200 canvas), above the box front.
    const Vec2 below = eat->fries[3]->getDragSprite()->convertToWorldSpace(Vec2(17, 172 - 23));
    auto pixel = [&](const std::vector<uint8_t>& pixels, Vec2 at) {
        const size_t i = (static_cast<size_t>(at.y) * 640 + static_cast<size_t>(at.x)) * 4;
        return Color4B(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    };
    RefPtr<RenderTexture> photo = eat->getResultRender();
    ASSERT_TRUE(photo);
    const Color4B ketchup = pixel(photo->readPixels(), below);
    EXPECT_GT(ketchup.r, ketchup.g + 80) << "the ketchup red";
    EXPECT_EQ(pixel(photo->readPixels(), Vec2(10, 10)).a, 255) << "the background fills the photo";

    eatDown(eat, 14, 3);
    seconds(1.5f);
    RefPtr<RenderTexture> later = eat->getResultRender();
    ASSERT_TRUE(later);
    const Color4B gone = pixel(later->readPixels(), below);
    EXPECT_FALSE(gone.r > gone.g + 80 && gone.g < 100) << "fry 3 is eaten: no ketchup left there";
}

TEST_F(FriesEatTest, TheKetchupStepOpensTheEatSceneWithItsBoxAndKetchupAndNextLeavesOnlyTheChoiceScene) {
    // The box step at the root (as the recipe page's road leaves it, less the page), box 10 chosen.
    FriesDecorateScene* boxes = runAlone<FriesDecorateScene>();
    ASSERT_NE(boxes, nullptr);
    seconds(4.5f);
    play()->friesBoxIndex = 10; // as a tap on design 10 leaves it
    tapNode(barButton(boxes, Tag::kTagNext));
    seconds(1.2f);
    FriesAddKetchupScene* ketchup = running<FriesAddKetchupScene>();
    ASSERT_NE(ketchup, nullptr);
    ASSERT_EQ(stackSize(), 2u);
    seconds(1.1f);
    // Ketchup on fry 6, through the bottle as the player does.
    DragNode* bottle = ketchup->ketchup;
    Vec2 finger = bottle->convertToWorldSpace(Vec2::ZERO);
    touch(TouchPhase::Began, finger);
    frames(1);
    finger += ketchup->fries[6]->getWorldSpaceActionPoint() - bottle->getWorldSpaceActionPoint();
    touch(TouchPhase::Moved, finger);
    frames(1);
    touch(TouchPhase::Ended, finger);
    seconds(1.0f);
    ASSERT_TRUE(play()->ketchupFlags[6]);

    // Two taps on next in one frame: one eat scene, in place of the ketchup step.
    Button* next = barButton(ketchup, Tag::kTagNext);
    const Vec2 at = middleOf(next);
    touch(TouchPhase::Began, at, 1);
    touch(TouchPhase::Ended, at, 1);
    touch(TouchPhase::Began, at, 2);
    touch(TouchPhase::Ended, at, 2);
    frames(1);
    EXPECT_FALSE(next->isEnabled());
    seconds(1.2f);
    FriesEatScene* eat = running<FriesEatScene>();
    ASSERT_NE(eat, nullptr);
    EXPECT_EQ(stackSize(), 2u) << "the box step under the eat scene";
    EXPECT_TRUE(shows(eat->boxOn, "content/category/box/on/10.png"));
    for (int m = 0; m < 15; ++m)
        EXPECT_TRUE(shows(inBox(eat, m), kFolder + (m == 6 ? FriesBox::ketchupFry(m) : FriesBox::plainFry(m)))) << m;

    seconds(0.2f);
    eatDown(eat, 14, 0);
    seconds(3.5f);
    tapNode(barButton(eat, Tag::kTagNext));
    seconds(1.2f);
    EXPECT_NE(running<ChooseScene>(), nullptr);
    EXPECT_EQ(stackSize(), 1u) << "only the choice scene is left";
}

} // namespace
