/*
 * Strokes and stamps a ScribbleSauce, by direct calls and by simulated touches, and checks the
 * pixels, the logged stamp positions and the reported touch events. The fixture makes a fresh 64 ×
 * 32 sauce for each test; `at` and `litColumns` read its canvas and `stamps` parses the log. A
 * brush must be set before any paint shows. The node's lower-left corner is at world (100, 200),
 * so subtracting that from a touch or paint point gives the canvas pixel.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/game/toolkit/ToolkitFixture.h"
#include "v2.0/ScribbleSauce.h"

using namespace engine;

namespace {

// The canvas covers the node's box from (0, 0); the node stands at world (100, 200).
class ScribbleSauceTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        sauce = ScribbleSauce::create({64, 32});
        ASSERT_TRUE(sauce);
        sauce->setPosition(100, 200);
        scene->addChild(sauce);
        dot = writePicture("dot.png", 1, 1, {255, 255, 255, 255});
        square = writePicture("square.png", 10, 10, {255, 255, 255, 255});
    }
    Px at(int x, int y) { return pixel(sauce->getCanvas()->readPixels(), 64, x, y); }
    // Lit pixels of one canvas row.
    std::vector<int> litColumns(int y) {
        std::vector<int> lit;
        for (int x = 0; x < 64; ++x)
            if (at(x, y).a > 0) lit.push_back(x);
        return lit;
    }
    std::vector<Vec2> stamps(const LogCapture& log) {
        std::vector<Vec2> points;
        for (const auto& line : log.lines()) {
            float x = 0, y = 0;
            // Depends on the exact text logged for a stamp; lines that don't yield both numbers
            // are skipped. The logged point is in node coordinates, not world ones.
            if (std::sscanf(line.message.c_str(), "=lPosition===%f,%f", &x, &y) == 2) points.push_back({x, y});
        }
        return points;
    }
    void useTexture(const std::string& path) { sauce->setBrush(TextureCache::getInstance()->addImage(path).get()); }

    RefPtr<ScribbleSauce> sauce;
    std::string dot, square;
};

TEST_F(ScribbleSauceTest, CanvasCoversTheNodeBoxAndStartsClear) {
    EXPECT_EQ(sauce->getContentSize(), Size(64, 32));
    EXPECT_EQ(sauce->getCanvas()->getPosition(), Vec2(32, 16));
    EXPECT_TRUE(sauce->getCanvas()->hasDepthStencil());
    EXPECT_EQ(sauce->getCanvas()->getPercentageTransparent(), 100.f);
    EXPECT_FALSE(sauce->isDrawing());
    EXPECT_EQ(sauce->getBrush(), nullptr);
    EXPECT_EQ(sauce->getDrawColor(), Color3B::WHITE);
    EXPECT_EQ(sauce->getBrushScale(), 1.f);
}

// A stroke stamps every 3 units from its start; its end is never stamped.
TEST_F(ScribbleSauceTest, StrokeStampsEveryThreeUnits) {
    // The expected stamps fit a length cut to whole units, with a stamp at each multiple of 3
    // below it: 3.5 becomes 3 and gets only 0, while 20 gets 0 to 18.
    struct Case {
        float length;
        std::vector<float> at;
    } cases[] = {{0.5f, {}},
                 {2.5f, {0}},
                 {3.f, {0}},
                 {3.5f, {0}},
                 {6.f, {0, 3}},
                 {6.5f, {0, 3}},
                 {20.f, {0, 3, 6, 9, 12, 15, 18}}};
    useTexture(dot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        sauce->reset();
        LogCapture log;
        // The halves put the stroke on pixel centres: node (10.5, 10.5) is the middle of pixel
        // (10, 10), so a stamp of the 1-unit brush lights one pixel.
        const Vec2 from{110.5f, 210.5f};
        sauce->paint(from, from + Vec2{c.length, 0});
        std::vector<Vec2> points = stamps(log);
        ASSERT_EQ(points.size(), c.at.size());
        std::vector<int> expected;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, 10.5f + c.at[i], 1e-3f);
            EXPECT_NEAR(points[i].y, 10.5f, 1e-3f);
            expected.push_back(10 + static_cast<int>(c.at[i]));
        }
        // One lit pixel per stamp of the 1-unit brush, on the canvas itself.
        EXPECT_EQ(litColumns(10), expected);
    }
}

TEST_F(ScribbleSauceTest, PlainStampIgnoresColourAndScaleStrokesUseThem) {
    useTexture(square);
    sauce->setDrawColor({255, 0, 0});
    sauce->setBrushScale(2.f);
    sauce->paint(Vec2{115, 216}); // node (15, 16): white, 10 wide
    EXPECT_EQ(at(15, 16), (Px{255, 255, 255, 255}));
    EXPECT_EQ(at(10, 16), (Px{255, 255, 255, 255}));
    EXPECT_EQ(at(9, 16), (Px{0, 0, 0, 0}));
    // Length 1.5 counts as 1 and gives one stamp. Scale 2 makes it 20 wide, columns 35 to 54, so
    // 36 is red and 34 stays clear; the plain stamp before it covered only 10 to 19.
    sauce->paint(Vec2{145, 216}, Vec2{146.5f, 216}); // one stamp at (45, 16): red, 20 wide
    EXPECT_EQ(at(45, 16), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(36, 16), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(34, 16), (Px{0, 0, 0, 0}));
    EXPECT_EQ(sauce->getCanvas()->getTexture()->getFilter(), TextureFilter::Linear);
}

TEST_F(ScribbleSauceTest, NothingIsPaintedWithoutABrush) {
    sauce->paint(Vec2{120, 210});
    sauce->paint(Vec2{110, 210}, Vec2{150, 210});
    EXPECT_EQ(sauce->getCanvas()->getPercentageTransparent(), 100.f);
}

TEST_F(ScribbleSauceTest, ResetClearsAndKeepsTheBrush) {
    useTexture(square);
    sauce->paint(Vec2{120, 210});
    ASSERT_LT(sauce->getCanvas()->getPercentageTransparent(), 100.f);
    Texture2D* brush = sauce->getBrush();
    sauce->reset();
    EXPECT_EQ(sauce->getCanvas()->getPercentageTransparent(), 100.f);
    EXPECT_EQ(sauce->getBrush(), brush);
    sauce->paint(Vec2{120, 210});
    EXPECT_LT(sauce->getCanvas()->getPercentageTransparent(), 100.f);
}

// The "drop unused textures" of the next button must not free the brush.
TEST_F(ScribbleSauceTest, BrushSurvivesACachePurge) {
    {
        // The sprite goes away at the end of this block, so during the purge the sauce has to hold
        // the texture itself. A name above 0 shows that the GL texture still exists.
        RefPtr<Sprite> bottle = Sprite::create("content/make/hotdog/5/0.png");
        ASSERT_TRUE(bottle);
        sauce->setBrush(bottle);
    }
    TextureCache::getInstance()->removeUnusedTextures();
    ASSERT_TRUE(sauce->getBrush());
    EXPECT_GT(sauce->getBrush()->getName(), 0u);
    sauce->paint(Vec2{130, 216});
    EXPECT_GT(at(30, 16).a, 0);
}

TEST_F(ScribbleSauceTest, ListenerReportsAlwaysAndDrawsOnlyWhenOn) {
    using T = ScribbleSauce::touchType;
    std::vector<T> events;
    sauce->touchCallback = [&](Touch*, T type) { events.push_back(type); };
    useTexture(dot);

    // With drawing off, begin, end and cancel are reported but moves are not, and nothing is
    // painted.
    drag({110.5f, 210.5f}, {140.5f, 210.5f}, 3);
    touch(TouchPhase::Began, {110.5f, 210.5f});
    touch(TouchPhase::Cancelled, {110.5f, 210.5f});
    EXPECT_EQ(events, (std::vector<T>{T::began, T::ended, T::began, T::cancelled}));
    EXPECT_EQ(sauce->getCanvas()->getPercentageTransparent(), 100.f);

    events.clear();
    sauce->setDrawing(true);
    drag({110.5f, 210.5f}, {140.5f, 210.5f}, 3); // moves of 10 units: stamps 3 apart from each start
    EXPECT_EQ(events, (std::vector<T>{T::began, T::moved, T::moved, T::moved, T::ended}));
    // Each move is a stroke of its own: 10 to 20 stamps 10, 13, 16 and 19, the next starts at 20,
    // and the last stops at 39. Landing alone leaves no stamp while touch-begin stamping is off.
    EXPECT_EQ(litColumns(10), (std::vector<int>{10, 13, 16, 19, 20, 23, 26, 29, 30, 33, 36, 39}));

    // Touch-begin stamping puts one stamp where the finger lands.
    sauce->reset();
    sauce->setTouchBeginEnable(true);
    tap({150.5f, 220.5f});
    EXPECT_EQ(litColumns(20), (std::vector<int>{50}));

    // Touch-begin stamping is still on here, so the empty canvas shows that setDrawing(false)
    // overrules it too.
    sauce->setDrawing(false);
    sauce->reset();
    drag({110.5f, 210.5f}, {140.5f, 210.5f}, 3);
    EXPECT_EQ(sauce->getCanvas()->getPercentageTransparent(), 100.f);
}

TEST_F(ScribbleSauceTest, Screenshot) {
    RefPtr<ScribbleSauce> bun = ScribbleSauce::create({400, 200});
    bun->setPosition(120, 380);
    scene->addChild(bun);
    bun->setBrush(Sprite::create("content/make/hotdog/5/0.png"));
    for (int i = 0; i < 40; ++i) {
        // Each stroke starts where the last one ended, which gives an unbroken wave. The second
        // loop draws its mirror image about y = 480, the middle of the canvas.
        float x0 = 150 + i * 8.f, x1 = x0 + 8.f;
        bun->paint(Vec2{x0, 480 + 40 * std::sin(i * 0.5f)}, Vec2{x1, 480 + 40 * std::sin((i + 1) * 0.5f)});
    }
    bun->setBrush(Sprite::create("content/make/hotdog/5/1.png"));
    for (int i = 0; i < 40; ++i) {
        float x0 = 150 + i * 8.f, x1 = x0 + 8.f;
        bun->paint(Vec2{x0, 480 - 40 * std::sin(i * 0.5f)}, Vec2{x1, 480 - 40 * std::sin((i + 1) * 0.5f)});
    }
    screenshot("sauce_lines");
}

} // namespace
