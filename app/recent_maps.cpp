// Laying out, drawing and hitting the rows of the recent-maps list.
#include "app/recent_maps.h"

#include "app/application.h"
#include "app/open_map.h"
#include "app/settings_file.h"

namespace {

// Window pixels: the list stands under the hint text.
constexpr int kListLeft = 292;
constexpr int kTextLeft = 300;
constexpr int kTitleBaseline = 72;  ///< below the message strip
constexpr int kFirstRowTop = 84;
constexpr int kRowHeight = 26;
constexpr int kFolderGap = 12;

/// Font 2 (white with a shadow) for the file name, font 0 (black) for the folder.
constexpr int kNameFont = 2;
constexpr int kFolderFont = 0;
constexpr uint32_t kLitRow = 0xffb8b8b8;

// The folder part of a path, without its trailing slash. For "/a.SC2Map" the only slash is at 0,
// and cutting there would leave nothing, so "/" is given instead.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

// Lays the rows out afresh on each call from the remembered list, the strip height and the window
// width. Drawing and hit testing both use it, so a click lands on the row that is seen.
std::vector<RecentMapRow> recentMapRows() {
    std::vector<RecentMapRow> rows;
    if (!application || application->shownAnalysis) return rows;
    const int top = messageStripHeight() + kFirstRowTop;
    const int right = application->windowWidth - 8;
    for (size_t k = 0; k < rememberedSettings.recentMaps.size(); ++k) {
        RecentMapRow row;
        row.path = rememberedSettings.recentMaps[k];
        row.area.x0 = kListLeft;
        // A narrow window gives an empty row rather than a reversed one: at width 200, right is
        // 192 and x1 stays at 292.
        row.area.x1 = right > kListLeft ? right : kListLeft;
        // With no strip the rows start at 84, 110, 136 and so on, each touching the next.
        row.area.y0 = top + kRowHeight * (int)k;
        row.area.y1 = row.area.y0 + kRowHeight;
        rows.push_back(row);
    }
    return rows;
}

// Returns a copy, since the rows live only as long as the loop.
std::string recentMapAt(int x, int y) {
    for (const RecentMapRow& row : recentMapRows())
        if (row.area.contains(x, y)) return row.path;
    return std::string();
}

void drawRecentMaps() {
    ApplicationFontManager& app = *application;
    const std::vector<RecentMapRow> rows = recentMapRows();
    if (rows.empty()) return;
    app.drawText((float)kTextLeft, (float)(messageStripHeight() + kTitleBaseline), kNameFont, "Recent maps:");
    const PointerState& pointer = app.pointer;
    for (const RecentMapRow& row : rows) {
        if (pointer.inWindow && row.area.contains(pointer.x, pointer.y))
            app.rects.drawRect(UV::flatRect(row.area.x0, row.area.y0, row.area.x1, row.area.y1, kLitRow));
        const std::string name = fileNameOf(row.path);
        const float baseline = (float)(row.area.y0 + 19);
        app.drawText((float)kTextLeft, baseline, kNameFont, name.c_str());
        // The folder follows the measured name: one 120 pixels wide puts it at 300 + 120 + 12 =
        // 432.
        const int folderLeft = kTextLeft + app.textWidth(kNameFont, name.c_str()) + kFolderGap;
        app.drawText((float)folderLeft, baseline - 1.0f, kFolderFont, folderOf(row.path).c_str());
    }
}
