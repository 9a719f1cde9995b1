#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, most of them registered from atlases.
//
// An atlas is an XML property list of this shape (sizes and points in texture pixels, rects
// from the texture's top-left corner, offsets y up):
//
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>bun.png</key>
//       <dict>
//         <key>frame</key>      <string>{{2,2},{120,80}}</string>   region in the texture
//         <key>offset</key>     <string>{0,0}</string>              trimmed centre − picture centre
//         <key>rotated</key>    <false/>                            stored turned 90° clockwise
//         <key>sourceSize</key> <string>{120,80}</string>           the untrimmed picture
//       </dict>
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key> <string>loading0.png</string>    beside the atlas file
//     </dict>
//   </dict>
//
// Only "frame" is required; "offset" defaults to {0,0}, "rotated" to false and "sourceSize"
// to the frame's size. Without "textureFileName" the texture is the atlas path with ".png".
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Registers every frame of the atlas; false, with a log line, when the atlas or its texture
    // cannot be read (frames already registered stay). Reading an atlas twice adds nothing new.
    bool addSpriteFramesWithFile(const std::string& atlasPath);
    // The same with a texture file given instead of the atlas's own.
    bool addSpriteFramesWithFile(const std::string& atlasPath, const std::string& texturePath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame has that name.
    RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the atlas registered.
    void removeSpriteFramesFromFile(const std::string& atlasPath);
    void removeAllSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool load(const std::string& atlasPath, const std::string* texturePath);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesOfAtlas_;
};

} // namespace engine
