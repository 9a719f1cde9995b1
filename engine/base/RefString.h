#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

// A text held by reference counting, for the objects that notifications carry.
class RefString : public Ref {
public:
    static RefPtr<RefString> create(const std::string& text);
    const std::string& getString() const { return text_; }

private:
    explicit RefString(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace engine
