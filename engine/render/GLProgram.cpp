/*
 * Builds a GL program from two kept source strings and sends uniforms to it only when they have
 * changed. The setters write into named slots and mark them dirty; use() makes the program
 * current, then uploads the projection and the dirty slots. dropGLObjects clears the GL names but
 * keeps sources and values, so the next use() can build again and restore the uniforms. Building,
 * querying and using a program need a current GL context.
 */
#include "engine/render/GLProgram.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";

// The text starts right after the opening parenthesis because GLSL ES 3.00 wants #version on the
// very first line.
const char* kStandardVertex = R"(#version 300 es
in vec4 a_position;
in vec4 a_color;
in vec2 a_texCoord;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kStandardFragment = R"(#version 300 es
precision highp float;
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = v_color * texture(u_texture, v_texCoord);
}
)";

// Returns 0 on failure, a name GL never gives to a shader, after logging the compiler's message.
GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero byte, so the log call below gets a terminated string even when the
        // driver reports a length of 0.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        ELOGE(kTag, "%s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

const char* GLProgram::standardVertexSource() { return kStandardVertex; }
const char* GLProgram::standardFragmentSource() { return kStandardFragment; }

RefPtr<GLProgram> GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    RefPtr<GLProgram> p(new GLProgram());
    p->vertexSource_ = vertexSource;
    p->fragmentSource_ = fragmentSource;
    if (!p->build()) return nullptr;
    return p;
}

// After a context loss name_ is already 0, so nothing is deleted from the new context.
GLProgram::~GLProgram() { dropGLObjects(true); }

void GLProgram::dropGLObjects(bool contextAlive) {
    if (name_ && contextAlive) {
        // Drawing already queued may still need this program, so it has to go out before the
        // delete.
        Renderer::flushCurrent();
        // GL may give the freed number to a new program. Were it still remembered as current, the
        // switch to the new one would be skipped.
        GLStateCache::forgetProgram(name_);
        glDeleteProgram(name_);
    }
    name_ = 0;
    projectionValid_ = false;
    // Values and texture units stay in the slots; only what belonged to the old GL program is
    // reset.
    for (auto& [n, u] : uniforms_) {
        u.dirty = true;
        u.location = -1;
    }
}

bool GLProgram::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_);
    // The fragment shader is not tried when the vertex shader failed, so a failed build logs one
    // compile error.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, Renderer::kAttribPosition, "a_position");
    glBindAttribLocation(program, Renderer::kAttribColor, "a_color");
    glBindAttribLocation(program, Renderer::kAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        ELOGE(kTag, "program does not link: %s", log.data());
        glDeleteProgram(program);
        return false;
    }
    name_ = program;
    projectionLocation_ = glGetUniformLocation(program, "u_projection");
    // A newly linked program starts with zeroed uniforms, so the matrix sent to the last one must
    // be sent again.
    projectionValid_ = false;
    // glUniform1i writes to the current program, so this one must be made current first.
    GLStateCache::useProgram(program);
    GLint textureLocation = glGetUniformLocation(program, "u_texture");
    if (textureLocation >= 0) glUniform1i(textureLocation, 0);
    // Locations may differ after a new link, and slots made while there was no program have none
    // yet.
    for (auto& [n, u] : uniforms_) {
        u.location = glGetUniformLocation(program, n.c_str());
        u.dirty = true;
    }
    return true;
}

// Finds or creates the slot for a name. Without a built program the location stays -1 until
// build() looks it up. The warning comes only when a slot is created, so setting an unknown
// uniform each frame logs it once.
GLProgram::Uniform& GLProgram::slot(const std::string& name, Kind kind) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) {
        Uniform u;
        u.kind = kind;
        u.location = name_ ? glGetUniformLocation(name_, name.c_str()) : -1;
        if (u.location < 0 && name_) ELOGW(kTag, "program has no active uniform \"%s\"", name.c_str());
        if (kind == Kind::Texture) u.unit = nextUnit_ < GLStateCache::kTextureUnits ? nextUnit_++ : 1;
        it = uniforms_.emplace(name, u).first;
    }
    it->second.kind = kind;
    return it->second;
}

// The setters call this before they touch the slot, so that drawing queued earlier goes out with
// the old value.
void GLProgram::changed() { Renderer::flushCurrent(); }

void GLProgram::setUniformFloat(const std::string& name, float value) {
    changed();
    Uniform& u = slot(name, Kind::Float);
    u.f[0] = value;
    u.dirty = true;
}

void GLProgram::setUniformInt(const std::string& name, int value) {
    changed();
    Uniform& u = slot(name, Kind::Int);
    u.i = value;
    u.dirty = true;
}

void GLProgram::setUniformVec2(const std::string& name, Vec2 value) {
    changed();
    Uniform& u = slot(name, Kind::Vec2);
    u.f[0] = value.x;
    u.f[1] = value.y;
    u.dirty = true;
}

void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    changed();
    Uniform& u = slot(name, Kind::Vec4);
    u.f[0] = x;
    u.f[1] = y;
    u.f[2] = z;
    u.f[3] = w;
    u.dirty = true;
}

void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    changed();
    Uniform& u = slot(name, Kind::Texture);
    // The slot's RefPtr holds the texture until another one, or null, is set under this name.
    u.texture = texture;
    u.dirty = true;
}

// Builds the program if it has no GL name. A uniform that is declared but unused may be reported
// as absent, because the GLSL compiler can drop it.
bool GLProgram::hasUniform(const std::string& name) {
    if (!name_ && !build()) return false;
    return glGetUniformLocation(name_, name.c_str()) >= 0;
}

bool GLProgram::use(const float* projection) {
    if (!name_ && !build()) return false;
    GLStateCache::useProgram(name_);
    // A null projection leaves the matrix as it is. Otherwise its 64 bytes are compared with the
    // last ones sent, and an equal matrix is not uploaded again.
    if (projection && projectionLocation_ >= 0 &&
        (!projectionValid_ || std::memcmp(lastProjection_, projection, sizeof lastProjection_) != 0)) {
        glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
        std::memcpy(lastProjection_, projection, sizeof lastProjection_);
        projectionValid_ = true;
    }
    for (auto& [n, u] : uniforms_) {
        // The GL name is asked for at each use, since a texture rebuilt after a context loss may
        // have another one. A null texture binds 0.
        if (u.kind == Kind::Texture) {
            // Other programs may have used this unit since: bind every time.
            GLStateCache::bindTexture(u.unit, u.texture ? u.texture->getName() : 0);
        }
        // Uniform values live in the GL program and survive switches to other programs, so clean
        // slots need no upload. Slots without a location are skipped and stay dirty.
        if (!u.dirty || u.location < 0) continue;
        switch (u.kind) {
        case Kind::Float:
            glUniform1f(u.location, u.f[0]);
            break;
        case Kind::Int:
            glUniform1i(u.location, u.i);
            break;
        case Kind::Vec2:
            glUniform2f(u.location, u.f[0], u.f[1]);
            break;
        case Kind::Vec4:
            glUniform4f(u.location, u.f[0], u.f[1], u.f[2], u.f[3]);
            break;
        case Kind::Texture:
            // A sampler uniform takes the number of the texture unit, not the texture's name.
            glUniform1i(u.location, u.unit);
            break;
        }
        u.dirty = false;
    }
    return true;
}

} // namespace engine
