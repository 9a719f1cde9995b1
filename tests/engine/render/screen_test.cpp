/*
 * Renders whole frames through the director into a headless view and reads the frame back pixel by
 * pixel. Each test installs a view of known size, puts its nodes in a scene, runs the scene and
 * steps frames before it probes colours. Frame coordinates start at the bottom left. The tests
 * cover the mapping from design units to pixels, perspective, screenshots, batching, and the way
 * transitions mix the old scene with the new one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/HeadlessView.h"

using namespace engine;
using render_test::near;
using render_test::Pixel;
using render_test::screenPixel;
using namespace render_test::palette;

namespace {

// Some callers pass a node they keep no reference to, so from here on the scene is what keeps the
// node alive.
RefPtr<Scene> sceneWith(Node* node) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(node);
    return scene;
}

// Widths of the lit run on a frame row, and the lit rows in a column.
int litWidth(int y, int fromX, int toX) {
    // Looks at the red channel alone, from fromX up to but not including toX, so white counts as
    // lit along with red, while green, blue and black do not.
    int n = 0;
    for (int x = fromX; x < toX; ++x)
        n += screenPixel(x, y).r > 128;
    return n;
}

} // namespace

TEST(ScreenTest, DesignResolutionMapsOntoTheFrame) {
    // The frame is 200 × 300. ExactFit fits each axis by itself: 100 × 150 units give a scale of
    // 2, so a 10-unit sprite is 20 pixels wide. NoBorder takes the larger of 2 and 3 for both axes
    // and cuts off the sides: 10 units become 30 pixels, and the design's centre stays at the
    // frame's centre, (100, 150).
    struct Case {
        ResolutionPolicy policy;
        Size design;
        Vec2 at;            // design units
        int frameX, frameY; // where its centre lands
        int halfSize;       // half the sprite's size in frame pixels
    } cases[] = {
        {ResolutionPolicy::ExactFit, {100, 150}, {50, 75}, 100, 150, 10},
        {ResolutionPolicy::ExactFit, {200, 300}, {20, 30}, 20, 30, 5},
        {ResolutionPolicy::NoBorder, {100, 100}, {50, 50}, 100, 150, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.design.width << "x" << c.design.height);
        GLView* view = testing_support::installHeadlessView(200, 300);
        ASSERT_TRUE(view);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        RefPtr<Sprite> s = Sprite::createWithTexture(render_test::solidTexture(10, 10, kRed));
        s->setPosition(c.at);
        Director::getInstance()->runWithScene(sceneWith(s));
        Director::getInstance()->stepFrame();
        EXPECT_EQ(screenPixel(c.frameX, c.frameY), R);
        // This probe is two pixels inside the lower right corner, the next two are two pixels
        // beyond the right and lower edges. Together they fix the size without touching the edge
        // itself.
        EXPECT_EQ(screenPixel(c.frameX + c.halfSize - 2, c.frameY - c.halfSize + 2), R);
        EXPECT_EQ(screenPixel(c.frameX + c.halfSize + 2, c.frameY), BLACK);
        EXPECT_EQ(screenPixel(c.frameX, c.frameY - c.halfSize - 2), BLACK);
    }
}

TEST(ScreenTest, NodesTurnedAboutXOrYAreDrawnInPerspectiveWithoutCulling) {
    render_test::installView(200, 200);
    RefPtr<Sprite> card = Sprite::createWithTexture(
        Texture2D::createWithImage(render_test::quadrantImage(100, 100, kRed, kGreen, kBlue, kWhite)));
    card->setPosition(100, 100);
    Director::getInstance()->runWithScene(sceneWith(card));
    Director::getInstance()->stepFrame();
    EXPECT_EQ(litWidth(140, 0, 200), 50); // flat: red over the left half of the top

    // Turned 60° about x: half as high, and its two ends differ in width (perspective).
    card->setRotationX(60);
    Director::getInstance()->stepFrame();
    render_test::saveScreen("door_60");
    // Both ends start at values that the first lit row replaces.
    int high = 0, lowestLit = 200, highestLit = -1;
    for (int y = 0; y < 200; ++y)
        if (screenPixel(100, y) != BLACK) {
            ++high;
            lowestLit = std::min(lowestLit, y);
            highestLit = std::max(highestLit, y);
        }
    // The cosine of 60° is 0.5, so 100 rows shrink to about 50. Perspective enlarges the near half
    // and shrinks the far one, which the margin of 6 allows for.
    EXPECT_NEAR(high, 50, 6);
    int topWidth = 0, bottomWidth = 0;
    for (int x = 0; x < 200; ++x) {
        // Measured one row in from each end, because an edge row may be only partly covered.
        topWidth += screenPixel(x, highestLit - 1) != BLACK;
        bottomWidth += screenPixel(x, lowestLit + 1) != BLACK;
    }
    EXPECT_GT(std::abs(topWidth - bottomWidth), 4) << topWidth << " vs " << bottomWidth;
    // The centre line (z = 0) keeps its flat width.
    int middle = 0;
    for (int x = 0; x < 200; ++x)
        middle += screenPixel(x, 100) != BLACK;
    EXPECT_NEAR(middle, 100, 2);

    // Turned 180° about y: its back shows, mirrored.
    card->setRotationX(0);
    // A half turn shows the back of the card, which culling would drop altogether. Red was at the
    // top left, so it now lies at the top right, around (125, 125).
    card->setRotationY(180);
    Director::getInstance()->stepFrame();
    EXPECT_TRUE(near(screenPixel(125, 125), R, 2)) << screenPixel(125, 125);
    EXPECT_TRUE(near(screenPixel(75, 125), G, 2)) << screenPixel(75, 125);
}

TEST(ScreenTest, ScreenshotsAreUprightCopiesOfTheFrame) {
    render_test::installView(60, 40);
    RefPtr<LayerColor> top = LayerColor::create(kRed, 60, 10);
    // The layer fills y 30 to 40, the top quarter of the frame. An upside-down copy would have red
    // in its last rows instead.
    top->setPosition(0, 30);
    Director::getInstance()->runWithScene(sceneWith(top));
    Director::getInstance()->stepFrame();
    RefPtr<Image> shot = captureScreen(*Director::getInstance()->getOpenGLView());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getWidth(), 60);
    EXPECT_EQ(shot->getHeight(), 40);
    EXPECT_EQ(shot->getData()[0], 255);                 // first row: the top, red
    // Row 39 times 60 pixels times 4 bytes is where the last row starts.
    EXPECT_EQ(shot->getData()[(39 * 60) * 4], 0);       // last row: black
    EXPECT_EQ(shot->getData()[(39 * 60) * 4 + 3], 255); // opaque
}

TEST(ScreenTest, DrawCallsOfAFrameAreCounted) {
    render_test::installView(100, 100);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Texture2D> t = render_test::solidTexture(4, 4, kWhite);
    for (int i = 0; i < 50; ++i) {
        RefPtr<Sprite> s = Sprite::createWithTexture(t);
        s->setPosition(i * 2.f, 50);
        scene->addChild(s);
    }
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrame();
    // The counters belong to Renderer, so the cast has to succeed before they can be read; it
    // gives null for any other kind of scene renderer.
    auto* renderer = dynamic_cast<Renderer*>(Director::getInstance()->getSceneRenderer());
    ASSERT_TRUE(renderer);
    // The sprites share one texture and leave program and blend alone, so one call draws them all.
    // The quad count shows that none was dropped to get there.
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getQuadCount(), 50u);
}

namespace {

struct TransitionProbe {
    TransitionKind kind;
    float progress;
    // Frame points (100 × 100 view) and what they show: the old scene is red, the new one blue.
    std::vector<std::pair<Vec2, Pixel>> expected;
};

} // namespace

TEST(ScreenTest, EveryTransitionKindDrawsBothScenesByItsProgress) {
    const Pixel WHITE{255, 255, 255, 255};
    // Half way through, a slide has its border mid-frame: coming from the right, x 25 still shows
    // the old scene and x 75 the new one. The splits move neighbouring bands in opposite
    // directions, so the colours swap sides between y 15 and y 50. The page's shade is 255 × 0.65,
    // cut to 165.
    const TransitionProbe probes[] = {
        {TransitionKind::FadeWhite, 0.5f, {{{50, 50}, WHITE}}},
        {TransitionKind::FadeBlack, 0.5f, {{{50, 50}, BLACK}}},
        {TransitionKind::MoveInFromRight, 0.5f, {{{25, 50}, R}, {{75, 50}, B}}},
        {TransitionKind::MoveInFromTop, 0.5f, {{{50, 25}, R}, {{50, 75}, B}}},
        {TransitionKind::MoveInFromBottom, 0.5f, {{{50, 75}, R}, {{50, 25}, B}}},
        {TransitionKind::SplitRows, 0.5f, {{{25, 15}, R}, {{75, 15}, B}, {{25, 50}, B}, {{75, 50}, R}}},
        {TransitionKind::SplitColumns, 0.5f, {{{15, 25}, R}, {{15, 75}, B}, {{50, 25}, B}, {{50, 75}, R}}},
        // The turning page is shaded by its angle (45°: × 0.65).
        {TransitionKind::PageTurnForward, 0.5f, {{{10, 50}, {165, 0, 0, 255}}, {{95, 50}, B}}},
        {TransitionKind::PageTurnBackward, 0.5f, {{{5, 50}, R}, {{95, 50}, {0, 0, 165, 255}}}},
    };
    for (const TransitionProbe& probe : probes) {
        SCOPED_TRACE(static_cast<int>(probe.kind));
        render_test::installView(100, 100);
        Director* director = Director::getInstance();
        director->runWithScene(sceneWith(LayerColor::create(kRed)));
        director->stepFrame();
        EXPECT_EQ(screenPixel(50, 50), R);
        RefPtr<Scene> next = sceneWith(LayerColor::create(kBlue));
        director->replaceScene(TransitionScene::createWithKind(probe.kind, 1.f, next));
        director->stepFrame(); // the switch happens at the start of the next frame
        ASSERT_TRUE(director->isInTransition());
        // Once the transition is over the running scene is no TransitionScene, the cast gives
        // null, and the 1 returned ends the loop below.
        auto progress = [&] {
            auto* t = dynamic_cast<TransitionScene*>(director->getRunningScene());
            return t ? t->getProgress() : 1.f;
        };
        // The 1e-4 absorbs rounding in the summed frame times. The limit of 200 steps makes a
        // stuck transition fail the next check instead of looping for ever.
        for (int i = 0; i < 200 && progress() + 1e-4f < probe.progress; ++i)
            director->stepFrame();
        ASSERT_NEAR(progress(), probe.progress, 0.02f);
        render_test::saveScreen("transition_" + std::to_string(static_cast<int>(probe.kind)));
        for (const auto& [at, pixel] : probe.expected)
            EXPECT_TRUE(near(screenPixel(static_cast<int>(at.x), static_cast<int>(at.y)), pixel, 12))
                << at.x << "," << at.y << ": " << screenPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        // Enough frames to pass the end of the one-second run, after which the new scene must be
        // running by itself.
        director->stepFrames(70);
        EXPECT_FALSE(director->isInTransition());
        EXPECT_EQ(screenPixel(50, 50), B);
    }

    // Tiles turn off one by one: some of each at half time, none of the old at the end.
    render_test::installView(100, 100);
    Director* director = Director::getInstance();
    director->runWithScene(sceneWith(LayerColor::create(kRed)));
    director->stepFrame();
    director->replaceScene(
        TransitionScene::createWithKind(TransitionKind::TurnOffTiles, 1.f, sceneWith(LayerColor::create(kBlue))));
    director->stepFrames(31);
    // The grid takes 17 rows of 13 points, 221 in all. Asking for more than 40 of each colour
    // leaves open which tiles turn first.
    int red = 0, blue = 0;
    for (int y = 2; y < 100; y += 6)
        for (int x = 2; x < 100; x += 8) {
            Pixel p = screenPixel(x, y);
            red += p == R;
            blue += p == B;
        }
    render_test::saveScreen("transition_tiles");
    EXPECT_GT(red, 40);
    EXPECT_GT(blue, 40);
    director->stepFrames(40);
    EXPECT_EQ(screenPixel(50, 50), B);
}
