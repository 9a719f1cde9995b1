/*
 * Turns an atlas property list into named sprite frames and hands them out by name. Both file
 * loaders go through load, which reads the list, picks the texture, fetches it from the
 * TextureCache and then registers the usable entries. Two maps carry the state: frames_ holds the
 * frames, and framesOfAtlas_ remembers which names a resolved atlas path added, so that they can
 * be removed together. A bad entry is logged and skipped, while a missing dictionary or texture
 * fails the call before anything is registered.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";

// sscanf reads "nan" and "inf" as numbers; a frame placed by them would pass every bounds check.
// Nothing is written on failure, so a half-read pair ("{3") leaves the default alone.
bool parseRect(const std::string& text, Rect& out) {
    float x, y, w, h;
    // A space in the format matches any run of whitespace, even none, so "{{2,2},{120,80}}" and "{
    // {2, 2}, {120, 80} }" both parse.
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return false;
    // A negative size would make the right and bottom sums in load smaller, and a frame starting
    // beyond the texture could pass the bounds check. Zero is accepted.
    if (w < 0.f || h < 0.f) return false;
    out = Rect(x, y, w, h);
    return true;
}

bool parsePair(const std::string& text, float& a, float& b) {
    float first, second;
    if (std::sscanf(text.c_str(), " { %f , %f }", &first, &second) != 2) return false;
    if (!std::isfinite(first) || !std::isfinite(second)) return false;
    a = first;
    b = second;
    return true;
}

// The result points into the map, so it is usable only while that map lives; load keeps root until
// it returns.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasPath) { return load(atlasPath, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasPath, const std::string& texturePath) {
    return load(atlasPath, &texturePath);
}

bool SpriteFrameCache::load(const std::string& atlasPath, const std::string* texturePath) {
    // The resolved path is also the key in framesOfAtlas_, so removal has to resolve its argument
    // in the same way to find the record.
    std::string fullAtlas = ResourcePath::resolve(atlasPath);
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile(fullAtlas);
    const Value* framesValue = find(root, "frames");
    if (!framesValue || framesValue->getType() != Value::Type::Map) {
        ELOGE(kTag, "atlas %s: no \"frames\" dictionary", atlasPath.c_str());
        return false;
    }
    std::string textureFile;
    if (texturePath) {
        textureFile = *texturePath;
    } else {
        std::filesystem::path atlas(fullAtlas);
        std::string name;
        if (const Value* meta = find(root, "metadata")) {
            if (const Value* t = find(meta->asValueMap(), "textureFileName")) name = t->asString();
        }
        // Missing metadata ends up here as an empty name too. For ui/menu.plist an empty name
        // gives ui/menu.png, and the name loading0.png gives ui/loading0.png.
        if (name.empty())
            textureFile = atlas.replace_extension(".png").string();
        else
            textureFile = (atlas.parent_path() / name).string();
    }
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        ELOGE(kTag, "atlas %s: texture %s cannot be loaded", atlasPath.c_str(), textureFile.c_str());
        return false;
    }
    // Creates an empty set on the first read and finds the earlier one on a repeat, so names
    // already credited to the atlas are kept.
    std::set<std::string>& names = framesOfAtlas_[fullAtlas];
    size_t added = 0;
    for (const auto& [name, entry] : framesValue->asValueMap()) {
        const ValueMap& f = entry.asValueMap();
        Rect rect;
        const Value* frame = find(f, "frame");
        if (!frame || !parseRect(frame->asString(), rect)) {
            ELOGW(kTag, "atlas %s: frame %s has no usable \"frame\" rect; skipped", atlasPath.c_str(), name.c_str());
            continue;
        }
        bool rotated = false;
        if (const Value* r = find(f, "rotated")) rotated = r->asBool();
        Vec2 offset;
        if (const Value* o = find(f, "offset")) {
            if (!parsePair(o->asString(), offset.x, offset.y))
                ELOGW(kTag, "atlas %s: frame %s offset unreadable; {0,0} used", atlasPath.c_str(), name.c_str());
        }
        Size source = rect.size;
        if (const Value* s = find(f, "sourceSize")) {
            // parsePair may already have written a negative size by the time it is checked, which
            // is why source is set back to the frame's size.
            if (!parsePair(s->asString(), source.width, source.height) || source.width < 0.f || source.height < 0.f)
                source = rect.size;
        }
        // The rect gives the upright size, but a rotated frame occupies the texture with its sides
        // swapped. {{2,2},{120,80}} rotated covers 80 by 120 texels and needs a texture of at
        // least 82 by 122.
        float storedW = rotated ? rect.size.height : rect.size.width;
        float storedH = rotated ? rect.size.width : rect.size.height;
        if (rect.origin.x < 0.f || rect.origin.y < 0.f || rect.origin.x + storedW > texture->getPixelsWide() ||
            rect.origin.y + storedH > texture->getPixelsHigh()) {
            ELOGW(kTag, "atlas %s: frame %s lies outside its texture; skipped", atlasPath.c_str(), name.c_str());
            continue;
        }
        // The first registration wins: a name already present keeps its frame, whoever added it,
        // and is not credited to this atlas. A repeated read therefore adds 0 frames and still
        // returns true.
        if (frames_.count(name)) continue;
        frames_[name] = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        names.insert(name);
        ++added;
    }
    ELOGD(kTag, "atlas %s: %zu frames", atlasPath.c_str(), added);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Unlike load, this replaces a frame already held under the name.
    if (frame) frames_[name] = frame;
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The caller gets its own reference, so the frame outlives a later removal from the cache.
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasPath) {
    auto it = framesOfAtlas_.find(ResourcePath::resolve(atlasPath));
    if (it == framesOfAtlas_.end()) return;
    for (const std::string& name : it->second)
        frames_.erase(name);
    // Erased last because the loop above walks the set inside this record. The texture itself
    // stays in the TextureCache.
    framesOfAtlas_.erase(it);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    framesOfAtlas_.clear();
}

} // namespace engine
