#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// The pictures the nachos' steps hand on in the writable folder ("nachos.png", "nachos_dec.png").
// A step that is about to make one drops the earlier one first, so a later step never shows a
// picture of an earlier round, even when this round's save fails.
class NachoHandOver {
public:
    NachoHandOver() = delete;

    // The writable folder's path followed by the name.
    static std::string path(const std::string& name);
    // Deletes the file and forgets its texture.
    static void discard(const std::string& name);
    // Draws each node at its given place (its own transform otherwise) into a transparent picture
    // of the size cut to whole units, puts the nodes back and saves it as PNG with alpha; on any
    // failure (logged) the file is discarded rather than left from before.
    static bool save(const std::string& name, const engine::Size& size,
                     const std::vector<std::pair<engine::Node*, engine::Vec2>>& nodes);
};
