/*
 * Loads a layout, keeps its root and answers position queries by child name from it.
 */
#include "framework/EditorSceneReader.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"

using namespace engine;

namespace {
constexpr const char* kTag = "EditorSceneReader";
}

Node* EditorSceneReader::loadScene(const std::string& path) {
    // A second load, even a failed one, replaces the earlier root, so raw pointers to that root
    // may dangle.
    root_ = LayoutLoader::createNode(path);
    return root_.get();
}

Vec2 EditorSceneReader::getPosition(const std::string& childName) const {
    if (!root_) {
        ELOGW(kTag, "getPosition %s: no layout loaded", childName.c_str());
        return Vec2::ZERO;
    }
    Node* child = root_->getChildByName(childName);
    return child ? child->getPosition() : Vec2::ZERO;
}
