// The viewport rule: the largest whole scale that fits, centred, offsets
// truncated toward zero.
#include "engine/engine.hpp"
#include "engine/gl.hpp"
#include "support/harness.hpp"

TEST(Viewport, ScaleAndOffsetsForFramebufferSizes)
{
    struct Case {
        int w, h;
        int x, y, vw, vh;
    };
    const Case cases[] = {
        {280, 192, 0, 0, 280, 192},
        {560, 384, 0, 0, 560, 384},
        {1920, 1080, 260, 60, 1400, 960},    // min(6, 5) = 5
        {839, 600, 139, 108, 560, 384},
        {559, 383, 139, 95, 280, 192},       // just short of scale 2
        {200, 100, -40, -46, 280, 192},      // smaller than the screen: scale 1
        {199, 192, -40, 0, 280, 192},        // -81 / 2 truncates to -40
        {0, 0, -140, -96, 280, 192},         // minimised
    };
    for (const Case &c : cases) {
        int v[4];
        window_viewport_for(c.w, c.h, v);
        EXPECT_EQ(v[0], c.x) << c.w << "x" << c.h;
        EXPECT_EQ(v[1], c.y) << c.w << "x" << c.h;
        EXPECT_EQ(v[2], c.vw) << c.w << "x" << c.h;
        EXPECT_EQ(v[3], c.vh) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenTest, ResizedWindowGetsTheScaledViewport)
{
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 280);
    EXPECT_EQ(v[3], 192);

    // The size callback runs inside the event poll once the X server has
    // resized the window.
    glfwSetWindowSize(window_handle, 600, 400);
    for (int i = 0; i < 200 && v[2] == 280; i++) {
        glfwWaitEventsTimeout(0.05);
        glGetIntegerv(GL_VIEWPORT, v);
    }
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_handle, &w, &h);
    ASSERT_EQ(w, 600);
    ASSERT_EQ(h, 400);
    EXPECT_EQ(v[0], 20);
    EXPECT_EQ(v[1], 8);
    EXPECT_EQ(v[2], 560);
    EXPECT_EQ(v[3], 384);

    // The screen reads back the same at scale 2.
    TextObject t;
    text_create(&t, "^1SCALE^0 2");
    harness_step();
    text_draw(&t, 7, 8);
    std::string inverse;
    EXPECT_EQ(screen_text(harness_read_screen(), 7, 8, 7, &inverse), "SCALE 2");
    EXPECT_EQ(inverse, "^^^^^  ");
    text_destroy(&t);
}
