// The tab bar: a row of captions choosing which Page is shown beneath.
#pragma once
#include <string>
#include <vector>

#include "ui/uv/widget.h"

namespace UV {

class Page;

class Tab : public Widget {
public:
    ~Tab() override = default;
    /// Inside the bar: hover follows the pointer; outside: the move goes to the shown page.
    void onMouseMove(int x, int y) override;
    /// Selects a tab or passes the press to the shown page; never reports it handled,
    /// so widgets after the bar always see the press too.
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    void draw() override;
    void setPosition(int x, int y) override;
    void setSize(int width, int height) override;
    /// Appends a caption and its page; the first page added is selected.
    void addPage(const std::string& name, Page* page);
    /// The tab under x for a point inside `bounds` (the right edge belongs to the last tab).
    int tabIndexAt(int x) const;

    Rect bounds;       ///< the whole bar
    int selected = -1; ///< shown page
    int hover = -1;    ///< tab under the pointer
    std::vector<std::string> names;
    std::vector<Page*> pages;  ///< parallel to names; owned by the Core
};

}  // namespace UV
