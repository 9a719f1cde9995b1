/*
 * Tests custom shader programs by drawing sprites with them and reading the pixels back. A program
 * holds its uniform values, and a draw has to use the values that were set when it was queued,
 * even if they change before the target is finished. Further tests cover a second texture read
 * through a sampler uniform, the shared program cache, assigning a program to a whole node tree,
 * and sources that fail to compile or link.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramHolder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::Pixel;
using render_test::pixelAt;

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_test::installView(64, 64);
        // The cache is shared by the whole process, so programs added by an earlier test are
        // dropped to give each test the same start.
        GLProgramCache::getInstance()->removeUserPrograms();
    }
};

// Output = u_color × u_scale, or u_fallback where u_mode is 0; u_offset moves it on x.
const char* kUniformFragment = R"(#version 300 es
precision highp float;
in vec4 v_color; in vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_color; uniform float u_scale; uniform int u_mode; uniform vec2 u_offset; uniform vec4 u_fallback;
out vec4 fragColor;
void main() {
    vec4 t = texture(u_texture, v_texCoord);
    fragColor = u_mode != 0 ? u_color * u_scale * t.a + vec4(u_offset, 0.0, 0.0) : u_fallback;
}
)";

// A brush: its own texture's alpha is the shape, the colour comes from a second texture.
const char* kBrushFragment = R"(#version 300 es
precision highp float;
in vec4 v_color; in vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D s_target;
uniform vec2 v_targetOrigin; uniform vec2 v_brushSize; uniform vec2 v_targetSize;
out vec4 fragColor;
void main() {
    vec4 b = texture(u_texture, v_texCoord);
    if (b.a <= 0.0) discard;
    fragColor = v_color * texture(s_target, (v_targetOrigin + v_texCoord * v_brushSize) / v_targetSize);
}
)";

} // namespace

TEST_F(ProgramTest, UniformsKeepTheValueEachDrawWasQueuedWith) {
    RefPtr<GLProgram> program = GLProgram::createWithSources(GLProgram::standardVertexSource(), kUniformFragment);
    ASSERT_TRUE(program);
    RefPtr<RenderTexture> target = RenderTexture::create(30, 10);
    RefPtr<Sprite> stamp = Sprite::createWithTexture(render_test::solidTexture(10, 10, {255, 255, 255, 255}));
    stamp->setProgram(program);
    // With blending off the fragment output is stored as it is, alpha included, so the pixels can
    // be compared with the shader's arithmetic directly.
    stamp->setBlendFunc(BlendFunc::DISABLE);
    program->setUniformInt("u_mode", 1);
    program->setUniformFloat("u_scale", 1.f);
    program->setUniformVec2("u_offset", {0, 0});
    program->setUniformVec4("u_fallback", 0, 0, 1, 1);

    // Three stamps inside one begin/end, the uniform changed between them.
    target->begin();
    // Each visit must keep its own copy of the uniforms. If the values were read only at end(),
    // all three stamps would come out blue, because u_mode is 0 by then.
    program->setUniformVec4("u_color", 1, 0, 0, 1);
    stamp->setPosition(5, 5);
    target->visit(stamp);
    program->setUniformVec4("u_color", 0, 1, 0, 1);
    program->setUniformFloat("u_scale", 0.5f);
    stamp->setPosition(15, 5);
    target->visit(stamp);
    // Mode 0 selects u_fallback, set to opaque blue before begin(), and ignores the colour and
    // scale.
    program->setUniformInt("u_mode", 0);
    stamp->setPosition(25, 5);
    target->visit(stamp);
    target->end();
    EXPECT_EQ(pixelAt(*target, 5, 5), (Pixel{255, 0, 0, 255}));
    // Green at half scale is 0.5 × 255 = 127.5 in both green and alpha, so either rounding is
    // accepted.
    EXPECT_TRUE(render_test::near(pixelAt(*target, 15, 5), {0, 128, 0, 128}, 1));
    EXPECT_EQ(pixelAt(*target, 25, 5), (Pixel{0, 0, 255, 255}));

    // Values stay with the program: drawn again later, with no uniform set, the same.
    target->clear(0, 0, 0, 0);
    stamp->setPosition(5, 5);
    target->visit(stamp);
    EXPECT_EQ(pixelAt(*target, 5, 5), (Pixel{0, 0, 255, 255}));
    program->setUniformVec2("u_offset", {0.5f, 0});
    program->setUniformInt("u_mode", 1);
    target->visit(stamp);
    // Mixes kept and new values: colour (0, 1, 0, 1) times the kept scale 0.5 gives (0, 0.5, 0,
    // 0.5), and the new offset adds 0.5 to red.
    EXPECT_TRUE(render_test::near(pixelAt(*target, 5, 5), {128, 128, 0, 128}, 1));
}

TEST_F(ProgramTest, ASamplerUniformReadsAnotherTextureOnItsOwnUnit) {
    RefPtr<GLProgram> brush = GLProgram::createWithSources(GLProgram::standardVertexSource(), kBrushFragment);
    ASSERT_TRUE(brush);
    // Target picture 16 × 16: four colours, the bottom-right quadrant transparent.
    RefPtr<Texture2D> picture = Texture2D::createWithImage(
        render_test::quadrantImage(16, 16, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}));
    // An 8 × 8 brush: opaque except its four corner pixels.
    std::vector<uint8_t> dot(8 * 8 * 4, 255);
    // In an 8 × 8 picture stored row by row, the corners are pixels 0 and 7 of the first row and
    // 56 and 63 of the last.
    for (int i : {0, 7, 56, 63})
        dot[i * 4 + 3] = 0;
    RefPtr<Texture2D> brushTexture = Texture2D::createWithImage(Image::createFromRGBA(dot.data(), 8, 8));
    brush->setUniformTexture("s_target", picture);
    // The shader maps a point of the brush to origin + texture coordinate × brush size, divided by
    // the target size. The sizes are given in pixels, so they must match the two textures.
    brush->setUniformVec2("v_brushSize", {8, 8});
    brush->setUniformVec2("v_targetSize", {16, 16});
    RefPtr<Sprite> stamp = Sprite::createWithTexture(brushTexture);
    stamp->setProgram(brush);
    stamp->setBlendFunc(BlendFunc::DISABLE);

    RefPtr<RenderTexture> canvas = RenderTexture::create(16, 16);
    // A white canvas tells pixels that were discarded, which stay white, from pixels written as
    // transparent, which become 0.
    canvas->clear(1, 1, 1, 1);
    // Stamp at the canvas centre: the brush's top-left lies at target pixel (4, 4) from the top.
    brush->setUniformVec2("v_targetOrigin", {4, 4});
    stamp->setPosition(8, 8);
    canvas->visit(stamp);
    // The stamp covers 4 to 11 both ways. Canvas pixel (5, 10) is its second column and second row
    // from the top, so the shader reads (4 + 1.5) / 16 on both axes. That is the centre of target
    // pixel (5, 5), in the red quadrant.
    EXPECT_EQ(pixelAt(*canvas, 5, 10), (Pixel{255, 0, 0, 255})); // upper left: red
    EXPECT_EQ(pixelAt(*canvas, 10, 10), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*canvas, 5, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*canvas, 10, 5), (Pixel{0, 0, 0, 0}));        // the transparent quadrant, exactly
    EXPECT_EQ(pixelAt(*canvas, 4, 4), (Pixel{255, 255, 255, 255})); // brush corner: untouched
    EXPECT_EQ(pixelAt(*canvas, 2, 2), (Pixel{255, 255, 255, 255})); // outside the stamp
    // The sprite's own texture (unit 0) is still the brush, the target sits on unit 1.
    EXPECT_EQ(stamp->getTexture(), brushTexture.get());
}

TEST_F(ProgramTest, CacheAndTreeAssignment) {
    auto* cache = GLProgramCache::getInstance();
    RefPtr<GLProgram> standard = cache->getProgram(GLProgramCache::kPositionTextureColor);
    ASSERT_TRUE(standard);
    // Asking twice must give the same object, not a second compiled copy.
    EXPECT_EQ(cache->getProgram(GLProgramCache::kPositionTextureColor).get(), standard.get());
    EXPECT_FALSE(cache->getProgram("nobody"));

    RefPtr<GLProgram> mine = GLProgram::createWithSources(GLProgram::standardVertexSource(), kUniformFragment);
    cache->addProgram(mine, "mine");
    EXPECT_EQ(cache->getProgram("mine").get(), mine.get());
    // Removal ends only the cache's hold on the program; the local RefPtr keeps it alive for the
    // tree below.
    cache->removeProgram("mine");
    EXPECT_FALSE(cache->getProgram("mine"));

    RefPtr<Sprite> root = Sprite::create();
    RefPtr<Node> plain = Node::create();
    RefPtr<Sprite> deep = Sprite::create();
    root->addChild(plain);
    plain->addChild(deep);
    // The plain node between the sprites shows that the walk goes on through nodes of other types
    // to reach the deep sprite.
    ProgramHolder::setProgramForTree(root, mine);
    EXPECT_EQ(root->getProgram(), mine.get());
    EXPECT_EQ(deep->getProgram(), mine.get());
    // Null takes the program away again throughout the tree.
    ProgramHolder::setProgramForTree(root, nullptr);
    EXPECT_EQ(deep->getProgram(), nullptr);
}

TEST_F(ProgramTest, BadSourcesGiveNullWithTheCompilerLog) {
    LogCapture log;
    EXPECT_FALSE(GLProgram::createWithSources(GLProgram::standardVertexSource(), "#version 300 es\nnot glsl"));
    EXPECT_TRUE(log.contains("does not compile"));
    // Clearing makes sure that the next log check sees only the messages of the second attempt.
    log.clear();
    // Links fail when the stages disagree.
    EXPECT_FALSE(GLProgram::createWithSources(GLProgram::standardVertexSource(), R"(#version 300 es
precision highp float;
in vec3 v_missing;
out vec4 c;
void main() { c = vec4(v_missing, 1.0); }
)"));
    // That fragment source is valid by itself, but it reads v_missing, which the standard vertex
    // stage does not output. The mismatch can only be found at linking, so the log must name that
    // step.
    EXPECT_TRUE(log.contains("does not link"));
}
