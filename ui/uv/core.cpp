// The Core: back-end reset, page creation and tree destruction.
#include "ui/uv/core.h"

namespace UV {

Core::Core() {
    textRenderer = nullptr;
    rectRenderer = nullptr;
}

Core::~Core() {
    for (Widget* child : children) delete child;
    for (Page* page : pages) delete page;
    children.clear();
    pages.clear();
}

Page* Core::newPage() {
    Page* page = new Page();
    pages.push_back(page);
    return page;
}

}  // namespace UV
