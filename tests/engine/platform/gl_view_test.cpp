/*
 * Covers the size a view draws at and where that picture lands on a surface. The letterbox test is
 * pure arithmetic on sizes. The window tests create real views from the shared ViewConfig,
 * changing its switches between views to see whether the window or the configured size decides the
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/GLView.h"
#include "engine/platform/ViewConfig.h"

using engine::GLView;
using engine::Rect;
using engine::Size;

TEST(GLViewLetterbox, TheFrameFillsTheSurfaceAsFarAsItsAspectAllows) {
    struct Case {
        const char* name;
        Size frame, surface;
        Rect shown;
    } cases[] = {
        {"same size", {518, 921}, {518, 921}, {0, 0, 518, 921}},
        {"twice as large", {540, 960}, {1080, 1920}, {0, 0, 1080, 1920}},
        {"wider window: bars left and right", {540, 960}, {1000, 960}, {230, 0, 540, 960}},
        {"taller window: bars above and below", {540, 960}, {270, 1000}, {0, 260, 270, 480}},
        {"no surface", {540, 960}, {0, 0}, {0, 0, 0, 0}},
        {"no frame", {0, 960}, {540, 960}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The smaller of the two side ratios sets the scale and the rest is split evenly. For 540
        // x 960 on 270 x 1000 the scale is 0.5, giving 270 x 480 with (1000 - 480) / 2 = 260 above
        // and below. A zero side yields an empty rectangle.
        const Rect r = GLView::letterbox(c.frame, c.surface);
        EXPECT_FLOAT_EQ(r.origin.x, c.shown.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.shown.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.shown.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.shown.size.height);
    }
}

class WindowedViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A window without a display: SDL's offscreen driver still sizes it like a desktop's.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The config is shared, so a copy is kept before the test changes it and TearDown() puts
        // it back.
        saved = engine::ViewConfig::current();
    }
    void TearDown() override { engine::ViewConfig::current() = saved; }
    engine::ViewConfig saved;
};

TEST_F(WindowedViewTest, TheFrameIsTheWindowsOwnSizeWithThePhonesAspectUnlessChosen) {
    engine::ViewConfig& config = engine::ViewConfig::current();
    config.headless = false;
    config.frameSize = {1080, 1920};
    config.frameFromWindow = true;
    {
        // Each view lives in its own block, so this reference is dropped before the config changes
        // and the next view is created.
        engine::RefPtr<GLView> view = GLView::create("window");
        ASSERT_TRUE(view);
        const Size frame = view->getFrameSize();
        EXPECT_LT(frame.width, 1080.f) << "a window smaller than the phone draws no more pixels than it shows";
        EXPECT_NEAR(frame.width / frame.height, 1080.f / 1920.f, 0.01f);
        EXPECT_EQ(view->getViewportRect().size, frame);
    }
    config.frameFromWindow = false;
    {
        engine::RefPtr<GLView> view = GLView::create("chosen");
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getFrameSize(), Size(1080, 1920)) << "--frame still chooses";
    }
    config.headless = true;
    // Left on deliberately: headless must win even when the window is asked to decide.
    config.frameFromWindow = true;
    {
        engine::RefPtr<GLView> view = GLView::create("headless");
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getFrameSize(), Size(1080, 1920)) << "headless keeps the phone's frame";
    }
}
