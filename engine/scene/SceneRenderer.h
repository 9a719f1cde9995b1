#pragma once

namespace engine {

class GLView;
class Scene;

// Draws the running scene into the view's framebuffer; installed by the render module through
// Director::setRendererFactory. The director clears the frame itself when no renderer is set.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;
    virtual void renderScene(Scene& running, GLView& view) = 0;
};

} // namespace engine
