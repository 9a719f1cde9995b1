// The burger from the choice scene round to it again, in a real JVM with the desktop host's
// permission and album stand-ins, so that the photo lands in the album.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "burger/BurgerAddIngredientScene.h"
#include "burger/BurgerDecorateScene.h"
#include "burger/BurgerDisplayIngredientScene.h"
#include "burger/BurgerEatScene.h"
#include "burger/BurgerFryBeafScene.h"
#include "burger/BurgerMixScene.h"
#include "burger/BurgerRollBeafScene.h"
#include "burger/BurgerWearGloveScene.h"
#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/DragNode.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/MenuLayer.h"
#include "core/RateUsPopup.h"
#include "decoration/DecTypeScrollView.h"
#include "decoration/DecorateManager.h"
#include "decoration/ItemScrollView.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/bridges/JvmTestHost.h"
#include "tests/game/playthrough/PlayThrough.h"
#include "tests/support/GameTestFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A phone's 9:16 frame at a third of the pixels: the same visible area, drawn faster.
constexpr float kFrameWidth = 360, kFrameHeight = 640;

// A node's position is relative to its parent, while touches are given in world space, so the
// parent converts it. The node must have a parent.
Vec2 worldOf(Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Drags a prop from its origin until its origin stands at `to` (world).
void carry(PlayThrough& play, Node* prop, Vec2 to, bool lift = true) {
    // The finger starts on the prop's origin and makes the same shift the prop has to make: from
    // (100, 100) to (300, 150) it travels (200, 50). With lift false the touch stays down and the
    // caller must end it.
    const Vec2 from = worldOf(prop);
    play.drag(from, from + (to - prop->getPosition()), 8.f, 1, lift);
}

// Null when the bar has no node with this tag or the node is not a Button.
Button* barButton(ExtensionScene* scene, int tag) { return dynamic_cast<Button*>(scene->uiLayout->getButton(tag)); }

// Without the album folder the list is empty; directory_iterator would throw on a missing path.
// The order of the entries is unspecified.
std::vector<fs::path> albumPhotos() {
    std::vector<fs::path> found;
    const fs::path album = fs::path(bridges_test::picturesFolder()) / "Tovanu";
    if (fs::exists(album))
        for (const auto& entry : fs::directory_iterator(album))
            if (entry.path().extension() == ".jpg") found.push_back(entry.path());
    return found;
}

// Carts are recognised by their tag, which is the food's number. The walk visits the whole content
// layer without stopping, so the last match wins, and null means there is none.
Button* cart(ChooseScene* choose, int food) {
    Button* found = nullptr;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* b = dynamic_cast<Button*>(n); b && b->getTag() == food) found = b;
        for (const auto& c : n->getChildren())
            walk(c.get());
    };
    walk(choose->contentLayer);
    return found;
}

// Feeds all eight ingredients pair by pair. Each later pair comes only after both of the previous
// one are counted, so the waits look at the props themselves and do not rely on fixed times alone.
void addIngredients(PlayThrough& play, BurgerAddIngredientScene* step) {
    using S = BurgerAddIngredientScene;
    // An assertion in here leaves only the lambda, but it still counts as a fatal failure, which
    // the ASSERT_NO_FATAL_FAILURE around the whole step picks up.
    auto pour = [&](DragNode* prop, Sprite* source) {
        ASSERT_TRUE(prop);
        if (source) carry(play, prop, source->getPosition());
        carry(play, prop, step->bowl->getPosition());
    };
    play.seconds(5.2f);
    play.screenshot("burger-add-ingredients");
    pour(step->beefPlate, nullptr);
    pour(step->milkSpoon, step->milkSource);
    // The first spoonful must be poured and the spoon back home before it can be dipped again.
    play.seconds(3.5f);
    pour(step->milkSpoon, step->milkSource);
    play.seconds(3.f);
    // The sauce is the second of its pair, so once it can be touched the onions are there too. The
    // pointer is tested first because it is null until the spoon arrives.
    ASSERT_TRUE(
        play.waitFor([&] { return step->sauceSpoon && step->sauceSpoon->getTouchEnabled(); }, 8.f, "onions and sauce"));
    pour(step->onionBowl, nullptr);
    pour(step->sauceSpoon, step->sauceSource);
    // No running actions means the garlic bowl has finished sliding in; the salt came before it.
    ASSERT_TRUE(play.waitFor([&] { return step->garlicBowl && step->garlicBowl->getNumberOfRunningActions() == 0; },
                             8.f, "salt and garlic"));
    play.screenshot("burger-add-ingredients-half");
    pour(step->saltSpoon, step->saltSource);
    pour(step->garlicBowl, nullptr);
    ASSERT_TRUE(play.waitFor([&] { return step->egg && step->egg->getTouchEnabled(); }, 8.f, "pepper and egg"));
    pour(step->pepperSpoon, step->pepperSource);
    pour(step->egg, nullptr);
    // The count lags behind the pours, so this also waits for the last animations before the ticks
    // are read.
    ASSERT_TRUE(play.waitFor([&] { return step->addedCount == S::kIngredientCount; }, 6.f, "all eight in"));
    play.seconds(0.5f);
    play.screenshot("burger-add-ingredients-done");
    for (int i = 0; i < S::kIngredientCount; ++i)
        EXPECT_TRUE(MenuLayer::sIngredientVector[3 * MenuLayer::kRows + S::recipeRow(i)]) << i;
}

// Works through the glove step: one drag held on the hand until the glove takes hold, then four
// downward strokes, each followed by a wait for its animation.
void wearGlove(PlayThrough& play, BurgerWearGloveScene* step) {
    play.seconds(2.1f);
    play.screenshot("burger-glove");
    // Onto the hand, wiggling there until the glove takes hold and the drag ends by itself.
    const Vec2 from = worldOf(step->gloveNode);
    const Vec2 onHand = worldOf(step->gloveHand) + Vec2(-120, 200);
    play.drag(from, onHand, 8.f, 1, false);
    // Ten overlapping moves are needed and the drag may already have given some, so 30 is ample.
    // The loop ends early when the glove stops accepting touches, which happens at the tenth.
    for (int i = 0; i < 30 && step->gloveStage == 0 && step->gloveNode->getTouchEnabled(); ++i) {
        play.touch(TouchPhase::Moved, onHand + Vec2(i % 2 ? 3.f : -3.f, 0));
        play.frames(1);
    }
    play.touch(TouchPhase::Ended, onHand);
    play.frames(1);
    ASSERT_FALSE(step->gloveNode->getTouchEnabled()) << "the glove has taken hold";
    play.seconds(2.1f);
    for (int n = 0; n < 4; ++n) {
        // Hand and glove change scale and place with every stroke, so the target is read again
        // each time.
        const Vec2 target = worldOf(step->gloveStrokeTarget);
        play.drag(target + Vec2(0, 40), target);
        play.seconds(2.1f);
        if (n == 1) play.screenshot("burger-glove-pulling");
    }
    // Taking hold gives stage 1 and the four strokes one each, so the limit is reached at 5.
    EXPECT_EQ(step->gloveStage, BurgerWearGloveScene::sGloveStageLimit);
    play.screenshot("burger-glove-on");
}

// Kneads with a single held touch until the last stage. The end is then given 2.6 s, in which the
// hand leaves and the bowl rises.
void mix(PlayThrough& play, BurgerMixScene* step) {
    play.seconds(2.1f);
    const Vec2 bowl = worldOf(step->mixBowl);
    play.touch(TouchPhase::Began, bowl);
    play.frames(1);
    // Twenty stages of 40 moves make 800; the bound of 900 only keeps a stuck counter from looping
    // forever.
    for (int i = 0; i < 900 && step->mixStage < BurgerMixScene::kLastStage; ++i) {
        // Swings 40 units to each side while the height runs from -12 to 12 in steps of 4, so the
        // finger stays in the bowl and every move is a real change of place.
        play.touch(TouchPhase::Moved, bowl + Vec2(i % 2 ? 40.f : -40.f, static_cast<float>(i % 7) * 4.f - 12.f));
        // Four moves share a frame, so the 800 moves take 200 frames instead of 800.
        if (i % 4 == 3) play.frames(1);
        if (i == 400) play.screenshot("burger-mix");
    }
    play.touch(TouchPhase::Ended, bowl);
    play.frames(1);
    EXPECT_EQ(step->mixMoveCount, 800);
    play.seconds(2.6f);
    play.screenshot("burger-mix-done");
}

// Repeats one cycle for each patty: onto the board, rub, pat three times, drag aside. The member
// rollPatty is read anew on every use, so each round works on the patty then in play.
void roll(PlayThrough& play, BurgerRollBeafScene* step) {
    play.seconds(1.1f);
    play.screenshot("burger-roll");
    for (int n = 0; n < BurgerRollBeafScene::kPatties; ++n) {
        SCOPED_TRACE(n);
        carry(play, step->rollPatty, step->rollBoard->getPosition());
        // dragState 2 is needed before the rubbing starts; it shows the board has accepted the
        // patty.
        ASSERT_EQ(step->rollPatty->dragState, 2);
        const Vec2 patty = worldOf(step->rollPatty);
        play.touch(TouchPhase::Began, patty);
        play.frames(1);
        // Rubbing is over at stage 3. The bound of 260 moves ends the loop if the stage stops
        // rising, and the check for stage 7 below then fails.
        for (int i = 0; i < 260 && step->rollStage < 3; ++i) {
            play.touch(TouchPhase::Moved, patty + Vec2(i % 2 ? 30.f : -30.f, static_cast<float>(i % 5) * 6.f - 12.f));
            if (i % 4 == 3) play.frames(1);
            if (n == 0 && i == 120) play.screenshot("burger-roll-rubbing");
        }
        play.touch(TouchPhase::Ended, patty);
        play.frames(1);
        // The pats are separate taps with ten frames between them, so each is a touch of its own.
        // Stage 7 must be reached before the patty can be taken off.
        for (int pat = 0; pat < 3; ++pat) {
            play.tap(patty);
            play.frames(10);
        }
        ASSERT_EQ(step->rollStage, 7);
        if (n == 0) play.screenshot("burger-roll-patted");
        // A pull of 80 units to the left finishes the patty, and the count of finished ones
        // follows within two frames.
        carry(play, step->rollPatty, step->rollPatty->getPosition() + Vec2(-80, 0));
        play.frames(2);
        EXPECT_EQ(step->rollPattiesDone, n + 1);
    }
    play.seconds(0.5f);
    play.screenshot("burger-roll-done");
}

// Goes through the frying step as the player would: two spoonfuls of oil, then for each patty fry,
// tilt, fry, lift with the shovel and plate. Waits on conditions replace the long frying times.
void fry(PlayThrough& play, BurgerFryBeafScene* step) {
    play.seconds(3.6f);
    play.screenshot("burger-fry");
    for (int pour = 0; pour < 2; ++pour) {
        carry(play, step->oilSpoon, step->oilBottle->getPosition());
        play.seconds(0.4f);
        carry(play, step->oilSpoon, step->stove->getPosition());
        if (pour == 0) {
            play.seconds(1.f);
            play.screenshot("burger-fry-oil");
        }
        // The first round has already spent 1 s on its screenshot, so both spoonfuls get 3.5 s in
        // all.
        play.seconds(pour == 0 ? 2.5f : 3.5f);
    }
    ASSERT_EQ(step->oilPourCount, 2);
    for (int n = 0; n < BurgerFryBeafScene::kPatties; ++n) {
        SCOPED_TRACE(n);
        // back() below needs at least one patty left; an empty list would make it undefined.
        ASSERT_FALSE(step->rawPatties.empty());
        carry(play, step->rawPatties.back(), step->pan->getPosition() + Vec2(60, 20));
        ASSERT_TRUE(step->fryingPatty);
        // The accelerometer is switched on only when the first side is done, after about 14 s, so
        // the limit of 15 s leaves little slack.
        ASSERT_TRUE(
            play.waitFor([] { return Director::getInstance()->isAccelerometerEnabled(); }, 15.f, "the shake hint"));
        if (n == 0) {
            play.seconds(0.5f);
            play.screenshot("burger-fry-tilt");
        }
        // A lean to the left, beyond the sideways threshold. The count is read one frame later,
        // while the patty is still turning; it goes back to 0 when the second side is done.
        Director::getInstance()->injectAcceleration({-1.0, 0.0, 0.0, 0.0});
        play.frames(1);
        EXPECT_EQ(step->flipCount, 1);
        if (n == 0) {
            play.seconds(0.5f);
            play.screenshot("burger-fry-flip");
        }
        // The turn, 14 s of frying and the shovel's arrival come to about 16 s. Being touchable
        // matters, since the member is set before the shovel can be dragged.
        ASSERT_TRUE(play.waitFor([&] { return step->shovel && step->shovel->getTouchEnabled(); }, 17.f, "the shovel"));
        DragNode* shovel = step->shovel;
        // Measured from the blade, which has to meet the patty, and then added to the shovel's own
        // position.
        const Vec2 toPatty = step->pattyInPan->getPosition() - shovel->getWorldSpaceActionPoint();
        carry(play, shovel, shovel->getPosition() + toPatty, false);
        // The carry kept the finger down, so the lift is sent by hand from where the shovel now
        // stands.
        play.touch(TouchPhase::Ended, worldOf(shovel));
        play.frames(1);
        ASSERT_EQ(shovel->dragState, 1);
        play.seconds(1.05f);
        if (n == 0) play.screenshot("burger-fry-shovel");
        const Vec2 toPlate = step->leftPlate->getPosition() - shovel->getWorldSpaceActionPoint();
        carry(play, shovel, shovel->getPosition() + toPlate);
        EXPECT_EQ(step->platedCount, n + 1);
        // Gives the remaining raw patties time to come back on stage for the next round.
        play.seconds(1.1f);
    }
}

// Taps a category of the bar, then the first item of its strip (items count from 1), as drawn.
void addLayer(PlayThrough& play, BurgerDecorateScene* step, int category) {
    // Categories are found by tag inside the scroll view's inner container, so the test does not
    // depend on their places on screen.
    Node* button = step->typeScrollView->getScrollView()->getInnerContainer()->getChildByTag(category);
    ASSERT_TRUE(button) << "category " << category;
    play.tapNode(button);
    play.seconds(1.5f); // the strip's scroll hint
    Node* item = step->itemScrollView->getScrollView()->getInnerContainer()->getChildByTag(1);
    ASSERT_TRUE(item) << "the strip's first item";
    // Converting the item's own origin to world space takes the strip's current scroll into
    // account.
    play.tap(item->convertToWorldSpace(Vec2::ZERO));
    play.seconds(0.6f);
}

// Puts the patty on the bun first, because the category bar and the item strip exist only after
// that, then adds one item from each of three categories.
void decorate(PlayThrough& play, BurgerDecorateScene* step) {
    play.seconds(1.6f);
    play.screenshot("burger-decorate");
    ASSERT_TRUE(step->patty && step->patty->getTouchEnabled()) << "the patty waits on its plate";
    carry(play, step->patty, worldOf(step->plate) + Vec2(0, 20));
    play.seconds(3.6f); // the patty plate leaves, the bars rise and their hints play
    ASSERT_TRUE(step->typeScrollView && step->itemScrollView) << "the patty is on the bun";
    play.screenshot("burger-decorate-patty-on");
    // An assertion in addLayer() would leave only that function; the wrapper stops this one as
    // well, so later taps do not run on a missing strip.
    for (int category : {0, 1, 2})
        ASSERT_NO_FATAL_FAILURE(addLayer(play, step, category));
    EXPECT_EQ(step->decorationNode->getChildrenCount(), 3u);
    play.screenshot("burger-decorate-layers");
}

void eat(PlayThrough& play, BurgerEatScene* step) {
    play.seconds(1.5f);
    play.screenshot("burger-eat");
    DecorateManager* tracker = DecorateManager::getInstance();
    const Vec2 plate = worldOf(step->eatPlate);
    // Bites a grid over the burger, from its plate up past its highest stack, shifted each pass.
    int bites = 0;
    // A pass is a grid of 50-unit steps, nine rows by seven columns or 63 bites when unshifted.
    // The shift goes 0, 14, 28 and then repeats, reaching spots between earlier bites. All three
    // loops ask the tracker, so biting stops as soon as the burger is gone.
    for (int pass = 0; pass < 6 && !tracker->finishedEat(); ++pass) {
        const float shift = static_cast<float>(pass % 3) * 14.f;
        for (float y = plate.y - 50 + shift; y <= plate.y + 370 && !tracker->finishedEat(); y += 50)
            for (float x = plate.x - 165 + shift; x <= plate.x + 165 && !tracker->finishedEat(); x += 50, ++bites) {
                play.tap(Vec2(x, y));
                // Taken after the seventh tap, and only once because the counter never returns to
                // 6.
                if (bites == 6) play.screenshot("burger-eat-bitten");
            }
    }
    ASSERT_TRUE(tracker->finishedEat()) << "after " << bites << " bites";
    play.seconds(3.f); // the finish burst, then eat again drops in
    play.screenshot("burger-eaten");
}

// Needs an album with no photo in it, as it expects exactly one afterwards.
void takePhoto(PlayThrough& play, BurgerEatScene* step) {
    play.tapNode(barButton(step, GameUILayoutLayer::kTagPhoto));
    // The permission answer is queued by the host and not given inside the tap; until it has run
    // there is no saved photo and no dialog.
    bridges_test::runPending(); // the host grants the permission between two frames
    play.frames(2);
    ASSERT_TRUE(play.openDialog());
    EXPECT_EQ(play.dialogTexts(), std::vector<std::string>{"Your image has been saved to your Camera Roll!"});
    play.screenshot("burger-photo-saved");
    play.answerDialog(0);
    EXPECT_FALSE(play.openDialog());
    const std::vector<fs::path> photos = albumPhotos();
    ASSERT_EQ(photos.size(), 1u) << "one JPEG in the album";
    // A size above 1000 bytes rules out an empty or barely started file.
    EXPECT_GT(fs::file_size(photos[0]), 1000u);
}

// Plays the whole road in one run, with each step's helper called only once its scene is on
// screen. The scene pointers belong to the running scenes, so none is used after the next scene
// has been waited for. Every helper is wrapped so that a fatal failure ends the test at the step
// where it happened.
TEST(BurgerRoad, WholeRoundOfTheBurgerFromTheChoiceSceneBackToIt) {
    // The host app's permission and system objects, as the activity makes them.
    jobject permissions = bridges_test::make("com/common/android/permission/PermissionJNI");
    jobject system = bridges_test::make("com/common/android/system/SystemFunction");
    ASSERT_TRUE(permissions && system);
    PlayThrough play(kFrameWidth, kFrameHeight);
    ASSERT_TRUE(play.launch());
    HomeScene* home = play.waitForScene<HomeScene>(14.f);
    ASSERT_TRUE(home);
    play.waitFor(
        [&] {
            auto* start = dynamic_cast<Button*>(home->uiLayout->getButton(GameUILayoutLayer::kTagStart));
            return start && start->isEnabled();
        },
        6.f, "the start button");
    play.seconds(1.f);
    play.tapNode(home->uiLayout->getButton(GameUILayoutLayer::kTagStart));
    ChooseScene* choose = play.waitForScene<ChooseScene>(3.f);
    ASSERT_TRUE(choose);
    play.seconds(5.f);
    play.screenshot("choose");

    // Food 3 is the burger, the same number that selects its block of recipe ticks in
    // addIngredients().
    play.tapNode(cart(choose, 3));
    EXPECT_EQ(GameDataManager::getInstance()->currentFood, 3);
    auto* page = play.waitForScene<BurgerDisplayIngredientScene>(4.f);
    ASSERT_TRUE(page) << "the burger cart opens the burger's recipe page";
    // Long enough for all the pictures to land and still before the page presses next by itself at
    // about 14.5 s.
    play.seconds(12.f);
    play.screenshot("burger-recipe-page");

    auto* add = play.waitForScene<BurgerAddIngredientScene>(5.f);
    ASSERT_TRUE(add) << "the page's next pushes the first step";
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(addIngredients(play, add));

    auto* glove = play.waitForScene<BurgerWearGloveScene>(5.f);
    ASSERT_TRUE(glove);
    ASSERT_NO_FATAL_FAILURE(wearGlove(play, glove));

    auto* kneading = play.waitForScene<BurgerMixScene>(6.f);
    ASSERT_TRUE(kneading);
    ASSERT_NO_FATAL_FAILURE(mix(play, kneading));

    auto* rolling = play.waitForScene<BurgerRollBeafScene>(5.f);
    ASSERT_TRUE(rolling);
    ASSERT_NO_FATAL_FAILURE(roll(play, rolling));

    auto* frying = play.waitForScene<BurgerFryBeafScene>(5.f);
    ASSERT_TRUE(frying);
    ASSERT_NO_FATAL_FAILURE(fry(play, frying));
    play.screenshot("burger-fry-done");

    auto* decorating = play.waitForScene<BurgerDecorateScene>(4.f);
    ASSERT_TRUE(decorating) << "the fry step's end opens the decorate step";
    // The steps replace one another above the page, so the stack is no deeper than it was at the
    // first step.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 2u) << "the recipe page and the step above it";
    ASSERT_NO_FATAL_FAILURE(decorate(play, decorating));
    play.tapNode(barButton(decorating, GameUILayoutLayer::kTagNext));

    auto* eating = play.waitForScene<BurgerEatScene>(5.f);
    ASSERT_TRUE(eating) << "next on the decorate step pushes the eat scene";
    ASSERT_NO_FATAL_FAILURE(eat(play, eating));
    ASSERT_NO_FATAL_FAILURE(takePhoto(play, eating));

    play.tapNode(barButton(eating, GameUILayoutLayer::kTagNext));
    // A player who has not rated the game is asked first; "not now" (the left button) goes on.
    RateUsPopup* question = nullptr;
    // The predicate also stores the popup it finds, so question is valid once the wait has
    // succeeded.
    ASSERT_TRUE(play.waitFor([&] { return (question = play.sceneOnScreen<RateUsPopup>()) != nullptr; }, 2.f,
                             "the rating question"));
    play.seconds(0.5f);
    play.screenshot("burger-rate-us");
    std::vector<Button*> answers;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* b = dynamic_cast<Button*>(n)) answers.push_back(b);
        for (const auto& c : n->getChildren())
            walk(c.get());
    };
    walk(question);
    ASSERT_EQ(answers.size(), 2u) << "sure and not now";
    // The left button is picked by its x and not by the order of the walk, so the choice holds
    // whichever of the two was added first.
    play.tapNode(answers[0]->getPositionX() < answers[1]->getPositionX() ? answers[0] : answers[1]);
    ASSERT_TRUE(play.waitForScene<ChooseScene>(4.f)) << "next after the meal goes back to the choice scene";
    // The recipe page, the decorate step and the eat scene have all left the stack, so another
    // round starts from the same depth.
    EXPECT_EQ(Director::getInstance()->getSceneStack().size(), 1u) << "only the choice scene is left";
    play.seconds(5.f); // the carts have driven in
    play.screenshot("choose-again");
    // These are JNI local references, released by hand because no return to Java ends their life
    // here.
    bridges_test::env()->DeleteLocalRef(permissions);
    bridges_test::env()->DeleteLocalRef(system);
}

} // namespace
