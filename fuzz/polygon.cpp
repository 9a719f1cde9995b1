// The props' polygons ("config/polygon.plist"): each named list of polygons given to a falling
// body that lands on a floor, as the game's props do, for some steps of the simulation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Unit/PolygonHelp.h"
#include "engine/files/PropertyList.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "fuzz/FuzzSupport.h"

namespace {

engine::Node* addBody(engine::Node* parent, engine::RefPtr<engine::PhysicsBody> body, engine::Vec2 position) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(position);
    node->addComponent(body);
    parent->addChild(node);
    return node.get();
}

} // namespace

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

    engine::RefPtr<engine::PhysicsScene> scene = engine::PhysicsScene::create();
    scene->getPhysicsWorld()->setAutoStep(false);
    scene->onEnter();
    engine::RefPtr<engine::PhysicsBody> floor =
        engine::PhysicsBody::createBox(engine::Size(640.f, 20.f), engine::PhysicsMaterial(1.f, 0.f, 0.5f));
    floor->setDynamic(false);
    addBody(scene.get(), floor, engine::Vec2(320.f, 10.f));
    for (const auto& [name, list] : names) {
        (void)list;
        fuzz_support::check(polygons->hasShape(name), "every name of the file is loaded");
        // A prop's body: a small box of its own, then the polygons of its name.
        engine::RefPtr<engine::PhysicsBody> body =
            engine::PhysicsBody::createBox(engine::Size(4.f, 4.f), engine::PhysicsMaterial(1.f, 0.2f, 0.5f));
        polygons->addShapesWithFile(name, body.get(), 3.f, -2.f);
        fuzz_support::check(std::isfinite(body->getMass()) && std::isfinite(body->getMoment()),
                            "a body given polygons has a finite mass and moment");
        addBody(scene.get(), body, engine::Vec2(320.f, 100.f));
    }
    for (int frame = 0; frame < 10; ++frame)
        scene->getPhysicsWorld()->step(1.f / 60.f);
    scene->onExit();
    return 0;
}
