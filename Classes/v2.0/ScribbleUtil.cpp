/*
 * Splits strokes into evenly spaced points and builds, names and assigns shader programs, through
 * one shared instance that holds no state.
 */
#include "v2.0/ScribbleUtil.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramHolder.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
constexpr const char* kTag = "ScribbleUtil";
}

ScribbleUtil* ScribbleUtil::getInstance() {
    static ScribbleUtil instance;
    return &instance;
}

std::string ScribbleUtil::createUniqueGLProgramName(const char* name, const void* address) const {
    char text[128];
    // The text is cut at 127 characters with the address last, so the name has to be short enough
    // to leave room for it.
    std::snprintf(text, sizeof text, "%s%p", name, address);
    return text;
}

RefPtr<GLProgram> ScribbleUtil::loadGLProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                              const std::string& name) const {
    RefPtr<GLProgram> program = GLProgram::createWithSources(vertexSource, fragmentSource);
    // This may pick up an error left by earlier GL calls; it is logged only and does not change
    // the result.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) ELOGE(kTag, "OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, __func__, __LINE__);
    if (program) GLProgramCache::getInstance()->addProgram(program, name);
    return program;
}

void ScribbleUtil::setGLProgram(Node* node, GLProgram* program) const {
    ProgramHolder::setProgramForTree(node, program);
}

std::vector<Vec2> ScribbleUtil::interpolate(const Vec2& from, const Vec2& to, int spacing) const {
    std::vector<Vec2> points;
    const float d = from.distance(to);
    const int whole = static_cast<int>(std::trunc(d));
    const int step = std::max(1, spacing);
    // A length of 10.5 with spacing 5 is cut to 10 and gives points at 0 and 5. Under one unit the
    // loop does not run, so d is not zero in the division.
    for (int i = 0; i < whole; i += step)
        points.push_back(from + (to - from) * (static_cast<float>(i) / d));
    return points;
}
