// Moving about the map: the map area between the strips, fitting, wheel
// zoom, right- or middle-button panning, the cell under the pointer, and
// the window's keys.
#include "app/application.h"
#include "app/file_dialogs.h"
#include "app/image_export.h"
#include "app/recent_maps.h"
#include "grid/map_analysis.h"
#include "render/cell_readout.h"
#include "render/view_geometry.h"
#include "ui/controller.h"

/// Readout strip: three lines of the small font [Units: pixels].
static const int kReadoutLineHeight = 16;
static const int kStripPadding = 8;

// With an analysis shown the strip is 3 * 16 + 8 = 56 pixels high. Otherwise it takes no room, and
// mapArea() reaches down to the window's bottom edge.
int readoutStripHeight() {
    return application && application->shownAnalysis ? 3 * kReadoutLineHeight + kStripPadding : 0;
}

// Worked out afresh on each call from the window size and both strips, so no copy can go stale. In
// a window 800 pixels high with two message rows (2 * 18 + 8 = 44) and a readout, y runs from 44
// to 744.
PixelArea mapArea() {
    const ApplicationFontManager& app = *application;
    PixelArea area;
    area.x0 = kMapAreaLeft;
    area.x1 = app.windowWidth > kMapAreaLeft ? app.windowWidth : kMapAreaLeft;
    area.y0 = messageStripHeight();
    area.y1 = app.windowHeight - readoutStripHeight();
    // In a very low window the two strips would overlap; the area then becomes empty instead of
    // having a negative height.
    if (area.y1 < area.y0) area.y1 = area.y0;
    return area;
}

// Finds the grid cell under the pointer; true when that differs from before.
static bool updatePointerCell() {
    ApplicationFontManager& app = *application;
    PointerState& pointer = app.pointer;
    bool over = false;
    int i = 0, j = 0;
    if (app.shownAnalysis && pointer.inWindow && mapArea().contains(pointer.x, pointer.y)) {
        float textureX = 0.0f, textureY = 0.0f;
        // The centre of the window pixel under the pointer.
        windowToTexture(app.placement, (float)pointer.x + 0.5f, (float)pointer.y + 0.5f, textureX, textureY);
        over = ViewGeometry::of(*app.shownAnalysis).cellAt(textureX, textureY, i, j);
    }
    // The cell numbers count only while the pointer is over a cell, so moving about outside the
    // grid reports no change and causes no redraw.
    const bool changed = over != pointer.overCell || (over && (i != pointer.cellX || j != pointer.cellY));
    pointer.overCell = over;
    pointer.cellX = i;
    pointer.cellY = j;
    return changed;
}

void fitShownView() {
    if (!application) return;
    ApplicationFontManager& app = *application;
    app.windowDirty = true;
    if (!app.shownAnalysis) return;
    // The old placement is not passed in, so the user's zoom and panning are dropped here;
    // keepShownView() adjusts the existing placement instead. The map may now lie differently
    // under a resting pointer, hence the new cell lookup after it.
    app.placement = fitView(mapArea(), app.mapTextureWidth, app.mapTextureHeight);
    updatePointerCell();
}

void layoutChanged() { fitShownView(); }

void keepShownView() {
    if (!application) return;
    ApplicationFontManager& app = *application;
    app.windowDirty = true;
    if (!app.shownAnalysis) return;
    keepInArea(app.placement, mapArea(), app.mapTextureWidth, app.mapTextureHeight);
    updatePointerCell();
}

void zoomAt(int x, int y, int notches) {
    ApplicationFontManager& app = *application;
    if (!app.shownAnalysis || notches == 0) return;
    const PixelArea area = mapArea();
    if (!area.contains(x, y)) return;
    // The half pixel aims at the pixel's centre, the same point updatePointerCell() looks up.
    zoomView(app.placement, area, app.mapTextureWidth, app.mapTextureHeight, (float)x + 0.5f, (float)y + 0.5f,
             notches);
    updatePointerCell();
    app.windowDirty = true;
}

void onPanButton(bool pressed, int x, int y) {
    ApplicationFontManager& app = *application;
    // A release ends the panning wherever the pointer is, so a drag that finishes over the panel
    // or a strip does not stay active. Only a press has to lie in the map area.
    if (!pressed) {
        app.pointer.panning = false;
        return;
    }
    if (!app.shownAnalysis || !mapArea().contains(x, y)) return;
    app.pointer.panning = true;
    // The press point becomes the start of the drag: after a press at (400, 300), a move to (410,
    // 295) pans by (10, -5).
    app.pointer.x = x;
    app.pointer.y = y;
}

// Until the new position is stored near the end, pointer.x and pointer.y hold the previous one.
// The redraw checks and the panning distance both depend on that order.
void onPointerMoved(int x, int y) {
    ApplicationFontManager& app = *application;
    PointerState& pointer = app.pointer;
    // Over the panel a move may light a button up or put one out, over the
    // empty view a row of the recent maps.
    if (x < kMapAreaLeft || pointer.x < kMapAreaLeft) app.windowDirty = true;
    if (!app.shownAnalysis && recentMapAt(x, y) != recentMapAt(pointer.x, pointer.y)) app.windowDirty = true;
    if (pointer.panning && app.shownAnalysis) {
        panView(app.placement, mapArea(), app.mapTextureWidth, app.mapTextureHeight, (float)(x - pointer.x),
                (float)(y - pointer.y));
        app.windowDirty = true;
    }
    pointer.x = x;
    pointer.y = y;
    pointer.inWindow = true;
    // Has to come last: it reads the position just stored, inWindow and the placement after
    // panning.
    if (updatePointerCell()) app.windowDirty = true;
}

const std::array<std::string, 3>& currentReadout() {
    static const std::array<std::string, 3> kNone;
    ApplicationFontManager& app = *application;
    if (!app.shownAnalysis || !app.pointer.overCell) return kNone;
    ReadoutCache& cache = app.readout;
    const int layer = app.controller->layerIndex;
    // The text is rebuilt only when the analysis, cell, layer or configuration differs from what
    // the cache was made for. reloadConfig() raises configGeneration, so a reload also renews the
    // text of an unchanged cell. Callers get a reference into the cache, whose contents a later
    // call may replace.
    if (cache.analysisSerial != app.shownAnalysis->serial || cache.cellX != app.pointer.cellX ||
        cache.cellY != app.pointer.cellY || cache.layerIndex != layer || cache.configGeneration != app.configGeneration) {
        cache.lines = describeCell(*app.shownAnalysis, app.pointer.cellX, app.pointer.cellY, layer);
        cache.analysisSerial = app.shownAnalysis->serial;
        cache.cellX = app.pointer.cellX;
        cache.cellY = app.pointer.cellY;
        cache.layerIndex = layer;
        cache.configGeneration = app.configGeneration;
    }
    return cache.lines;
}

void onKeyDown(const SDL_KeyboardEvent& key) {
    ApplicationFontManager& app = *application;
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    const SDL_Keycode code = key.keysym.sym;
    // Tested ahead of the repeat check, so a held Ctrl+Q still quits.
    if (control && code == SDLK_q) {
        quitRequested = true;
        return;
    }
    if (key.repeat) return;  // a held key opens no second dialog
    if (control && code == SDLK_o)
        openMapDialog(nullptr, nullptr);
    else if (control && code == SDLK_s)
        saveImageAs(nullptr, nullptr);
    else if (!control && code == SDLK_F5)
        reloadConfig();
    else if (!control && (code == SDLK_HOME || code == SDLK_f))
        fitShownView();
    else
        return;  // every other key changes nothing
    app.windowDirty = true;
}
