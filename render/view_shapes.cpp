// Rings and thick polylines of the map view.
#include "render/view_shapes.h"

#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_opengl.h>

// Point buffer reused across calls and frames (one thread draws).
static std::vector<SDL_Point> linePoints;

void drawCircle(SDL_Renderer* renderer, float radius, int cx, int cy) {
    int n = (int)(radius * 0.5f);
    // One point would need 0 / 0 for its angle; such a ring has nothing to show.
    if (n < 2 || renderer == nullptr) return;
    linePoints.resize((size_t)n);
    for (int k = 0; k < n; ++k) {
        float theta = (float)((double)((float)k / (float)(n - 1)) * (2.0 * M_PI));
        linePoints[(size_t)k].x = cx + (int)(std::cos((double)theta) * (double)radius);
        linePoints[(size_t)k].y = cy + (int)(std::sin((double)theta) * (double)radius);
    }
    SDL_RenderDrawLines(renderer, linePoints.data(), n);
}

// glLineWidth only means something to the OpenGL renderers; on the others
// there may be no GL context at all.
static bool isOpenGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    return std::strncmp(info.name, "opengl", 6) == 0;
}

void drawThickPolyline(SDL_Renderer* renderer, const std::vector<MapPoint>& points, uint32_t argb) {
    if (renderer == nullptr) return;
    SDL_SetRenderDrawColor(renderer, (argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24);
    linePoints.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        linePoints[k].x = (int)points[k].x;
        linePoints[k].y = (int)points[k].y;
    }
    bool gl = isOpenGlRenderer(renderer);
    // SDL queues drawing commands: flush around the wide lines so that the
    // width applies to them and to nothing else.
    if (gl) {
        SDL_RenderFlush(renderer);
        glLineWidth(3.0f);
    }
    SDL_RenderDrawLines(renderer, linePoints.data(), (int)linePoints.size());
    if (gl) {
        SDL_RenderFlush(renderer);
        glLineWidth(1.0f);
    }
}
