#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace engine {

// Programs by name. The engine's own programs are built on first request.
class GLProgramCache {
public:
    // Position, texture and colour: colour × texel, the default of every drawn node.
    static constexpr const char* kPositionTextureColor = "engine.PositionTextureColor";
    // The same, discarding texels whose alpha is at or below "u_alphaThreshold" (stencils).
    static constexpr const char* kPositionTextureColorAlphaTest = "engine.PositionTextureColorAlphaTest";

    static GLProgramCache* getInstance();

    void addProgram(GLProgram* program, const std::string& name);
    // Null when no program has that name (engine programs are made on demand).
    RefPtr<GLProgram> getProgram(const std::string& name);
    void removeProgram(const std::string& name);
    // Drops every program but the engine's own.
    void removeUserPrograms();

private:
    GLProgramCache() = default;
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

} // namespace engine
