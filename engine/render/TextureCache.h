#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Image;

// Textures shared by resolved path: one texture per file. Never serves a stale picture: an
// entry whose file changed (modification time or size) since it was loaded is loaded again,
// and writing an image to a path drops that path's entry.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Resolves the path (search paths, then as given), loads and premultiplies it once.
    // Null, with a log line, for a missing or corrupt picture.
    RefPtr<Texture2D> addImage(const std::string& path);
    // A texture made from the image and kept under `key` (replacing an older one).
    RefPtr<Texture2D> addImage(const Image* image, const std::string& key);
    RefPtr<Texture2D> getTextureForKey(const std::string& key) const;
    // The key a path is kept under (the resolved, normalised path).
    std::string keyForPath(const std::string& path) const;

    bool removeTextureForKey(const std::string& key);
    void removeTexture(const Texture2D* texture);
    // Drops every texture that nothing but the cache holds; returns how many went.
    size_t removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return entries_.size(); }

private:
    TextureCache() = default;
    struct Entry {
        RefPtr<Texture2D> texture;
        bool fromFile = false;
        int64_t modifiedNs = 0;
        int64_t size = -1;
    };
    std::map<std::string, Entry> entries_;
};

} // namespace engine
