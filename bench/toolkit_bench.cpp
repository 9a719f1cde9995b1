/*
 * Measures the painting tools: a brush stroke through the scribble node, the same stamps in plain
 * GL, and the coverage count of a canvas. The two stroke benchmarks report items as stamps, so the
 * difference between their rates is what the node adds over bare GL calls. Each benchmark installs
 * its own headless view, skips with an error if that fails, and resets the director at the end.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessView.h"
#include "tests/support/TempDir.h"
#include "v2.0/ScribbleNode.h"

namespace {

using namespace engine;

// Writes an opaque white PNG into the temporary directory and returns its path, since the brush
// and target are handed over as file paths. The directory has to outlive the use of that path.
std::string solidPicture(const testing_support::TempDir& dir, const std::string& name, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    std::string path = dir.file(name);
    Image::createFromRGBA(px.data(), w, h)->saveToFile(path);
    return path;
}

// One stroke of 1,000 stamps: a 4-unit brush (spacing 1) over 1,000.5 units of a 1024 × 32
// canvas, each stamp drawn into the canvas at once with its own target offset.
void BM_BrushStroke1000Stamps(benchmark::State& state) {
    if (!testing_support::installHeadlessView(640, 960)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    testing_support::TempDir dir;
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<ScribbleNode> node = ScribbleNode::create({1024, 32});
    // Half of 1024 × 32, which centres the canvas so that it spans x 0 to 1024 and y 0 to 32, the
    // range the stroke runs in.
    node->setPosition(512, 16);
    scene->addChild(node);
    node->useBrush(solidPicture(dir, "brush.png", 4, 4), 0, 1.f);
    node->useTarget(solidPicture(dir, "target.png", 1024, 32));
    Director::getInstance()->stepFrame();
    for (auto _ : state) {
        node->paint(Vec2{12, 16}, Vec2{1012.5f, 16});
        // Waits once per stroke, not per stamp, so GPU work is included without a stall after
        // every stamp.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Director::getInstance()->reset();
}
BENCHMARK(BM_BrushStroke1000Stamps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for the stroke above: the same 1,000 4 × 4 stamps of a brush-and-target program in
// plain GL, with the canvas bound and unbound around every stamp as the brush does.
GLuint compileShader(GLenum type, const char* source) {
    // The shader belongs to the caller, which attaches it to the program.
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_BrushStroke1000StampsRawGl(benchmark::State& state) {
    if (!testing_support::installHeadlessView(640, 960)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    const char* vertex = R"(#version 300 es
in vec2 a_position;
in vec2 a_texCoord;
in vec2 a_target;
out vec2 v_texCoord;
out vec2 v_target;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_target = a_target;
}
)";
    // The brush supplies just its alpha; the colour comes from the target, scaled by that alpha.
    // The output is therefore premultiplied, which the blend function set below relies on. Fully
    // transparent brush pixels are discarded.
    const char* fragment = R"(#version 300 es
precision highp float;
in vec2 v_texCoord;
in vec2 v_target;
uniform sampler2D s_brush;
uniform sampler2D s_target;
out vec4 fragColor;
void main() {
    vec4 b = texture(s_brush, v_texCoord);
    if (b.a <= 0.0) discard;
    fragColor = texture(s_target, v_target) * b.a;
}
)";
    GLuint program = glCreateProgram();
    glAttachShader(program, compileShader(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, fragment));
    // Locations bound by name take effect at the next link, so these calls must come before it.
    // They have to match the indices 0 to 2 used for the vertex layout below.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_target");
    glLinkProgram(program);
    auto texture = [](int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // The default minifying filter expects mipmaps, and just level 0 is uploaded; without this
        // line the texture would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return t;
    };
    GLuint brush = texture(4, 4), target = texture(1024, 32), canvas = texture(1024, 32);
    GLuint fbo = 0, vao = 0, vbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The canvas texture becomes the colour buffer of fbo, so stamps drawn there land in the
    // texture.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Room for one quad, 4 vertices of 6 floats or 96 bytes. It is allocated once and refilled for
    // every stamp.
    glBufferData(GL_ARRAY_BUFFER, 4 * 6 * sizeof(float), nullptr, GL_STREAM_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        // Each vertex holds position, brush coordinate and target coordinate, two floats apiece:
        // offsets 0, 8 and 16 in a stride of 24 bytes.
        glVertexAttribPointer(a, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(a * 2 * sizeof(float)));
    }
    glUseProgram(program);
    // Sampler uniforms take a texture unit number, not a texture name, and are set on the program
    // in use, so glUseProgram comes first.
    glUniform1i(glGetUniformLocation(program, "s_brush"), 0);
    glUniform1i(glGetUniformLocation(program, "s_target"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target);
    // Unit 0 is selected last and stays active; the brush is bound there and the target on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, brush);
    glEnable(GL_BLEND);
    // Source-over for premultiplied colour: the source is added as it is, without a second
    // multiplication by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The view may draw into a framebuffer other than 0, so its own name is looked up for the
    // unbinding.
    const GLuint screen = Director::getInstance()->getOpenGLView()->getFramebuffer();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float x = 12.f + static_cast<float>(i), y = 16.f;
            // Maps canvas pixels to clip space, where 0 to 1024 becomes -1 to 1. The first stamp,
            // x = 12, spans 10 to 14, so l = 10 / 512 - 1, about -0.980, and r is about -0.973.
            const float l = (x - 2.f) / 512.f - 1.f, r = (x + 2.f) / 512.f - 1.f;
            const float b = (y - 2.f) / 16.f - 1.f, t = (y + 2.f) / 16.f - 1.f;
            // The same edges as fractions of the target, so a stamp reveals the part of the target
            // lying under it: 10 / 1024 to 14 / 1024 for the first.
            const float tl = (x - 2.f) / 1024.f, tr = (x + 2.f) / 1024.f, tb = (y - 2.f) / 32.f, tt = (y + 2.f) / 32.f;
            // Corners go bottom left, bottom right, top left, top right, the order a triangle
            // strip needs to fill the rectangle. The brush's second coordinate is 1 at the bottom
            // and 0 at the top.
            const float quad[] = {l, b, 0, 1, tl, tb, r, b, 1, 1, tr, tb, l, t, 0, 0, tl, tt, r, t, 1, 0, tr, tt};
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            // The viewport is not part of the framebuffer's state, so it is set along with the
            // binding.
            glViewport(0, 0, 1024, 32);
            glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glBindFramebuffer(GL_FRAMEBUFFER, screen);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // These names have no owning object, so they are deleted by hand, before the director is
    // reset.
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteFramebuffers(1, &fbo);
    GLuint textures[] = {brush, target, canvas};
    glDeleteTextures(3, textures);
    glDeleteProgram(program);
    Director::getInstance()->reset();
}
BENCHMARK(BM_BrushStroke1000StampsRawGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// The painted share of a 600 × 600 canvas, half of it covered: read back and count.
void BM_Coverage600x600(benchmark::State& state) {
    if (!testing_support::installHeadlessView(640, 960)) {
        state.SkipWithError("no GL ES 3 view");
        return;
    }
    RefPtr<MyRenderTexture> canvas = MyRenderTexture::create(600, 600);
    // A layer 300 wide covers half of the 600 columns.
    RefPtr<LayerColor> half = LayerColor::create({200, 100, 50, 255}, 300, 600);
    canvas->begin();
    canvas->visit(half);
    canvas->end();
    float share = 0.f;
    for (auto _ : state)
        benchmark::DoNotOptimize(share = canvas->getPercentageTransparent());
    // An exact comparison works because 180,000 of 360,000 pixels is exactly 50 percent, which a
    // float holds without rounding. It also catches a canvas that was never painted.
    if (share != 50.f) state.SkipWithError("the canvas is not half covered");
    // Items are pixels, 360,000 for each count.
    state.SetItemsProcessed(state.iterations() * 600 * 600);
    Director::getInstance()->reset();
}
BENCHMARK(BM_Coverage600x600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
