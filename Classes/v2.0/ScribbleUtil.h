#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/GLProgram.h"

namespace engine {
class Node;
}

// Program names and loading, program assignment and stroke interpolation for the canvases.
class ScribbleUtil {
public:
    static ScribbleUtil* getInstance();

    // The text "%s%p" of the name and the address.
    std::string createUniqueGLProgramName(const char* name, const void* address) const;
    // Builds a program and registers it in the program cache under the name; null when it
    // does not build.
    engine::RefPtr<engine::GLProgram> loadGLProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                                    const std::string& name) const;
    // The node and all its descendants draw with the program.
    void setGLProgram(engine::Node* node, engine::GLProgram* program) const;
    // A + (B − A) × i / d for i = 0, s, 2s, … while i < trunc(d): A first, B never. A spacing
    // below one unit counts as one, so a stroke always ends.
    std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, int spacing) const;

private:
    ScribbleUtil() = default;
};
