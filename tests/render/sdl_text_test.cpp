// Texts drawn through SDL2_ttf: the back-end keeps rendered texts for later
// frames, which must draw exactly what rendering them anew draws.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "ui/sdl_backends.h"
#include "view_fixture.h"

namespace {

constexpr int kWidth = 240, kHeight = 48;

// What drawText must draw, rendered directly: black at (x, y), white one pixel up and left.
void drawDirectly(SDL_Renderer* renderer, TTF_Font* font, int x, int y, const char* text) {
    for (auto [color, dx] : {std::pair{SDL_Color{0, 0, 0, 255}, 0}, std::pair{SDL_Color{255, 255, 255, 255}, -1}}) {
        SDL_Surface* surface = TTF_RenderText_Blended(font, text, color);
        ASSERT_NE(surface, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_Rect dst{x + dx, y + dx - surface->h, surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(surface);
    }
}

TEST(SdlText, KeptTextsDrawWhatRenderingThemAnewDraws) {
    const std::string fontFile = std::string(TESSARY_RUNTIME_DIR) + "/FreeSansBold.ttf";
    if (TTF_WasInit() == 0) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 16);
    if (font == nullptr) GTEST_SKIP() << "no font at " << fontFile;
    SdlFontManager fonts;
    fonts.fontTable[1] = font;
    const char* text = "Main @ 12 o'clock";

    SoftwareTarget expected(kWidth, kHeight);
    drawDirectly(expected.renderer, font, 10, 30, text);
    // First drawn (rendered), drawn again (kept), and drawn after hundreds of
    // other texts have gone through the back-end (its store emptied on the way).
    for (const char* when : {"first", "again", "after many others"}) {
        if (std::string(when) == "after many others") {
            SoftwareTarget scratch(kWidth, kHeight);
            fonts.fontRenderer = scratch.renderer;
            for (int k = 0; k < 600; ++k) fonts.drawText(0, 20, 1, std::to_string(k).c_str());
        }
        SoftwareTarget drawn(kWidth, kHeight);
        fonts.fontRenderer = drawn.renderer;
        fonts.drawText(10, 30, 1, text);
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y)) << when << ", pixel " << x << "," << y;
                lit += drawn.pixel(x, y) == 0xFFFFFFFFu;
            }
        EXPECT_GT(lit, 20) << when;
    }
    fonts.fontTable.clear();
    TTF_CloseFont(font);
}

}  // namespace
