/*
 * Hands one program to a whole subtree by recursion; nodes that hold no program are passed through
 * to their children.
 */
#include "engine/render/ProgramHolder.h"

#include "engine/scene/Node.h"

namespace engine {

void ProgramHolder::setProgramForTree(Node* root, GLProgram* program) {
    if (!root) return;
    if (auto* holder = dynamic_cast<ProgramHolder*>(root)) holder->setProgram(program);
    for (const RefPtr<Node>& child : root->getChildren())
        setProgramForTree(child.get(), program);
}

} // namespace engine
