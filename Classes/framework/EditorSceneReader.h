#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// Positions of the named children of an editor-exported layout.
class EditorSceneReader {
public:
    // The root, also kept by the reader so its positions stay readable; null when the layout
    // cannot be loaded.
    engine::Node* loadScene(const std::string& path);
    engine::Node* getRootNode() const { return root_.get(); }
    // In the root's coordinates; (0, 0) without such a child or without a loaded layout.
    engine::Vec2 getPosition(const std::string& childName) const;

private:
    engine::RefPtr<engine::Node> root_;
};
