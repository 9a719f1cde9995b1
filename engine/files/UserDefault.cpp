/*
 * Keeps the settings in a map in memory, backed by one property-list file. The constructor loads
 * the file; after that the getters look up through find, and the setters go through set, which
 * marks the map dirty. flush writes the whole map and clears the mark. When load cannot use the
 * file, setAside moves it away, or sets a flag that makes every later flush refuse.
 */
#include "engine/files/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

namespace engine {
namespace {

const char* const kTag = "UserDefault";
namespace fs = std::filesystem;

std::unique_ptr<UserDefault> gInstance;

} // namespace

UserDefault* UserDefault::getInstance() {
    // The pointer handed out stays valid until destroyInstance.
    if (!gInstance) gInstance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath()));
    return gInstance.get();
}

void UserDefault::destroyInstance() {
    // The instance is dropped even if flush fails, so a caller that needs to know the outcome must
    // call flush itself beforehand.
    if (gInstance && gInstance->dirty_) gInstance->flush();
    gInstance.reset();
}

// filePath_ is built from folder_, so folder_ must stay declared before it. No separator is added:
// the folder has to end with one.
UserDefault::UserDefault(std::string folder) : folder_(std::move(folder)), filePath_(folder_ + kFileName) { load(); }

// Writes nothing; unsaved changes are saved only by flush or destroyInstance.
UserDefault::~UserDefault() = default;

void UserDefault::load() {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as an existing store and is
    // moved aside instead of being taken for a first start.
    if (!fs::exists(fs::symlink_status(filePath_, ec))) {
        ELOGI(kTag, "no saved settings at %s; starting empty", filePath_.c_str());
        return;
    }
    std::string text;
    // Directories and pipes are ruled out before fopen, which could block on a pipe.
    bool readable = fs::is_regular_file(filePath_, ec);
    if (readable) {
        std::uintmax_t size = fs::file_size(filePath_, ec);
        readable = !ec && size <= PropertyList::kMaxBytes;
    }
    if (readable) {
        std::FILE* f = std::fopen(filePath_.c_str(), "rb");
        readable = f != nullptr;
        if (f) {
            char buffer[16384];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                text.append(buffer, n);
            // fread returns 0 both at the end and on an error; ferror tells them apart, so a
            // partly read file is not parsed.
            readable = std::ferror(f) == 0;
            std::fclose(f);
        }
    }
    // An unreadable file gives Null, which fails the Map test just as a malformed document or an
    // array root does.
    Value root = readable ? PropertyList::parse(text, filePath_) : Value();
    if (root.getType() == Value::Type::Map) {
        values_ = root.asValueMap();
        return;
    }
    setAside();
}

void UserDefault::setAside() {
    std::string target = filePath_ + ".corrupt";
    std::error_code ec;
    // rename can silently replace an existing target, so a free name is searched first. With
    // .corrupt and .corrupt.1 taken, the loop ends at .corrupt.2.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = filePath_ + ".corrupt." + std::to_string(n);
    if (std::rename(filePath_.c_str(), target.c_str()) == 0) {
        ELOGW(kTag, "saved settings %s could not be read; moved to %s, starting empty", filePath_.c_str(),
              target.c_str());
        return;
    }
    // Cannot move it: never write over it.
    ELOGE(kTag, "saved settings %s could not be read nor moved aside (%s); changes will not be saved",
          filePath_.c_str(), std::strerror(errno));
    // Nothing clears this flag, so it holds for the life of the instance.
    storeInTheWay_ = true;
}

// The pointer leads into values_ and must not be kept across a later set.
const Value* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value value) {
    auto it = values_.find(key);
    // Storing an equal value does not mark the store as changed.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

bool UserDefault::flush() {
    if (storeInTheWay_) {
        ELOGE(kTag, "settings not saved: the unreadable store in %s is still in the way", folder_.c_str());
        return false;
    }
    if (!FileUtils::getInstance()->createDirectory(folder_)) return false;
    std::string reason;
    const std::string text = PropertyList::serialize(Value(values_));
    if (!AtomicFile::replace(filePath_, text.data(), text.size(), reason)) {
        ELOGE(kTag, "settings not saved (%s); the previous store is kept", reason.c_str());
        return false;
    }
    // Cleared only after the file was replaced, so a failed flush can be tried again.
    dirty_ = false;
    return true;
}

} // namespace engine
