#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// The game's saved settings: a property list "UserDefault.xml" in the writable folder, read
// when the instance is made. Setters change memory only; `flush` writes the whole store to a
// temporary file in the same folder, syncs it and renames it over the old one, so a crash at
// any moment leaves either the old or the new store. A store that cannot be read is renamed
// aside (".corrupt", ".corrupt.1", ...) and never overwritten; the store then starts empty.
// A leftover temporary file from a torn write is ignored and replaced by the next flush.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";

    // Made on first use, in the writable folder of that moment.
    static UserDefault* getInstance();
    // Flushes unsaved changes, then drops the instance; the next getInstance reads the file again.
    static void destroyInstance();

    // A stored value of another type is converted as Value does; an absent key gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the store; false (with a log line) when it could not, the old file kept.
    bool flush();
    bool hasUnsavedChanges() const { return dirty_; }
    const std::string& getFilePath() const { return filePath_; }

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    explicit UserDefault(std::string folder);
    void load();
    void setAside();
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string folder_;
    std::string filePath_;
    ValueMap values_;
    bool dirty_ = false;
    // An unreadable store that could not be moved aside: flush must not replace it.
    bool storeInTheWay_ = false;
};

} // namespace engine
