/*
 * Takes a poured pan through the oven by gestures: open the door, drop the pan in, set both dials,
 * wait for the bake and lift the pan out with the glove. The input is a hand-made list of records
 * in GameDataManager; the results checked are the toasted pieces, the saved nachos.png and the
 * topping scene that loads it. The fixture only fills in the data, and start() enters the scene,
 * so a test can put old files in place first. The last test needs no scene and checks the static
 * tables alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Unit/OvenNode.h"
#include "core/DragNode.h"
#include "core/GameDataManager.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/KDVisibleRect.h"
#include "nachos/NachoBakeScene.h"
#include "nachos/NachoDecorateScene.h"
#include "tests/game/nachos/NachosFixture.h"

using namespace engine;

namespace {

using Step = NachoBakeScene;

// A poured pan: a few pieces of every kind, chips with both tags' toasts.
std::vector<IngredientData> pouredPan() {
    std::vector<IngredientData> records;
    for (int type = 0; type < Step::kPieceKinds; ++type)
        for (int i = 0; i < 4; ++i) {
            IngredientData d;
            d.type = type;
            // Kinds 2 and 3 come in two pictures, so their four pieces alternate between 0 and 1.
            d.variant = (type == 2 || type == 3) ? i % 2 : 0;
            // Spreads the kinds in columns from x -120 to 80 and the four pieces of each from y
            // -60 to 60.
            d.x = static_cast<float>(-120 + 40 * type);
            d.y = static_cast<float>(-60 + 40 * i);
            d.rotation = static_cast<float>(18 * i);
            records.push_back(d);
        }
    return records;
}

class NachoBakeTest : public NachosFixture {
protected:
    void SetUp() override {
        NachosFixture::SetUp();
        GameDataManager::getInstance()->ingredientDatas = pouredPan();
        GameDataManager::getInstance()->nachoPourCount = 4;
    }
    Step* start() {
        step = enter<Step>();
        return step;
    }
    Vec2 doorCentre() const {
        const Rect door = step->oven->getDoorWorldRect();
        return Vec2(door.getMidX(), door.getMidY());
    }
    // Touches inside a dial, one move at a time, until `done`; the touch stays down.
    template <typename Done> void strokeUntil(Vec2 centre, Done done, bool begin) {
        if (begin) touch(TouchPhase::Began, centre);
        // The cap of 200 moves keeps a dial that never sets from hanging the test; the bake sound
        // checked later would then be absent.
        for (int moves = 0; !done() && moves < 200; ++moves)
            touch(TouchPhase::Moved, centre + Vec2(moves % 2 ? 10.f : -10.f, 0.f));
    }
    // From the closed oven to the start of the bake, by the player's gestures.
    void panIntoOvenAndBake() {
        seconds(1.6f);
        tap(doorCentre());
        seconds(1.2f);
        ASSERT_TRUE(step->oven->getIsOpen());
        ASSERT_TRUE(step->pan->getTouchEnabled());
        dragNode(step->pan, doorCentre());
        // The drop hands the pan over to the oven as its child.
        ASSERT_EQ(step->pan->getParent(), step->oven);
        seconds(2.6f);
        ASSERT_TRUE(step->oven->isDialMode());
        Node* panel = step->oven->getControlPanel();
        screenshot("nachos-bake-dials");
        // One touch serves both dials: it goes down in the first, slides to the second without a
        // release, and is lifted only after both are set.
        strokeUntil(
            panel->convertToWorldSpace(step->oven->getTempDial()->getPosition()),
            [&] { return step->oven->isTempSet(); }, true);
        strokeUntil(
            panel->convertToWorldSpace(step->oven->getTimeDial()->getPosition()),
            [&] { return step->oven->isTimeSet(); }, false);
        touch(TouchPhase::Ended, panel->convertToWorldSpace(step->oven->getTimeDial()->getPosition()));
        seconds(0.55f); // the panel flies back first
        ASSERT_EQ(plays("vo_bake.mp3"), 1u);
    }
    // Pieces are found by node name, and a match is cast without a check, so the names used must
    // belong to sprites.
    std::vector<Sprite*> piecesNamed(const std::string& name) const {
        std::vector<Sprite*> out;
        for (const auto& child : step->pieces->getChildren())
            if (child->getName() == name) out.push_back(static_cast<Sprite*>(child.get()));
        return out;
    }

    Step* step = nullptr;
};

TEST_F(NachoBakeTest, DoorPanDialsGloveThenTheToppingStepWithAFreshPicture) {
    // An earlier round's picture, cached as well: this bake must not let it stand.
    const std::string old = writePicture("nachos.png", 12, 12, Color4B(255, 0, 0, 255));
    // Loading the old picture puts it in the texture cache, so deleting the file alone would still
    // let the topping step show it.
    ASSERT_TRUE(TextureCache::getInstance()->addImage(old));
    ASSERT_TRUE(start());
    EXPECT_FALSE(written("nachos.png"));
    // Six kinds with four records each.
    ASSERT_EQ(step->pieces->getChildrenCount(), 24u);
    // The pan cannot be picked up before the door is open.
    seconds(1.6f);
    const Vec2 home = step->pan->getPosition();
    dragNode(step->pan, doorCentre());
    // The drag was ignored altogether, not answered with a flight home that might still be
    // running.
    EXPECT_EQ(step->pan->getPosition(), home);

    ASSERT_NO_FATAL_FAILURE(panIntoOvenAndBake());
    ASSERT_TRUE(step->bakedBase);
    EXPECT_TRUE(shows(step->bakedBase, "nachos_1.png")) << "four chip pours";
    seconds(8.f);
    screenshot("nachos-bake-baking");
    // Eight seconds have already passed, so this adds 8.7 and reaches 16.7 s from the start of the
    // bake.
    seconds(15.f + 1.7f - 8.f); // the bake, then the glove's way in
    ASSERT_TRUE(step->glove);
    ASSERT_TRUE(written("nachos.png"));
    for (Sprite* chip : piecesNamed("nachos")) {
        // The chips have faded out completely, leaving the baked base to show in their place.
        EXPECT_EQ(chip->getOpacity(), 0);
        // The tag's parity picks one of two toasted pictures: tag 3 shows toast_nachos1.png.
        EXPECT_TRUE(shows(chip, "toast_nachos" + std::to_string(chip->getTag() % 2) + ".png"));
    }
    for (Sprite* cheese : piecesNamed("cheese")) {
        EXPECT_EQ(cheese->getOpacity(), 100);
        EXPECT_TRUE(shows(cheese, "1/cheese1.png"));
    }
    for (Sprite* tomato : piecesNamed("tomoto"))
        EXPECT_TRUE(shows(tomato, "toast_tomoto" + std::to_string(tomato->getTag() % 2) + ".png"));
    for (Sprite* pepper : piecesNamed("pepper"))
        EXPECT_TRUE(shows(pepper, "toast_pepper.png"));

    RefPtr<Image> saved = savedPicture("nachos.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), 440);
    EXPECT_EQ(saved->getHeight(), 280);
    EXPECT_EQ(pixel(*saved, 0, 0).a, 0) << "transparent round the nachos";
    EXPECT_EQ(pixel(*saved, 230, 130).a, 255) << "the baked base in the middle";

    // The glove picks the pan up at its first move and lifts it out high enough.
    dragNode(step->glove, step->glove->getPosition() + Vec2(0, 480));
    EXPECT_EQ(step->glove->dragState, 1);
    // Let go high enough, the pan leaves the glove and returns to the content layer.
    EXPECT_EQ(step->pan->getParent(), step->contentLayer);
    EXPECT_FLOAT_EQ(step->pan->getScale(), 0.8f);
    EXPECT_FALSE(step->glove->getChildByName("front"));
    frames(1);
    screenshot("nachos-bake-lifted");
    ASSERT_TRUE(waitFor<NachoDecorateScene>(4.5f));
    NachoDecorateScene* next = shown<NachoDecorateScene>();
    seconds(2.6f);
    screenshot("nachos-topping-start");
    auto* nachos = dynamic_cast<Sprite*>(
        next->nachosHolder->getChildren().empty() ? nullptr : next->nachosHolder->getChildren().front().get());
    ASSERT_TRUE(nachos) << "the topping step shows this bake's picture";
    // The size tells the pictures apart: the old one was 12 by 12, this bake's is 440 by 280.
    EXPECT_EQ(nachos->getContentSize(), Size(440, 280)) << "not the earlier 12 × 12 one";
}

TEST_F(NachoBakeTest, TheGloveReleasedAtTheThresholdKeepsThePan) {
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(panIntoOvenAndBake());
    seconds(15.f + 1.7f);
    ASSERT_TRUE(step->glove && step->glove->getTouchEnabled());
    // Follows the view's adaptation instead of using a fixed height, so the release falls on the
    // limit itself.
    const float threshold = KDVisibleRect::getPositionAdapted(Vec2(320, 860)).y - 200;
    dragNode(step->glove, Vec2(step->glove->getPositionX(), threshold), 4.f);
    ASSERT_EQ(step->glove->dragState, 1);
    // Confirms that the drag really ended on the limit; otherwise a pan still in the glove would
    // prove nothing about it.
    EXPECT_FLOAT_EQ(step->glove->getPositionY(), threshold);
    seconds(3.5f);
    // Reaching the limit is not enough, the glove has to be above it.
    EXPECT_EQ(step->pan->getParent(), step->glove) << "still carried";
    EXPECT_FALSE(step->finishing);
}

TEST_F(NachoBakeTest, BasePicturesAndDelaysFollowTheTables) {
    struct Base {
        int pours;
        const char* picture;
    } bases[] = {{0, "nachos_0.png"}, {3, "nachos_0.png"}, {4, "nachos_1.png"},
                 {5, "nachos_1.png"}, {6, "nachos_2.png"}, {9, "nachos_2.png"}};
    for (const Base& b : bases)
        EXPECT_STREQ(Step::basePicture(b.pours), b.picture) << b.pours;
    // The delay turns random exactly when it passes 4 s in single precision.
    struct Delay {
        float base;
        // Each last index gives exactly 4 s: 100 * 0.02 + 2.0, 75 * 0.02 + 2.5 and 85 * 0.02 +
        // 2.3.
        int lastFixed;
    } delays[] = {{2.0f, 100}, {2.5f, 75}, {2.3f, 85}};
    for (const Delay& d : delays) {
        SCOPED_TRACE(d.base);
        EXPECT_FLOAT_EQ(Step::pieceDelay(d.lastFixed, d.base), static_cast<float>(d.lastFixed * 0.02 + d.base));
        // The delay is random here, so it is drawn repeatedly and checked by its form, not its
        // value.
        for (int i = 0; i < 20; ++i) {
            const float later = Step::pieceDelay(d.lastFixed + 1, d.base) - d.base;
            const float steps = later / 0.4f;
            // Past the limit the index no longer counts: the extra over the base is a whole number
            // of 0.4 s steps, from 0 to 1.6.
            EXPECT_NEAR(steps, std::round(steps), 1e-4f);
            EXPECT_GE(later, 0.f);
            EXPECT_LE(later, 1.6f + 1e-4f);
        }
    }
}

} // namespace
