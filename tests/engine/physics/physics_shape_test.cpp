/*
 * Tests polygon splitting first, then the shapes and bodies made from polygons, boxes and circles,
 * without a world or any stepping. The splitter tests run tables of outlines through split() and
 * judge the pieces by count, convexity, winding and total area, or expect no pieces and an error
 * text. The shape and body tests use the creation functions, which answer unusable input with null
 * and a log line. Mass and moment are followed while shapes are added one after another, so those
 * expectations depend on the additions before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PolygonSplitter.h"

using engine::PhysicsBody;
using engine::PhysicsMaterial;
using engine::PhysicsShape;
using engine::PolygonSplitter;
using engine::Size;
using engine::Vec2;

namespace {

// The areas keep their sign, so a clockwise piece would subtract from the sum and show up as a
// wrong total as well as failing the winding check.
float totalArea(const std::vector<PolygonSplitter::Polygon>& pieces) {
    float sum = 0.f;
    for (const auto& p : pieces)
        sum += PolygonSplitter::doubleSignedArea(p) / 2.f;
    return sum;
}

} // namespace

TEST(PolygonSplitter, SplitsIntoConvexCounterClockwisePiecesOfTheSameArea) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
        float area;
        size_t minPieces, maxPieces;
    };
    // The expected areas come from simple parts. The L is 20 x 10 plus 10 x 20, which is 400. The
    // star is eight triangles around the origin of area 10 each, and its corners run clockwise, so
    // the splitter has to turn it round. Piece counts are ranges where more than one split is
    // valid.
    const std::vector<Case> cases = {
        {"square ccw", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100.f, 1, 1},
        {"square cw", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100.f, 1, 1},
        {"square with collinear and repeated corners",
         {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}},
         100.f,
         1,
         1},
        {"L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 400.f, 2, 2},
        {"cup",
         {{-100, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 20}, {-60, 20}, {-60, 100}, {-100, 100}},
         200 * 20 + 2 * 40 * 80.f,
         3,
         4},
        {"star", {{0, 10}, {2, 2}, {10, 0}, {2, -2}, {0, -10}, {-2, -2}, {-10, 0}, {-2, 2}}, 80.f, 2, 6},
    };
    for (const Case& c : cases) {
        std::string error;
        auto pieces = PolygonSplitter::split(c.corners, &error);
        ASSERT_FALSE(pieces.empty()) << c.name << ": " << error;
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        EXPECT_NEAR(totalArea(pieces), c.area, 1e-2f) << c.name;
        for (const auto& piece : pieces) {
            EXPECT_TRUE(PolygonSplitter::isConvex(piece)) << c.name;
            EXPECT_GT(PolygonSplitter::doubleSignedArea(piece), 0.f) << c.name << " piece not counter-clockwise";
        }
    }
}

TEST(PolygonSplitter, RefusesWhatIsNoPolygon) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
    };
    // The bow tie's edges (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5), and its two halves
    // cancel to a signed area of zero.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"two corners", {{0, 0}, {1, 1}}},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}},
        {"one point repeated", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"not a number", {{nan, 0}, {1, nan}, {nan, nan}}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(PolygonSplitter::split(c.corners, &error).empty()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PhysicsShape, UnusablePolygonsAreRefusedWithALogLineNeverACrash) {
    engine::LogCapture log;
    const Vec2 bowTie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const Vec2 line[] = {{0, 0}, {5, 0}};
    EXPECT_EQ(PhysicsShape::createPolygon(bowTie, 4), nullptr);
    EXPECT_EQ(PhysicsShape::createPolygon(line, 2), nullptr);
    EXPECT_EQ(PhysicsShape::createPolygon(nullptr, 3), nullptr);
    EXPECT_EQ(PhysicsBody::createPolygon(bowTie, 4), nullptr);
    EXPECT_EQ(PhysicsBody::createBox(Size(0, 10)), nullptr);
    EXPECT_EQ(PhysicsBody::createCircle(-1.f), nullptr);
    // One line for each of the six refused creations above. The null passed to addShape() comes
    // after this count and is not part of it.
    EXPECT_EQ(log.count("refused"), 6u);

    auto body = PhysicsBody::create();
    EXPECT_EQ(body->addShape(nullptr), nullptr);
    EXPECT_TRUE(body->getShapes().empty());
}

TEST(PhysicsShape, OffsetMovesEveryCorner) {
    const Vec2 corners[] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    // The offset is added to each corner: x from 0..40 becomes -20..20 and y from 0..20 becomes
    // -10..10, which centres the box on the body's origin.
    auto shape = PhysicsShape::createPolygon(corners, 4, {}, Vec2(-20, -10));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->getPieces().size(), 1u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : shape->getPieces()[0]) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, -20.f);
    EXPECT_FLOAT_EQ(maxX, 20.f);
    EXPECT_FLOAT_EQ(minY, -10.f);
    EXPECT_FLOAT_EQ(maxY, 10.f);
}

TEST(PhysicsBody, MassAndMomentAccumulatePerShapeAndTheFirstMaterialCanChangeLater) {
    auto body = PhysicsBody::create();
    body->addShape(PhysicsShape::createBox(Size(10, 10), PhysicsMaterial(2.f, 0.f, 0.f)));
    EXPECT_NEAR(body->getMass(), 200.f, 1e-3f);
    const float boxMoment = body->getMoment();
    // A solid box has moment m(w² + h²) / 12. Density 2 on 10 x 10 gives mass 200, hence a moment
    // of about 3333.3.
    EXPECT_NEAR(boxMoment, 200.f * (100.f + 100.f) / 12.f, 1e-2f);

    const float circleMass = std::numbers::pi_v<float> * 25.f;
    body->addShape(PhysicsShape::createCircle(5.f, PhysicsMaterial(1.f, 0.f, 0.f), Vec2(20, 0)));
    EXPECT_NEAR(body->getMass(), 200.f + circleMass, 1e-2f);
    // The circle's own r² / 2 is 12.5, and its centre lies 20 from the origin, which adds 20² =
    // 400. The moment is therefore taken about the body's origin, not about the combined centre of
    // mass.
    EXPECT_NEAR(body->getMoment(), boxMoment + circleMass * (12.5f + 400.f), 1e-1f);

    body->addShape(PhysicsShape::createBox(Size(100, 100), PhysicsMaterial(5.f, 0.f, 0.f)), false);
    EXPECT_NEAR(body->getMass(), 200.f + circleMass, 1e-2f) << "a shape added without mass weighs nothing";

    // The new density must replace the box's old share, 200 becoming 300, while the circle's share
    // stays. Friction far above 1 is kept as given, not clamped.
    body->getFirstShape()->setMaterial(PhysicsMaterial(3.f, 0.1f, 100.8f));
    EXPECT_NEAR(body->getMass(), 300.f + circleMass, 1e-2f);
    EXPECT_FLOAT_EQ(body->getFirstShape()->getMaterial().friction, 100.8f);
    EXPECT_EQ(body->getShapes().size(), 3u);
}

TEST(PhysicsBody, DynamicBodyWithoutDensityStillHasMass) {
    auto body = PhysicsBody::createBox(Size(40, 40));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getMass(), 1.f);
    EXPECT_GT(body->getMoment(), 0.f);
    auto empty = PhysicsBody::create();
    EXPECT_FLOAT_EQ(empty->getMass(), 1.f);
    EXPECT_GT(empty->getMoment(), 0.f);
}
