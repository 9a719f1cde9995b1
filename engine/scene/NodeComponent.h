#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Behaviour attached to a node (physics bodies are components). The node holds a reference to
// it and tells it when it is added, when the node enters and leaves the stage, and when it is
// removed (or the node is destroyed).
class NodeComponent : public Ref {
public:
    Node* getOwner() const { return owner_; }

    virtual void onAdded(Node* owner) { (void)owner; }
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onRemoved() {}

private:
    friend class Node;
    Node* owner_ = nullptr;
};

} // namespace engine
