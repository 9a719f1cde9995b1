/*
 * Checks how named polygons from a plist become shapes on a physics body. The tests write small
 * plists from text pieces, load them into the shared PolygonHelp and have it add a name's polygons
 * to a fresh body. Results are read back from the body's shapes and, for refused polygons, from
 * the log. Order matters: loadFile decides which names addShapesWithFile finds afterwards, and a
 * second load takes the place of the first.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "Unit/PolygonHelp.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/game/core/GameFixture.h"

using engine::PhysicsBody;
using engine::RefPtr;
using engine::Vec2;

namespace {

std::string polygonFile(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

// Corners of a 10 × 10 square that starts at (x, y), so the area to expect is 100 wherever it
// lies.
std::string square(float x, float y) {
    auto p = [](float a, float b) { return "<string>{" + std::to_string(a) + "," + std::to_string(b) + "}</string>"; };
    return "<array>" + p(x, y) + p(x + 10, y) + p(x + 10, y + 10) + p(x, y + 10) + "</array>";
}

// Points on a circle of radius 40 around (50, 50). The start point is not repeated, so n is
// exactly the number of corners.
std::string manyCorners(int n) {
    std::string s = "<array>";
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        s += "<string>{" + std::to_string(50 + 40 * std::cos(a)) + "," + std::to_string(50 + 40 * std::sin(a)) +
             "}</string>";
    }
    return s + "</array>";
}

class Polygons : public GameFixture {
protected:
    PolygonHelp* help() { return SingleTon<PolygonHelp>::getInstance(); }
    RefPtr<PhysicsBody> body = PhysicsBody::create();
};

TEST_F(Polygons, EveryStoredPolygonBecomesOneShiftedShape) {
    help()->loadFile(writeFile("polygon.plist", polygonFile("<key>pan</key><array>" + square(0, 0) + square(20, 0) +
                                                            "</array><key>empty</key><array></array>")));
    // Capturing starts after loadFile, so the count below covers only the adding: two squares of
    // four corners give 8 lines.
    engine::LogCapture log;
    help()->addShapesWithFile("pan", body, -5, -7);
    ASSERT_EQ(body->getShapes().size(), 2u);
    EXPECT_EQ(log.count("======={"), 8u);
    for (const auto& shape : body->getShapes()) {
        EXPECT_EQ(shape->getOffset(), Vec2(-5, -7));
        EXPECT_FLOAT_EQ(shape->getMaterial().density, 0);
        EXPECT_NEAR(shape->getArea(), 100, 0.01);
    }
    // The first square starts at x = 0, so a shift of -5 must put its leftmost corner at -5: the
    // pieces already contain the offset.
    float minX = 1e9f;
    for (const auto& piece : body->getShapes()[0]->getPieces())
        for (const Vec2& v : piece)
            minX = std::min(minX, v.x);
    EXPECT_FLOAT_EQ(minX, -5);

    // An empty list, an unknown name and a null body each add nothing, so the two shapes from
    // before remain.
    help()->addShapesWithFile("empty", body, 0, 0);
    help()->addShapesWithFile("unknown", body, 0, 0);
    help()->addShapesWithFile("pan", nullptr, 0, 0);
    EXPECT_EQ(body->getShapes().size(), 2u);
}

TEST_F(Polygons, ASecondFileReplacesEveryName) {
    help()->loadFile(writeFile("a.plist", polygonFile("<key>pan</key><array>" + square(0, 0) + "</array>")));
    help()->loadFile(writeFile("b.plist", polygonFile("<key>sholve</key><array>" + square(0, 0) + "</array>")));
    EXPECT_FALSE(help()->hasShape("pan"));
    help()->addShapesWithFile("pan", body, 0, 0);
    EXPECT_TRUE(body->getShapes().empty());
    help()->addShapesWithFile("sholve", body, 0, 0);
    EXPECT_EQ(body->getShapes().size(), 1u);
}

TEST_F(Polygons, OverlongAndUnreadablePolygonsAreRefused) {
    // Two readable corners and one that holds no numbers: the polygon as a whole gives no shape.
    std::string bad = "<array><string>{0,0}</string><string>{10,0}</string><string>ten,ten</string></array>";
    help()->loadFile(writeFile("p.plist", polygonFile("<key>colander</key><array>" + manyCorners(101) +
                                                      manyCorners(100) + bad + square(0, 0) + "</array>")));
    engine::LogCapture log;
    help()->addShapesWithFile("colander", body, 0, 0);
    EXPECT_TRUE(log.contains("a polygon of 101 corners exceeds 100"));
    EXPECT_TRUE(log.contains("unreadable corner"));
    // The 100-corner polygon and the square still count.
    EXPECT_EQ(body->getShapes().size(), 2u);
}

TEST_F(Polygons, MissingFileAndThePackedShapes) {
    help()->loadFile("config/no_such.plist");
    help()->addShapesWithFile("pan", body, 0, 0);
    EXPECT_TRUE(body->getShapes().empty());

    help()->loadFile("config/polygon.plist");
    for (const char* name : {"colander", "pan", "sholve"}) {
        RefPtr<PhysicsBody> b = PhysicsBody::create();
        help()->addShapesWithFile(name, b, -50, -50);
        EXPECT_FALSE(b->getShapes().empty()) << name;
    }
}

} // namespace
