/*
 * Checks node and matrix arithmetic against points worked out by hand. The tables build a small
 * node or chain of nodes, then push a point through the public conversions in both directions, so
 * a forward matrix and its inverse are tested as a pair. Later tests read the matrix between
 * setter calls, turn a node out of the screen plane, and exercise the matrix type without nodes.
 * Rotations of nodes are in degrees and clockwise with y pointing up, and comparisons allow a
 * small tolerance because sines and cosines of right angles are not exact in floats.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Mat4.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

::testing::AssertionResult near(Vec2 actual, Vec2 expected) {
    if (actual.fuzzyEquals(expected, 1e-3f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", "
                                         << expected.y << ")";
}

// Size and anchor together fix which local point lands on the position: size (40, 20) with anchor
// (0.5, 0.5) puts local (20, 10) there.
RefPtr<Node> box(Vec2 position, Size size, Vec2 anchor) {
    RefPtr<Node> n = Node::create();
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    n->setPosition(position);
    return n;
}

} // namespace

TEST(NodeTransform, LocalPointsMapToWorldAndBack) {
    struct Case {
        const char* name;
        std::function<RefPtr<Node>()> build; // returns the innermost node, its ancestors held by it
        Vec2 local;
        Vec2 world;
    };
    // Ancestors are kept alive by this list while the case runs.
    std::vector<RefPtr<Node>> keep;
    // Returns the child because the conversions start from the innermost node. A child's link to
    // its parent holds no reference, so without the push the parent would die when the builder
    // returns and its transform would drop out of the result.
    auto chain = [&](RefPtr<Node> parent, RefPtr<Node> child) {
        keep.push_back(parent);
        parent->addChild(child);
        return child;
    };
    const Case cases[] = {
        {"plain node: anchor (0, 0) sits at the position",
         [] {
             return box({100, 50}, {40, 20}, {0, 0});
         },
         {0, 0},
         {100, 50}},
        {"centred anchor sits at the position",
         [] {
             return box({100, 50}, {40, 20}, {0.5f, 0.5f});
         },
         {20, 10},
         {100, 50}},
        {"centred anchor: lower-left corner",
         [] {
             // The anchor is 20 right of and 10 above the corner, so the corner lands at (100 -
             // 20, 50 - 10).
             return box({100, 50}, {40, 20}, {0.5f, 0.5f});
         },
         {0, 0},
         {80, 40}},
        {"rotation is clockwise: +x turns to -y",
         [] {
             auto n = box({100, 50}, {40, 20}, {0.5f, 0.5f});
             // Local (40, 10) is (20, 0) away from the anchor. A clockwise quarter turn makes that
             // (0, -20), hence (100, 30).
             n->setRotation(90);
             return n;
         },
         {40, 10},
         {100, 30}},
        {"rotation of -90 turns +x to +y",
         [] {
             auto n = box({100, 50}, {40, 20}, {0.5f, 0.5f});
             n->setRotation(-90);
             return n;
         },
         {40, 10},
         {100, 70}},
        {"negative x scale mirrors about the anchor",
         [] {
             auto n = box({100, 50}, {40, 20}, {0.5f, 0.5f});
             // The offset (20, 0) from the anchor becomes (-20, 0), so the right edge's midpoint
             // ends up at x 80.
             n->setScaleX(-1);
             return n;
         },
         {40, 10},
         {80, 50}},
        {"negative y scale mirrors about the anchor",
         [] {
             auto n = box({100, 50}, {40, 20}, {0.5f, 0.5f});
             // The top edge's midpoint is (0, 10) from the anchor and flips to (0, -10), giving y
             // 40.
             n->setScaleY(-1);
             return n;
         },
         {20, 20},
         {100, 40}},
        {"uniform scale grows about the anchor",
         [] {
             auto n = box({100, 50}, {40, 20}, {0.5f, 0.5f});
             // The corner's offset (20, 10) doubles to (40, 20) and is added to (100, 50).
             n->setScale(2);
             return n;
         },
         {40, 20},
         {140, 70}},
        {"skew x shears along x with y",
         [] {
             auto n = box({0, 0}, {10, 10}, {0, 0});
             // The shift in x is y times tan 45°, so a point 10 up moves 10 to the right.
             n->setSkewX(45);
             return n;
         },
         {0, 10},
         {10, 10}},
        {"parent scale applies to the child's position",
         [&] {
             auto parent = box({10, 10}, {0, 0}, {0, 0});
             // The child's origin at (5, 5) is scaled before the parent's position is added: 10 +
             // 2 * 5 = 20 on both axes.
             parent->setScale(2);
             return chain(parent, box({5, 5}, {4, 4}, {0, 0}));
         },
         {0, 0},
         {20, 20}},
        {"parent rotation turns the child's offset clockwise",
         [&] {
             auto parent = box({100, 100}, {0, 0}, {0, 0});
             // The child's offset (10, 0) turns to (0, -10) around the parent's origin at (100,
             // 100).
             parent->setRotation(90);
             return chain(parent, box({10, 0}, {4, 4}, {0, 0}));
         },
         {0, 0},
         {100, 90}},
        {"three levels: translate, rotate, mirror",
         [&] {
             auto root = box({50, 0}, {0, 0}, {0, 0});
             auto mid = chain(root, box({0, 100}, {0, 0}, {0, 0}));
             mid->setRotation(180);
             auto leaf = chain(mid, box({10, 0}, {10, 10}, {0, 0}));
             // From the inside out, (2, 3) mirrors to (-2, 3) and moves to (8, 3). The half turn
             // makes it (-8, -3), mid's position gives (-8, 97), and root's gives (42, 97).
             // Applying the steps in another order would give a different point.
             leaf->setScaleX(-1);
             return leaf;
         },
         {2, 3},
         {42, 97}},
        {"layer: placed by its lower-left corner whatever the anchor",
         [] {
             auto layer = engine::Layer::create();
             // A plain node with this size and anchor would put its corner at (-40, -40). The
             // layer leaves the anchor out of its placement, so the corner stays at (10, 10).
             layer->setContentSize({100, 100});
             layer->setAnchorPoint({0.5f, 0.5f});
             layer->setPosition({10, 10});
             return RefPtr<Node>(layer);
         },
         {0, 0},
         {10, 10}},
        {"layer: still turns about its anchor",
         [] {
             auto layer = engine::Layer::create();
             layer->setContentSize({100, 100});
             layer->setAnchorPoint({0.5f, 0.5f});
             layer->setPosition({10, 10});
             // The anchor sits at (10 + 50, 10 + 50) = (60, 60) in the world. The corner is (-50,
             // -50) from it, and a half turn sends it to (110, 110).
             layer->setRotation(180);
             return RefPtr<Node>(layer);
         },
         {0, 0},
         {110, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = c.build();
        EXPECT_TRUE(near(n->convertToWorldSpace(c.local), c.world));
        EXPECT_TRUE(near(n->convertToNodeSpace(c.world), c.local));
        // The AR conversions measure from the anchor instead of the lower-left corner, so the
        // local point is shifted by the anchor in points. For the centred box, (40, 10) becomes
        // (20, 0).
        Vec2 ar = n->getAnchorPointInPoints();
        EXPECT_TRUE(near(n->convertToWorldSpaceAR(c.local - ar), c.world));
        EXPECT_TRUE(near(n->convertToNodeSpaceAR(c.world), c.local - ar));
        EXPECT_TRUE(near(n->getNodeToWorldTransform().transformPoint(c.local), c.world));
        EXPECT_TRUE(near(n->getWorldToNodeTransform().transformPoint(c.world), c.local));
        // Must come after the checks, since they still walk up through the ancestors held here.
        keep.clear();
    }
}

TEST(NodeTransform, BoundingBoxIsTheTransformedContentInParentSpace) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float rotation;
        float scaleX, scaleY;
        Rect expected;
    };
    // Each box has position (100, 50) and size (40, 20). In the quarter turn the half sizes 20 and
    // 10 trade places, giving a left edge of 100 - 10 and a bottom of 50 - 20. In the last case
    // the corner is the pivot: the width points down to y 10 and the height points right to x 120.
    const Case cases[] = {
        {"untransformed, anchor at the corner", {0, 0}, 0, 1, 1, {100, 50, 40, 20}},
        {"centred anchor", {0.5f, 0.5f}, 0, 1, 1, {80, 40, 40, 20}},
        {"quarter turn swaps the sides", {0.5f, 0.5f}, 90, 1, 1, {90, 30, 20, 40}},
        {"scale counts", {0.5f, 0.5f}, 0, 2, 0.5f, {60, 45, 80, 10}},
        {"mirroring keeps a positive size", {0, 0}, 0, -1, 1, {60, 50, 40, 20}},
        {"clockwise turn about the corner hangs below", {0, 0}, 90, 1, 1, {100, 10, 20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = box({100, 50}, {40, 20}, c.anchor);
        n->setRotation(c.rotation);
        n->setScale(c.scaleX, c.scaleY);
        Rect r = n->getBoundingBox();
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3f);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3f);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3f);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3f);
    }
}

TEST(NodeTransform, NodeToParentFollowsEveryChangeAndScaleAccessorsAgree) {
    RefPtr<Node> n = box({0, 0}, {10, 10}, {0, 0});
    // Position and anchor are both zero here, so nothing may contribute to the matrix. Reading it
    // now also means that a matrix kept from this call would show up as stale after the next
    // setter.
    EXPECT_TRUE(n->getNodeToParentTransform().isIdentity());
    n->setPosition(5, 6);
    EXPECT_TRUE(near(n->getNodeToParentAffineTransform().apply(Vec2{0, 0}), {5, 6}));
    n->setScale(3);
    EXPECT_EQ(n->getScale(), 3.f);
    EXPECT_EQ(n->getScaleY(), 3.f);
    n->setScale(2, -4);
    // With unequal scales the single accessor reports the x value.
    EXPECT_EQ(n->getScale(), 2.f);
    // Scale applies before translation: (1 * 2 + 5, 1 * -4 + 6) = (7, 2).
    EXPECT_TRUE(near(n->getNodeToParentAffineTransform().apply(Vec2{1, 1}), {7, 2}));
    // Clearing the position one axis at a time must leave the scale alone, so (1, 1) now gives the
    // bare (2, -4).
    n->setPositionX(0);
    n->setPositionY(0);
    EXPECT_TRUE(near(n->getNodeToParentTransform().transformPoint(Vec2{1, 1}), {2, -4}));
}

TEST(NodeTransform, RotationAboutYFoldsXIntoDepth) {
    // A quarter turn about y leaves nothing of x on screen; x and y rotations keep y / x.
    RefPtr<Node> n = box({0, 0}, {10, 10}, {0, 0});
    n->setRotationY(90);
    engine::Vec3 p = n->getNodeToParentTransform().transformPoint(engine::Vec3{10, 5, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    // Just the magnitude of the depth is pinned down. The sign, which depends on the direction of
    // the turn, is left open.
    EXPECT_NEAR(std::abs(p.z), 10, 1e-4f);
    // The y turn is undone first so that the x turn is measured alone.
    n->setRotationY(0);
    n->setRotationX(90);
    p = n->getNodeToParentTransform().transformPoint(engine::Vec3{10, 5, 0});
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(std::abs(p.z), 5, 1e-4f);
}

TEST(Mat4, InverseUndoesAndProductsCompose) {
    engine::Mat4 m = engine::Mat4::createTranslation(3, -2, 1);
    m.rotateZ(0.7f).rotateX(0.3f).scale(2, 0.5f, 1.5f);
    // None of the scale factors is zero, so an inverse exists and the product has to come back to
    // the identity in all 16 elements.
    engine::Mat4 round = m * m.inverted();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(round.m[i], engine::Mat4::IDENTITY.m[i], 1e-5f) << i;

    engine::Mat4 a = engine::Mat4::createRotationZ(1.1f), b = engine::Mat4::createTranslation(4, 5);
    engine::Vec3 p{1, 2, 0};
    engine::Vec3 viaProduct = (a * b).transformPoint(p);
    // The right-hand operand acts first: the point is translated to (5, 7, 0) and then rotated.
    // Swapping the operands would rotate (1, 2) about the origin and translate afterwards.
    engine::Vec3 stepwise = a.transformPoint(b.transformPoint(p));
    EXPECT_NEAR(viaProduct.x, stepwise.x, 1e-5f);
    EXPECT_NEAR(viaProduct.y, stepwise.y, 1e-5f);

    // A singular matrix gives the identity rather than garbage.
    EXPECT_TRUE(engine::Mat4::createScale(0, 1).inverted().isIdentity());
}

TEST(Mat4, ProjectionsMapTheirVolumeToClipSpace) {
    // The ranges 0 to 640 and 0 to 960 each map linearly to -1 to 1, so the middle of the view
    // (320, 480) maps to the origin.
    engine::Mat4 ortho = engine::Mat4::createOrthographic(0, 640, 0, 960, -1024, 1024);
    EXPECT_TRUE(near(ortho.transformPoint(Vec2{0, 0}), {-1, -1}));
    EXPECT_TRUE(near(ortho.transformPoint(Vec2{640, 960}), {1, 1}));
    EXPECT_TRUE(near(ortho.transformPoint(Vec2{320, 480}), {0, 0}));

    // 90° field of view: at distance d the view spans ±d vertically.
    engine::Mat4 persp = engine::Mat4::createPerspective(90, 2, 1, 100);
    // The camera looks along -z. Ten units away the half height is 10, and the aspect of 2 makes
    // the half width 20. Both edge points reach 1 only if transformPoint divides by w.
    engine::Vec3 top = persp.transformPoint(engine::Vec3{0, 10, -10});
    EXPECT_NEAR(top.y, 1, 1e-4f);
    engine::Vec3 right = persp.transformPoint(engine::Vec3{20, 0, -10});
    EXPECT_NEAR(right.x, 1, 1e-4f);
    // The near plane at distance 1 maps to depth -1 and the far plane at 100 to depth 1.
    EXPECT_NEAR(persp.transformPoint(engine::Vec3{0, 0, -1}).z, -1, 1e-4f);
    EXPECT_NEAR(persp.transformPoint(engine::Vec3{0, 0, -100}).z, 1, 1e-4f);
}
