// Line shapes of the map view drawn straight through the SDL renderer: rings
// (photon overcharge range, watch-tower vision) and the thick path lines.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_point.h"

struct SDL_Renderer;

/// Closed ring of (int)(radius * 0.5) points around (cx, cy) in the renderer's
/// current draw colour [Units: texture pixels]. Fewer than two points draw nothing.
void drawCircle(SDL_Renderer* renderer, float radius, int cx, int cy);
/// Open polyline through ((int)x, (int)y) of the points (already view pixels),
/// three pixels wide where the renderer is an OpenGL one.
void drawThickPolyline(SDL_Renderer* renderer, const std::vector<MapPoint>& points, uint32_t argb);
