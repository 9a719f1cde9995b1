/*
 * Shares textures by normalised path and notices when a picture on disk has changed. Loading by
 * path stats the file, compares the result with the stamps in the entry, and either returns the
 * cached texture or loads the file anew. Textures made from an Image are stored under the caller's
 * key as given and are served without comparing stamps. The map holds a reference to each texture,
 * which removeUnusedTextures relies on.
 */
#include "engine/render/TextureCache.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/ResourcePath.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";

bool statFile(const std::string& path, int64_t& modifiedNs, int64_t& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // Seconds and nanoseconds are joined, so 5 s and 20 ns become 5000000020, and two writes
    // within one second can differ.
    modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    size = static_cast<int64_t>(st.st_size);
    return true;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

std::string TextureCache::keyForPath(const std::string& path) const {
    if (path.empty()) return path;
    // Normalising works on the text alone: ui/./x/../bun.png and ui/bun.png share one key.
    return std::filesystem::path(ResourcePath::resolve(path)).lexically_normal().string();
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        ELOGE(kTag, "texture: empty path");
        return nullptr;
    }
    std::string key = keyForPath(path);
    int64_t modified = 0, size = -1;
    // Taken before the picture is read. If the file is rewritten during the load, the entry holds
    // the older stamp and the next call loads it again.
    bool exists = statFile(key, modified, size);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        const Entry& e = it->second;
        if (!e.fromFile || (exists && e.modifiedNs == modified && e.size == size)) return e.texture;
        ELOGD(kTag, "texture %s changed on disk; loading it again", key.c_str());
        // Dropped before the new load, so a file that is now missing or corrupt yields null and
        // not the old picture. Holders of the old texture keep theirs.
        entries_.erase(it);
    }
    if (!exists) {
        ELOGE(kTag, "texture %s: no such picture", path.c_str());
        return nullptr;
    }
    RefPtr<Image> image = Image::createFromFile(key);
    if (!image) return nullptr;
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // Lets the texture give up its pixel copy and rebuild from this file after a context loss.
    texture->setSourcePath(key);
    entries_[key] = Entry{texture, true, modified, size};
    return texture;
}

RefPtr<Texture2D> TextureCache::addImage(const Image* image, const std::string& key) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // With an empty key the texture is returned but not shared. A failed creation leaves an older
    // entry in place.
    if (!key.empty()) entries_[key] = Entry{texture, false, 0, -1};
    return texture;
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& key) const {
    auto it = entries_.find(key);
    // The exact key is tried first because textures made from an Image are kept under their raw
    // key, which keyForPath might rewrite.
    if (it == entries_.end()) it = entries_.find(keyForPath(key));
    return it == entries_.end() ? nullptr : it->second.texture;
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    if (entries_.erase(key)) return true;
    return entries_.erase(keyForPath(key)) > 0;
}

void TextureCache::removeTexture(const Texture2D* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.get() == texture)
            it = entries_.erase(it);
        else
            ++it;
    }
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 is the map's own reference, so nobody else holds the texture.
        if (it->second.texture->referenceCount() == 1) {
            ELOGD(kTag, "texture %s unused; dropped", it->first.c_str());
            it = entries_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() { entries_.clear(); }

} // namespace engine
