/*
 * Tests the grid effects, which draw a NodeGrid's children through a mesh whose vertices an action
 * moves. Most tests drive the action by hand: startWithTarget gives the grid its mesh, update
 * moves the vertices for a progress from 0 to 1, and stop ends the effect. The drawn pixels are
 * then compared with a picture taken before the effect. Waves leaves the mesh as it last was when
 * stopped, while Liquid switches it off. The last test runs the effect through the Director
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Liquid.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Waves.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::pixelAt;

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_test::installView(100, 100);
        target = RenderTexture::create(100, 100);
        grid = NodeGrid::create();
        // The picture covers 30..70 both ways in the 100 × 100 view, which leaves empty space for
        // the waves to bend into.
        RefPtr<Sprite> picture = Sprite::createWithTexture(Texture2D::createWithImage(render_test::quadrantImage(
            40, 40, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255})));
        picture->setPosition(50, 50);
        grid->addChild(picture);
    }
    std::vector<uint8_t> draw() {
        target->beginWithClear(0, 0, 0, 0);
        target->visit(grid.get());
        target->end();
        return target->readPixels();
    }
    RefPtr<RenderTexture> target;
    RefPtr<NodeGrid> grid;
};

} // namespace

TEST_F(GridTest, WithoutAGridOrFlatTheChildrenLookTheSame) {
    std::vector<uint8_t> plain = draw();
    EXPECT_EQ(pixelAt(plain, 100, 35, 65), (render_test::Pixel{255, 0, 0, 255}));
    // A flat grid draws through the off-screen picture, pixel for pixel.
    RefPtr<Waves> none = Waves::create(1.f, 10, 10, 2, 5, false, false);
    none->startWithTarget(grid);
    none->update(0.3f);
    ASSERT_TRUE(grid->getGrid());
    EXPECT_TRUE(grid->getGrid()->isFlat());
    // Compares the whole buffer, so a shift of one pixel or a slight blur from the detour would
    // show.
    EXPECT_EQ(draw(), plain);
}

TEST_F(GridTest, WavesBendTheVerticesAndStayBentWhenStopped) {
    std::vector<uint8_t> flat = draw();
    // One wave at progress 0.25 gives a sine of π/2 + x/100. Column 5 of 10 stands at x 50, so the
    // vertex moves by sin(π/2 + 0.5) × 5, about 4.4.
    RefPtr<Waves> waves = Waves::create(1.f, 10, 10, 1, 5, false, true);
    waves->startWithTarget(grid);
    waves->update(0.25f);
    GridMesh* mesh = grid->getGrid();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getColumns(), 10);
    // Vertical waves: y moves by sin(2π·waves·t + x/100)·amplitude, x stays.
    Vec2 v = mesh->getVertex(5, 5), o = mesh->getOriginalVertex(5, 5);
    EXPECT_FLOAT_EQ(v.x, o.x);
    EXPECT_NEAR(v.y - o.y, std::sin(3.14159265f / 2 + o.x * 0.01f) * 5.f, 1e-3f);
    std::vector<uint8_t> bent = draw();
    EXPECT_NE(bent, flat);
    // The picture's top edge (y 70) rose by about 4 units near the middle.
    EXPECT_EQ(pixelAt(flat, 100, 50, 71).a, 0);
    EXPECT_GT(pixelAt(bent, 100, 50, 72).a, 200);
    render_test::savePicture(*target, "grid_waves");
    waves->stop();
    // Stopping must not reset the vertices: the bent picture stays until another effect changes
    // the mesh.
    EXPECT_EQ(draw(), bent);
    // Horizontal only: x moves, y stays.
    RefPtr<Waves> sideways = Waves::create(1.f, 10, 10, 1, 5, true, false);
    sideways->startWithTarget(grid);
    sideways->update(0.25f);
    // The waves before this one left y moved on the same grid, so this also shows that a new
    // effect works from the original positions and not from the bent ones.
    EXPECT_FLOAT_EQ(grid->getGrid()->getVertex(5, 5).y, grid->getGrid()->getOriginalVertex(5, 5).y);
    EXPECT_NE(grid->getGrid()->getVertex(5, 5).x, grid->getGrid()->getOriginalVertex(5, 5).x);
    // A Waves with neither direction lays it flat.
    RefPtr<Waves> flatten = Waves::create(0.1f, 10, 10, 2, 5, false, false);
    flatten->startWithTarget(grid);
    flatten->update(1.f);
    // Since stopping a Waves keeps its last shape, finishing one without a direction is the way to
    // a flat grid.
    flatten->stop();
    EXPECT_TRUE(grid->getGrid()->isFlat());
    EXPECT_EQ(draw(), flat);
}

TEST_F(GridTest, LiquidRipplesInsideAFixedBorderAndStopsFlat) {
    std::vector<uint8_t> flat = draw();
    RefPtr<Liquid> ripple = Liquid::create(3.f, 10, 10, 2, 5);
    ripple->startWithTarget(grid);
    ripple->update(0.1f);
    GridMesh* mesh = grid->getGrid();
    // Ten cells have vertices 0 to 10, so (0, 4) is on the left edge and (10, 10) is a corner;
    // both stay fixed while the inner (4, 4) moves.
    EXPECT_EQ(mesh->getVertex(0, 4), mesh->getOriginalVertex(0, 4));
    EXPECT_EQ(mesh->getVertex(10, 10), mesh->getOriginalVertex(10, 10));
    EXPECT_NE(mesh->getVertex(4, 4), mesh->getOriginalVertex(4, 4));
    EXPECT_NE(draw(), flat);
    render_test::savePicture(*target, "grid_liquid");
    ripple->stop();
    // The grid still owns the mesh after stop(), so the pointer taken earlier remains usable; it
    // is just no longer active.
    EXPECT_FALSE(mesh->isActive());
    EXPECT_EQ(draw(), flat);
    EXPECT_FALSE(Waves::create(1.f, 0, 10, 2, 5, true, true)); // no cells
}

TEST_F(GridTest, RipplesRunAsActionsOnStageAndStopFlat) {
    Director* director = Director::getInstance();
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(grid);
    director->runWithScene(scene);
    director->stepFrame();
    std::vector<uint8_t> before;
    auto screen = [&] {
        // The bytes are copied out because the image is released when the lambda returns.
        RefPtr<Image> shot = captureScreen(*director->getOpenGLView());
        return std::vector<uint8_t>(shot->getData(), shot->getData() + shot->getDataLength());
    };
    before = screen();
    RefPtr<Action> forever =
        RepeatForever::create(Sequence::create(Liquid::create(1.f, 10, 10, 2, 3), DelayTime::create(0.1f)));
    forever->setTag(100);
    grid->runAction(forever);
    director->stepFrames(20);
    // The action still runs after twenty frames, so the stop below has to reach the Liquid through
    // the repeat and the sequence around it.
    EXPECT_TRUE(grid->getActionByTag(100));
    EXPECT_NE(screen(), before);
    grid->stopAllActions();
    // The screen shows the flattened grid only once another frame has been drawn.
    director->stepFrame();
    EXPECT_EQ(screen(), before);
}
