/*
 * Turns polygons stored as corner strings in a value map file into shapes on a physics body.
 * loadFile has to run first, because addShapesWithFile only looks names up in the map it filled.
 * Each stored polygon is parsed into a local array and becomes one shape, and a polygon that
 * cannot be used is skipped without stopping the ones after it.
 */
#include "Unit/PolygonHelp.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

namespace {

constexpr const char* kTag = "PolygonHelp";

} // namespace

void PolygonHelp::loadFile(const std::string& filePath) {
    shapeMap = engine::FileUtils::getInstance()->getValueMapFromFile(filePath);
}

void PolygonHelp::addShapesWithFile(const std::string& name, engine::PhysicsBody* body, float dx, float dy) {
    auto it = shapeMap.find(name);
    if (it == shapeMap.end()) return;
    if (!body) {
        ELOGW(kTag, "no body to give the shape \"%s\"", name.c_str());
        return;
    }
    std::array<engine::Vec2, kMaxCorners> points;
    for (const engine::Value& polygon : it->second.asValueVector()) {
        const engine::ValueVector& corners = polygon.asValueVector();
        // The corners go into a fixed array; a longer polygon is refused rather than overrun it.
        if (corners.size() > static_cast<size_t>(kMaxCorners)) {
            ELOGW(kTag, "shape \"%s\": a polygon of %d corners exceeds %d, skipped", name.c_str(),
                  static_cast<int>(corners.size()), kMaxCorners);
            continue;
        }
        // Counts the corners of this polygon alone; the array is reused, so entries past count may
        // still hold an earlier polygon's corners.
        int count = 0;
        bool readable = true;
        for (const engine::Value& corner : corners) {
            std::string text = corner.asString();
            ELOGD(kTag, "=======%s", text.c_str());
            bool ok = false;
            points[count++] = engine::Vec2::fromString(text, &ok);
            // One bad corner rejects the whole polygon, since leaving out just that corner would
            // give a different outline.
            if (!ok) readable = false;
        }
        if (!readable) {
            ELOGW(kTag, "shape \"%s\": a polygon has an unreadable corner, skipped", name.c_str());
            continue;
        }
        engine::RefPtr<engine::PhysicsShape> shape = engine::PhysicsShape::createPolygon(
            points.data(), count, engine::PhysicsMaterial(0, 0, 0), engine::Vec2(dx, dy));
        if (!shape) continue; // the engine has logged why
        body->addShape(shape, true);
    }
}
