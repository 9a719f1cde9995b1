#pragma once

#include <string>

#include "engine/base/Value.h"
#include "framework/SingleTon.h"

namespace engine {
class PhysicsBody;
}

// Holds the named polygon lists of "config/polygon.plist" and gives physics bodies the
// polygons stored under a prop's name.
class PolygonHelp : public SingleTon<PolygonHelp> {
    friend class SingleTon<PolygonHelp>;

public:
    static constexpr int kMaxCorners = 100;

    // Replaces every name of an earlier load.
    void loadFile(const std::string& filePath);
    // One polygon shape per stored polygon, each moved by (dx, dy); an unknown name adds nothing.
    void addShapesWithFile(const std::string& name, engine::PhysicsBody* body, float dx, float dy);

    bool hasShape(const std::string& name) const { return shapeMap.count(name) != 0; }

private:
    PolygonHelp() = default;

    engine::ValueMap shapeMap;
};
