// Building the twin maps: features laid out once and copied by the transform.
#include "tests/support/twin_maps.h"

#include <algorithm>
#include <cmath>

#include "tests/support/two_player_map.h"

namespace {

constexpr int32_t kSize = 96;

/// A map position carried by the transform about the map's centre.
void carry(TwinTransform t, float& x, float& y) {
    const float s = (float)kSize, px = x, py = y;
    switch (t) {
        case TwinTransform::NoTransform: break;
        case TwinTransform::HalfTurn: x = s - px; y = s - py; break;
        case TwinTransform::MirrorX: x = s - px; break;
        case TwinTransform::MirrorY: y = s - py; break;
        case TwinTransform::MirrorDiagonal: x = py; y = px; break;
        case TwinTransform::MirrorAntiDiagonal: x = s - py; y = s - px; break;
        case TwinTransform::QuarterTurn: x = s - py; y = px; break;
    }
}

/// One copy of the features; `copy` carries positions.
template <typename Carry>
void addFeatures(MapSpec& layout, Carry copy) {
    auto point = [&](float x, float y) {
        copy(x, y);
        return std::pair<float, float>(x, y);
    };
    // Terrain: points of a rectangle, carried corner by corner.
    auto raise = [&](float x0, float y0, float x1, float y1, uint8_t level) {
        const auto [ax, ay] = point(x0, y0);
        const auto [bx, by] = point(x1, y1);
        layout.raise((int32_t)std::min(ax, bx), (int32_t)std::min(ay, by), (int32_t)std::max(ax, bx),
                     (int32_t)std::max(ay, by), level);
    };
    // Everything lies west of x 46 and below the diagonal, so that no
    // transform carries one feature onto another.
    raise(32, 4, 42, 10, 2);  // a plateau
    raise(20, 6, 24, 10, 0);  // a pit
    for (int32_t y = 20; y < 26; ++y) {
        const auto [px, py] = point(44.5f, (float)y + 0.5f);
        layout.paintAttribute("CellAttribute_Pnp", (int32_t)std::floor(px), (int32_t)std::floor(py));
    }
    const auto [sx, sy] = point(30.5f, 20.5f);
    layout.addStartLocation(sx, sy);
    const auto [dx, dy] = point(40.0f, 30.0f);
    layout.doodads.push_back({"CrystalHuge", dx, dy, std::nullopt, {}});
    for (const auto& [gx, gy] : {point(24.5f, 14.5f), point(38.5f, 16.5f)})
        layout.units.push_back({"VespeneGeyser", gx, gy, std::nullopt, std::nullopt});
    for (int i = 0; i < 4; ++i) {
        auto [mx, my] = point(26.0f + (float)(i % 2), 20.5f + (float)i);
        // A field's copy stands on a whole x and a half y.
        mx = std::floor(mx + 0.5f);
        my = std::floor(my) + 0.5f;
        layout.units.push_back({"MineralField", mx, my, std::nullopt, std::nullopt});
    }
}

}  // namespace

MapSpec twinLayout(TwinTransform transform) {
    MapSpec layout(kSize, kSize, 1);
    layout.setMapName("enUS", std::string("Twins ") + std::to_string((int)transform));
    const int copies = transform == TwinTransform::QuarterTurn ? 4 : 2;
    for (int c = 0; c < copies; ++c)
        addFeatures(layout, [&](float& x, float& y) {
            for (int k = 0; k < c; ++k) carry(transform, x, y);
        });
    return layout;
}

void twinLayoutCell(TwinTransform transform, int32_t& x, int32_t& y) {
    float cx = (float)x + 0.5f, cy = (float)y + 0.5f;
    carry(transform, cx, cy);
    x = (int32_t)std::floor(cx);
    y = (int32_t)std::floor(cy);
}

MapSpec plantedAsymmetries(const std::string& name) {
    MapSpec layout = twoPlayerMap({name, "MineralField"});
    layout.doodads.push_back({"CrystalHuge", 50.0f, 60.0f, std::nullopt, {}});
    layout.doodads.push_back({"CrystalHuge", 79.0f, 36.0f, std::nullopt, {}});
    for (UnitSpec& unit : layout.units)
        if (unit.type == "MineralField" && unit.x == 13.0f && unit.y == 47.5f) unit.resources = "900";
    layout.units.push_back({"DestructibleRockEx14x4", 64.0f, 72.0f, std::nullopt, std::nullopt});
    return layout;
}
