#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/GLResource.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A shader program from GLSL ES 3.00 (or 1.00) vertex and fragment sources.
//
// Vertex attributes the engine feeds (bound to these names before linking):
//   a_position  vec3/vec4  the vertex, already transformed by the node on the CPU
//   a_color     vec4       the node's colour × opacity, premultiplied, 0..1
//   a_texCoord  vec2       texture coordinate (image textures: v = 0 at the top row)
// Uniforms the renderer sets, and only these:
//   u_projection  mat4       the target's projection (screen or render texture)
//   u_texture     sampler2D  the node's texture, on unit 0
// The standard vertex program passes v_color and v_texCoord to the fragment program.
//
// Uniforms set by name keep their values in the program until set again; a sampler set by
// name gets its own texture unit (1, 2, ...). After a context loss the program is rebuilt
// from its sources and every uniform applied again.
class GLProgram : public Ref, public GLResource {
public:
    static RefPtr<GLProgram> createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    ~GLProgram() override;

    static const char* standardVertexSource();
    static const char* standardFragmentSource();

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, Vec2 value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    bool hasUniform(const std::string& name);

    // For the renderer: makes the program current with its uniforms and extra textures.
    // False when the program cannot be rebuilt.
    bool use(const float* projection);
    uint32_t getName() const { return name_; }

protected:
    void dropGLObjects(bool contextAlive) override;

private:
    enum class Kind { Float, Int, Vec2, Vec4, Texture };
    struct Uniform {
        Kind kind = Kind::Float;
        float f[4] = {};
        int i = 0;
        RefPtr<Texture2D> texture;
        int unit = 0;
        int location = -1;
        bool dirty = true;
    };

    GLProgram() = default;
    bool build();
    Uniform& slot(const std::string& name, Kind kind);
    void changed();

    std::string vertexSource_, fragmentSource_;
    uint32_t name_ = 0;
    int projectionLocation_ = -1;
    float lastProjection_[16] = {};
    bool projectionValid_ = false;
    std::map<std::string, Uniform> uniforms_;
    int nextUnit_ = 1;
};

} // namespace engine
