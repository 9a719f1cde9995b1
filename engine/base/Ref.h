#pragma once

#include <cstdint>

namespace engine {

// Intrusive reference count. A new object starts at zero; RefPtr takes the
// first reference, so `create` functions hand out a RefPtr and nothing leaks
// when init fails.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release();
    uint32_t referenceCount() const { return refCount_; }

private:
    uint32_t refCount_ = 0;
};

} // namespace engine
