// The props' polygons ("config/polygon.plist"): each named list of polygons given to a body.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Unit/PolygonHelp.h"
#include "engine/files/PropertyList.h"
#include "engine/physics/PhysicsBody.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz_support::writeScratchFile("polygon.plist", data, size);
    PolygonHelp* polygons = PolygonHelp::getInstance();
    polygons->loadFile(path);
    const engine::ValueMap names =
        engine::PropertyList::parseMap(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    for (const auto& [name, list] : names) {
        (void)list;
        fuzz_support::check(polygons->hasShape(name), "every name of the file is loaded");
        engine::RefPtr<engine::PhysicsBody> body = engine::PhysicsBody::create();
        polygons->addShapesWithFile(name, body.get(), 3.f, -2.f);
        fuzz_support::check(!std::isnan(body->getMass()) && !std::isnan(body->getMoment()),
                            "a body given polygons has a mass and a moment");
    }
    return 0;
}
