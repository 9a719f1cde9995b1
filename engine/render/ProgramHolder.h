#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace engine {

class Node;

// A node drawn with a program that can be replaced (sprites, labels, layers). A null program
// means the engine's standard one.
class ProgramHolder {
public:
    virtual ~ProgramHolder() = default;
    virtual void setProgram(GLProgram* program) { program_ = program; }
    GLProgram* getProgram() const { return program_.get(); }

    // Gives the node and every descendant that draws with a program this one.
    static void setProgramForTree(Node* root, GLProgram* program);

protected:
    RefPtr<GLProgram> program_;
};

} // namespace engine
