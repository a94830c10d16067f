// The root of the widget tree: owns the tree and the pages, and receives
// the window's mouse events.
#pragma once
#include <vector>

#include "ui/uv/container.h"

namespace UV {

class Core : public Container {
public:
    /// Empties the process-wide textRenderer and rectRenderer (start-up sets them).
    Core();
    /// Destroys every direct child and every page (not their children).
    ~Core() override;
    /// A new empty page, owned here; shown only by whatever Tab it is given to.
    Page* newPage();

    std::vector<Page*> pages;
    FontManager* fontManager = nullptr;
    RectManager* rectManager = nullptr;
};

}  // namespace UV
