/*
 * Paints by stamping a brush sprite into a render texture, each stamp taking its shape from the
 * brush and its colour from the target picture lying under it. setBrushShader has to come first,
 * because the uniform setters do nothing without a program; setTarget follows, and then the paint
 * calls. A stroke is cut into points, each point is moved into canvas space, and setPaintPosition
 * tells the shader which part of the target lies there before the brush is drawn. The uniforms
 * stay in program_ between calls, so a setting holds until it is changed.
 */
#include "v2.0/Scribble.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramCache.h"
#include "v2.0/ScribbleUtil.h"

using namespace engine;

namespace {

constexpr const char* kTag = "Scribble";
constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303;

// Brush texel at t gives the shape, the target texel under it the colour. t runs from (0, 0) at
// the brush's top-left to (1, 1) at its bottom-right, as the engine maps image textures.
// The target coordinate changes with every stamp: it is a vertex-stage uniform, handed on as a
// varying, because a fragment-stage uniform changed per draw is what a software renderer pays for.
const char* kBrushVertex = R"(#version 300 es
in vec4 a_position;
in vec4 a_color;
in vec2 a_texCoord;
uniform mat4 u_projection;
uniform vec2 v_texSize_brush;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
out vec4 v_color;
out vec2 v_texCoord;
out vec2 v_targetCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_targetCoord = (v_texCoord_target + a_texCoord * v_texSize_brush) / v_texSize_target;
}
)";

// The two alpha tests differ at the limit: with both values at 0, fully clear brush texels are
// dropped while no target texel is. With anti-aliasing all four channels are scaled by the brush
// alpha, which suits a blend whose source factor is one. A brush that is not solid writes only an
// alpha of 1 - v_solid_rate: under brush type 3 a rate of 0.25 leaves 75% of the canvas, and a
// rate of 1 wipes it.
const char* kBrushFragment = R"(#version 300 es
precision highp float;
in vec4 v_color;
in vec2 v_texCoord;
in vec2 v_targetCoord;
uniform sampler2D s_texture_brush;
uniform sampler2D s_texture_target;
uniform float f_alpha_value_brush;
uniform float f_alpha_value_target;
uniform int v_solid_brush;
uniform float v_solid_rate;
uniform int anti_aliasing_brush;
out vec4 fragColor;
void main() {
    vec4 b = texture(s_texture_brush, v_texCoord);
    if (b.a <= f_alpha_value_brush) discard;
    vec4 g = texture(s_texture_target, v_targetCoord);
    if (g.a < f_alpha_value_target) discard;
    vec4 c = v_color * g;
    if (anti_aliasing_brush == 1) c *= b.a;
    fragColor = v_solid_brush != 0 ? c : vec4(0.0, 0.0, 0.0, 1.0 - v_solid_rate);
}
)";

// Only logs: the callers still send the value as it is.
void checkAlpha(float value) {
    if (value < 0.f || value > 1.f) ELOGE(kTag, "Assert failed: %s", "Apha value must in [0.0,1.0]");
}

} // namespace

Scribble::Scribble(Sprite* brush) : brush_(brush) {}

// The cache entry is removed only while the name still leads to this object's program; another
// program found under that name is left alone.
Scribble::~Scribble() {
    // Each brush has a program of its own: it goes with the brush, not with the run.
    if (!programName_.empty() && GLProgramCache::getInstance()->getProgram(programName_) == program_)
        GLProgramCache::getInstance()->removeProgram(programName_);
}

void Scribble::setBrushShader() {
    ScribbleUtil* util = ScribbleUtil::getInstance();
    const std::string name = util->createUniqueGLProgramName("kScribbleShaderName", this);
    RefPtr<GLProgram> program = util->loadGLProgram(kBrushVertex, kBrushFragment, name);
    // Returning before any member changes keeps an earlier program and its name in use.
    if (!program) {
        ELOGE(kTag, "brush program %s does not build; the brush keeps its program", name.c_str());
        return;
    }
    programName_ = name;
    if (brush_ && brush_->getProgram() != program.get()) {
        // program_ is set before the setters below, which would otherwise skip their uniforms.
        // They give the new program its starting state: both alpha limits at 0, solid colour, and
        // the current brush's size and texture.
        program_ = program;
        util->setGLProgram(brush_, program_);
        setBrushAlphaTestValue(0.f);
        setTargetAlphaTestValue(0.f);
        setTargetSolid(true, 1.f);
        setBrushTexture();
    }
}

// Chooses how a stamp mixes with the canvas. Type 0 replaces what is there, or lays the stamp over
// it when anti-aliasing is on, so setAntiAliasingBrush has to be called before this. Type 3 adds
// no colour and multiplies the canvas by the stamp's alpha; type 4 clears each texel the shader
// does not discard. Any other value keeps the brush's present blend.
void Scribble::setBrushType(BrushType type) {
    brushType_ = type;
    BlendFunc f;
    switch (type) {
    case 0:
        f = {kOne, antiAliased_ ? kOneMinusSrcAlpha : kZero};
        break;
    case 1:
        f = {kOne, kOneMinusSrcAlpha};
        break;
    case 2:
        f = {kSrcAlpha, kOneMinusSrcAlpha};
        break;
    case 3:
        f = {kZero, kSrcAlpha};
        break;
    case 4:
        f = {kZero, kZero};
        break;
    default:
        f = brush_->getBlendFunc();
        break;
    }
    brush_->setBlendFunc(f);
}

void Scribble::setTarget(Sprite* target) {
    if (!target) return;
    // A sprite sharing the current target's texture is not taken over: position and size are still
    // read from the earlier sprite. For the same reason, a target set before the program exists
    // does not get its uniforms sent by setting it again.
    if (target_ && target_->getTexture() == target->getTexture()) return;
    target_ = target;
    setTargetTexture(target);
}

void Scribble::setBrush(Texture2D* texture) {
    if (!texture) return;
    brush_->setTexture(texture);
    // The rectangle is reset to the whole new texture before setBrushTexture reads the content
    // size, which also feeds the spacing and the paint position.
    brush_->setTextureRect({Vec2::ZERO, texture->getContentSize()});
    setBrushTexture();
}

void Scribble::setBrushTexture() {
    if (!program_) return;
    program_->setUniformVec2("v_texSize_brush", Vec2{brush_->getContentSize().width, brush_->getContentSize().height});
    program_->setUniformTexture("s_texture_brush", brush_->getTexture());
}

void Scribble::setAntiAliasingBrush(bool on) {
    // Kept even without a program, because setBrushType reads it for type 0.
    antiAliased_ = on;
    if (program_) program_->setUniformInt("anti_aliasing_brush", on ? 1 : 0);
}

void Scribble::setBrushAlphaTestValue(float value) {
    checkAlpha(value);
    if (program_) program_->setUniformFloat("f_alpha_value_brush", value);
}

void Scribble::setTargetAlphaTestValue(float value) {
    checkAlpha(value);
    if (program_) program_->setUniformFloat("f_alpha_value_target", value);
}

// The rate matters only when solid is false; the shader ignores it otherwise.
void Scribble::setTargetSolid(bool solid, float rate) {
    if (!program_) return;
    program_->setUniformInt("v_solid_brush", solid ? 1 : 0);
    program_->setUniformFloat("v_solid_rate", rate);
}

void Scribble::setTargetTexture(Sprite* target) {
    if (!target || !program_) return;
    const Size& size = target->getContentSize();
    program_->setUniformVec2("v_texSize_target", Vec2{size.width, size.height});
    program_->setUniformTexture("s_texture_target", target->getTexture());
}

// Finds the brush's top-left corner in the target, measured right and down from the target's
// top-left, while p is the stamp's centre with y upwards. Both sprites are taken as centred on
// their positions and unscaled. For a 200 x 100 target at (100, 50), a 20 x 20 brush and p = (60,
// 70), x is -40 + 100 - 10 = 50 and y is 100 - (20 + 50 + 10) = 20.
void Scribble::setPaintPosition(const Vec2& p) {
    if (!target_ || !program_) return;
    const Vec2& t = target_->getPosition();
    const Size& ts = target_->getContentSize();
    const Size& bs = brush_->getContentSize();
    program_->setUniformVec2("v_texCoord_target", {(p.x - t.x) + ts.width / 2.f - bs.width / 2.f,
                                                   ts.height - ((p.y - t.y) + ts.height / 2.f + bs.height / 2.f)});
}

void Scribble::antiAliasing(RenderTexture* canvas) {
    if (canvas) canvas->getTexture()->setFilter(TextureFilter::Linear);
}

void Scribble::disAntiAliasing(RenderTexture* canvas) {
    if (canvas) canvas->getTexture()->setFilter(TextureFilter::Nearest);
}

// A quarter of the brush's drawn width, so neighbouring stamps overlap: 64 units at scale 0.5 give
// 8, and 10 units at scale 1 give 2.5, cut to 2.
int Scribble::getSpacing() const {
    // A brush under 4 units wide would give 0 and a stroke that never ends.
    const float spacing = brush_->getContentSize().width / 4.f * brush_->getScaleX();
    return std::max(1, static_cast<int>(std::trunc(spacing)));
}

void Scribble::paint(Sprite*, RenderTexture* canvas, const Vec2& point) { paint(nullptr, canvas, std::vector{point}); }

// The sprite argument is ignored in all three overloads; the colour comes from the sprite given to
// setTarget.
void Scribble::paint(Sprite*, RenderTexture* canvas, const Vec2& from, const Vec2& to) {
    paint(nullptr, canvas, ScribbleUtil::getInstance()->interpolate(from, to, getSpacing()));
}

void Scribble::paint(Sprite*, RenderTexture* canvas, const std::vector<Vec2>& points) {
    if (!canvas || points.empty()) return;
    if (!brush_->getTexture() || !target_ || !program_) {
        ELOGD(kTag, "no %s yet: nothing painted", !brush_->getTexture() ? "brush" : !target_ ? "target" : "program");
        return;
    }
    const float w = static_cast<float>(canvas->getPixelsWide()), h = static_cast<float>(canvas->getPixelsHigh());
    const Node* owner = canvas->getParent();
    for (const Vec2& point : points) {
        // The canvas is taken as centred on its parent's origin, so half its size moves the point
        // to a lower-left origin: on a 400 x 300 canvas the parent's origin becomes (200, 150).
        // Without a parent the point is used as given, measured from the canvas centre.
        const Vec2 q = (owner ? owner->convertToNodeSpace(point) : point) + Vec2{w / 2.f, h / 2.f};
        // The test is on the stamp's centre: a centre on the edge still paints, while one just
        // outside is skipped even if part of the brush would reach in.
        if (q.x < 0.f || q.x > w || q.y < 0.f || q.y > h) continue;
        setPaintPosition(q);
        brush_->setPosition(q);
        // Each stamp gets its own begin and end, so its draw is closed before the next point
        // overwrites the one shared v_texCoord_target and the brush's position.
        canvas->begin();
        canvas->visit(brush_);
        canvas->end();
    }
}
