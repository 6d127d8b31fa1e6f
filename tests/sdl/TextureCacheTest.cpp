// What the painter's texture caches keep from frame to frame: what frames go
// on using stays, what one frame made and the next left out goes at once.
#include "engine/sdl/TextureCache.h"
#include <gtest/gtest.h>

namespace engine::test {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(target);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SDL_Texture* Texture() {
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    }
    // One frame's use: the key it finds or else makes.
    SDL_Texture* Use(TextureCache<int>& cache, int key) {
        if (SDL_Texture* t = cache.Find(key)) return t;
        return cache.Put(key, Texture());
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureCacheTest, ACountdownsPassingValuesGoAsTheFramesMoveOnAndWhatStaysShownIsKept) {
    TextureCache<int> cache(1u << 20, true);
    SDL_Texture* label = nullptr;
    for (int frame = 0; frame < 100; ++frame) {
        cache.NextFrame();
        SDL_Texture* shown = Use(cache, -1); // a label every frame shows
        if (frame == 0) label = shown;
        EXPECT_EQ(shown, label) << "made again at frame " << frame;
        Use(cache, 1000 - frame);                      // a score that changes every frame
        if (frame % 10 == 0) Use(cache, 5000 + frame); // a text shown for a single frame now and then
        cache.FrameDone();
        // The label, this frame's score, and at most the single-frame text this frame made.
        EXPECT_LE(cache.Count(), 3u) << "at frame " << frame;
    }
    EXPECT_EQ(cache.Find(1000 - 98), nullptr);
    EXPECT_NE(cache.Find(1000 - 99), nullptr);
}

TEST_F(TextureCacheTest, AValueBackAfterAFrameAwayIsMadeAgainAndOneShownTwiceRunningStays) {
    TextureCache<int> cache(1u << 20, true);
    // Two values taking turns frame by frame (a blinking colon): each is used by every other frame only.
    for (int frame = 0; frame < 6; ++frame) {
        cache.NextFrame();
        Use(cache, frame % 2);
        cache.FrameDone();
    }
    EXPECT_EQ(cache.Count(), 1u);
    // Once a value is shown in two frames running it is kept, as it was before frames were followed.
    for (int frame = 0; frame < 3; ++frame) {
        cache.NextFrame();
        Use(cache, 7);
        cache.FrameDone();
    }
    cache.NextFrame();
    cache.FrameDone();
    EXPECT_NE(cache.Find(7), nullptr);
}

TEST_F(TextureCacheTest, ACacheThatDoesNotFollowFramesKeepsWithinItsBudget) {
    TextureCache<int> cache(8 * 8 * 4 * 3); // three textures' worth
    for (int key = 0; key < 10; ++key) Use(cache, key);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_NE(cache.Find(9), nullptr);
    EXPECT_EQ(cache.Find(6), nullptr); // least recently used first
}

} // namespace
} // namespace engine::test
