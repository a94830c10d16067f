// The image store: numbering, a missing file, and drawing without a renderer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "recording_backends.h"
#include "ui/uv/button.h"
#include "ui/uv/image_store.h"

namespace {

// Saves a small picture to a temporary file, loads it and a file that does not exist into the
// image store, and compares the numbers, surfaces and warnings that result. It then draws with
// both numbers and with an unknown one to check that drawing stays quiet. The store must exist
// first, which constructing an image button brings about.
std::string tempPngPath() { return testing::TempDir() + "uv_store_icon.png"; }

TEST(ImageStoreTest, NumbersCountUpAndAMissingFileWarnsOnceAndDrawsNoImage) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, tempPngPath().c_str()), 0);
    SDL_FreeSurface(surface);

    UV::ImageButton button(UV::ButtonDesc{});  // creates the store
    ASSERT_NE(UV::imageStore, nullptr);
    // Expected numbers are relative to this count, so the test holds even if the store already has
    // images.
    size_t before = UV::imageStore->surfaces.size();

    int good = UV::loadImage(tempPngPath().c_str());
    testing::internal::CaptureStderr();
    int missing = UV::loadImage("no/such/icon.png");
    std::string warnings = testing::internal::GetCapturedStderr();

    // An image's number is its index plus one. The failed load uses up a number too and leaves a
    // null surface in its place, so later numbers still match their indexes.
    EXPECT_EQ(good, (int)before + 1);
    EXPECT_EQ(missing, good + 1);
    ASSERT_NE(UV::imageStore->surfaces[good - 1], nullptr);
    EXPECT_EQ(UV::imageStore->surfaces[good - 1]->w, 8);
    EXPECT_EQ(UV::imageStore->surfaces[missing - 1], nullptr);
    EXPECT_EQ(warnings.find("Warning: "), 0u);
    EXPECT_NE(warnings.find("no/such/icon.png"), std::string::npos);
    EXPECT_EQ(warnings.find("Warning: ", 1), std::string::npos) << "one warning only";

    RecordingBackends backends;
    button.image = missing;
    button.setSize(72, 72);
    testing::internal::CaptureStderr();
    button.draw();
    button.image = good;  // no renderer connected: the image is skipped quietly
    button.draw();
    UV::drawImage(999, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Two draws of two frame rectangles each.
    EXPECT_EQ(backends.rects.rects.size(), 4u) << "the frame is still drawn";
    std::remove(tempPngPath().c_str());
}

}  // namespace
