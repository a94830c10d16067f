// Colour words, the hexcone conversion and the HSV blend.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/color_math.h"

namespace {

// Channels may differ by one step: a colour taken through HSV and back is
// truncated, not rounded.
void expectNear(uint32_t actual, uint32_t expected) {
    for (int shift : {16, 8, 0}) {
        int a = (int)((actual >> shift) & 255), e = (int)((expected >> shift) & 255);
        EXPECT_LE(std::abs(a - e), 1) << std::hex << "actual " << actual << " expected " << expected;
    }
    EXPECT_EQ(actual >> 24, 0xFFu);
}

TEST(ColorToArgb, PacksChannelsWithAlphaAndTruncates) {
    EXPECT_EQ(colorToArgb(Color{1.0f, 0.5f, 0.0f}, 255), 0xFFFF7F00u);
    EXPECT_EQ(colorToArgb(Color{0.25f, 0.25f, 0.25f}, 255), 0xFF3F3F3Fu);
    EXPECT_EQ(colorToArgb(Color{0.0f, 0.0f, 1.0f}, 0x80), 0x800000FFu);
    // Out-of-range numbers from colors.txt must not spill into other channels.
    EXPECT_EQ(colorToArgb(Color{-1.0f, 2.0f, 0.0f}, 0x10) >> 24, 0x10u);
}

TEST(HsvToRgb, EachSectorOfTheHexcone) {
    struct Case {
        float hue;
        float r, g, b;
    } cases[] = {
        {0.0f, 1.0f, 0.0f, 0.0f},   {60.0f, 1.0f, 1.0f, 0.0f},  {120.0f, 0.0f, 1.0f, 0.0f},
        {180.0f, 0.0f, 1.0f, 1.0f}, {240.0f, 0.0f, 0.0f, 1.0f}, {300.0f, 1.0f, 0.0f, 1.0f},
        {30.0f, 1.0f, 0.5f, 0.0f},  {390.0f, 1.0f, 0.0f, 0.5f},  // k = 6 falls to the last sector
    };
    for (const Case& c : cases) {
        RgbFloat rgb = hsvToRgb(c.hue, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(rgb.r, c.r) << c.hue;
        EXPECT_FLOAT_EQ(rgb.g, c.g) << c.hue;
        EXPECT_FLOAT_EQ(rgb.b, c.b) << c.hue;
    }
    RgbFloat grey = hsvToRgb(200.0f, 0.0f, 0.4f);
    EXPECT_EQ(grey.r, 0.4f);
    EXPECT_EQ(grey.g, 0.4f);
    EXPECT_EQ(grey.b, 0.4f);
}

TEST(BlendHsv, EndsGiveTheirColoursAndTheMiddleInterpolatesHue) {
    const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
    EXPECT_EQ(blendHsv(red, blue, 1.0), red);
    EXPECT_EQ(blendHsv(red, blue, 0.0), blue);
    // Hue 0 and 240 meet at 120 (green), not across 360 at magenta.
    EXPECT_EQ(blendHsv(red, blue, 0.5), 0xFF00FF00u);
    expectNear(blendHsv(0xFFCC7A14, 0xFFF8DCA0, 1.0), 0xFFCC7A14);
    expectNear(blendHsv(0xFFCC7A14, 0xFFF8DCA0, 0.0), 0xFFF8DCA0);
}

TEST(BlendHsv, GreysStayGreyAndBlendWithColoursWithoutGarbage) {
    EXPECT_EQ(blendHsv(0xFFAAAAAA, 0xFFAAAAAA, 0.3), 0xFFAAAAAAu);
    // A grey has no hue: the blend keeps the partner's hue and moves in
    // saturation and value only, the same whichever side the grey is on.
    uint32_t half = blendHsv(0xFF808080, 0xFFFF0000, 0.5);
    EXPECT_EQ((half >> 8) & 255, half & 255);  // still a pure red hue: g == b
    EXPECT_GT((half >> 16) & 255, (half >> 8) & 255);
    EXPECT_EQ(blendHsv(0xFFFF0000, 0xFF808080, 0.5), half);
    // Black keeps its hue of -1, which only darkens.
    EXPECT_EQ(blendHsv(0xFF000000, 0xFF000000, 0.7), 0xFF000000u);
}

}  // namespace
