/*
 * Sizes a scene to the director's visible area after the base node initialises; the per-frame hook
 * does nothing by default.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Scene::afterFrameUpdate(float) {}

} // namespace engine
