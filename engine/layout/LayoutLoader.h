#pragma once

#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutTimelineAction.h"
#include "engine/scene/Node.h"

namespace engine {

// Builds node trees from ".csb" layouts (FORMATS.md): "node" → Node, "sprite" → Sprite,
// "button" → Button, "text" → Text, "image" → ImageView. A picture that cannot be loaded leaves
// its node empty (with a log line) so the tree keeps its names and places.
class LayoutLoader {
public:
    // Search paths apply. Null, with a log line, when the file is missing or malformed.
    static RefPtr<Node> createNode(const std::string& path);
    static RefPtr<Node> createNode(const LayoutData& layout);
    // The file's timeline, to run on the root that createNode made from the same file. Null,
    // with a log line, when the file is bad or has no timeline.
    static RefPtr<LayoutTimelineAction> createTimeline(const std::string& path);

    // The layout pass: resolves percent positions and sizes top down, the root's against the
    // visible size (or `parentSize`).
    static void doLayout(Node* root);
    static void doLayout(Node* root, const Size& parentSize);

    static std::optional<LayoutData> readFile(const std::string& path);
};

} // namespace engine
