#pragma once

namespace engine {

class Renderer;
class TransitionScene;

// Draws a running transition: its outgoing and incoming scenes as its kind and progress say.
class TransitionRenderer {
public:
    static void draw(Renderer& renderer, TransitionScene& transition);
};

} // namespace engine
