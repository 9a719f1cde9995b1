#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item that shows one of three nodes: normal, selected (while pressed) and disabled.
// Without a selected or disabled node it shows the normal one. Its size is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                         Callback callback = nullptr);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback);
    // Three sprites of one picture: normal as it is, selected and disabled tinted the standard
    // grey. Null, with a log line, when the picture cannot be loaded.
    static RefPtr<MenuItemSprite> createWithPicture(const std::string& path, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replace(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> normal_, selected_, disabled_;
};

} // namespace engine
