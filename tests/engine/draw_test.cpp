// Textured quads on the real screen: depth order, transparency, clipping,
// texture orientation, batching, pivots and the camera.
#include "engine/engine.hpp"
#include "engine/gl.hpp"
#include "support/harness.hpp"

#include <cmath>
#include <vector>

namespace {
// Colours are packed as 0xRRGGBB, the form the screen's pixel reads are compared with. A pixel
// nothing was drawn on compares equal to 0.
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF;

// Builds a 1 by 1 RGBA texture by splitting the packed colour into bytes, so RED gives {255, 0, 0,
// alpha}. The caller must destroy the returned texture.
unsigned int solid(uint32_t rgb, uint8_t alpha = 255)
{
    const uint8_t px[4] = {(uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb, alpha};
    return texture_create(1, 1, px);
}

// 2 by 2: red, green on top; blue, white below.
unsigned int quadrants()
{
    // Four RGBA texels, row by row, each with alpha 255. The upright test checks that the first
    // row lands at the top of the screen.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return texture_create(2, 2, px);
}

// The model matrix only ever gets rotation elements and the translation column. The rotation
// therefore turns the mesh about its own origin before it is moved to (x, y, z). An angle of 0
// leaves the identity rotation.
void draw(const Mesh *mesh, unsigned int texture, float x, float y, float z, float angle = 0)
{
    Mat4 model;
    mat4_identity(&model);
    if (angle != 0)
        mat4_set_rotation_z(&model, angle);
    mat4_set_translation(&model, x, y, z);
    mesh_draw(mesh, texture, &model, camera_get_view_projection(&window_camera));
}

// Every test starts on a cleared frame with a 20 by 20 square and the red and green textures.
// TearDown frees all three before the screen harness closes.
class Draw : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        red = solid(RED);
        green = solid(GREEN);
        // A 20 by 20 quad that reaches 20 pixels right and down from where it is drawn, mapping
        // the whole texture from 0 to 1.
        mesh_create_rect(&square, 20, 20, 0, 0, 1, 1);
        harness_step();                      // a cleared frame to draw into
    }
    void TearDown() override
    {
        mesh_destroy(&square);
        texture_destroy(red);
        texture_destroy(green);
        ScreenTest::TearDown();
    }
    unsigned int red = 0, green = 0;
    Mesh square = {};
};
}

// Pixel (25, 25) lies in both squares, since red covers 10 to 30 and green 20 to 40, so it shows
// whichever quad passed the depth test. (12, 12) and (38, 38) lie in one square only, and (41, 41)
// lies in neither.
TEST_F(Draw, LargerZCoversWhateverTheOrderAndEqualZKeepsTheFirst)
{
    struct Case {
        float z_first, z_second;
        uint32_t overlap;                    // first is red, second green
    };
    const Case cases[] = {
        {1, 2, GREEN},
        {2, 1, RED},
        {1, 1, RED},
        {-50, 9.5f, GREEN},
    };
    for (const Case &c : cases) {
        // Each case draws on a fresh frame, so one case's pixels cannot satisfy the next case.
        harness_step();
        draw(&square, red, 10, 10, c.z_first);
        draw(&square, green, 20, 20, c.z_second);
        Screen s = harness_read_screen();
        EXPECT_EQ(s.pixel(25, 25), c.overlap) << c.z_first << " then " << c.z_second;
        EXPECT_EQ(s.pixel(12, 12), RED);
        EXPECT_EQ(s.pixel(38, 38), GREEN);
        EXPECT_EQ(s.pixel(41, 41), 0u);
    }
}

TEST_F(Draw, TransparentTexelsNeitherColourNorHide)
{
    // The left texel has alpha 0 and the right texel is opaque blue.
    const uint8_t px[8] = {0, 0, 255, 0, 0, 0, 255, 255}; // transparent blue, blue
    unsigned int half = texture_create(2, 1, px);
    draw(&square, half, 10, 10, 5);          // in front, drawn first
    draw(&square, red, 10, 10, 1);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(12, 15), RED);         // left half: alpha 0 wrote no depth
    EXPECT_EQ(s.pixel(25, 15), BLUE);
    texture_destroy(half);
}

// The cases sit just inside and just outside each end of the depth range the window camera shows,
// roughly 9.9 down to -90.
TEST_F(Draw, QuadsOutsideTheDepthRangeAreClipped)
{
    const struct {
        float z;
        bool shown;
    } cases[] = {{9.95f, false}, {9.85f, true}, {0, true}, {-89, true}, {-91, false}};
    for (const auto &c : cases) {
        harness_step();
        draw(&square, red, 100, 100, c.z);
        EXPECT_EQ(harness_read_screen().pixel(110, 110), c.shown ? RED : 0u) << c.z;
    }
}

// The rect and the first batched quad map the whole texture, at x 0 and x 40. The second batched
// quad, at x 70, maps only 0 to 0.5, so one texel is stretched over all 20 by 20 pixels.
TEST_F(Draw, RectShowsTheTextureUprightAndTheBatchedQuadsToo)
{
    unsigned int tex = quadrants();
    Mesh rect = {};
    mesh_create_rect(&rect, 20, 20, 0, 0, 1, 1);
    draw(&rect, tex, 0, 0, 0);

    // Room for two quads: four vertices of MESH_VERTEX_FLOATS floats each, and six indices each
    // for two triangles.
    std::vector<float> v(2 * 4 * MESH_VERTEX_FLOATS);
    std::vector<uint32_t> idx(2 * 6);
    mesh_add_quad(v.data(), 0, idx.data(), 0, 40, 0, 20, 20, 0, 0, 1, 1);
    // The second quad is written at vertex offset 4 and index offset 6, just past the first quad.
    mesh_add_quad(v.data(), 4, idx.data(), 6, 70, 0, 20, 20, 0, 0, 0.5f, 0.5f);
    Mesh batch = {};
    mesh_create(&batch, v.data(), 8, idx.data(), 12);
    // The quads carry their own positions, so the batch is drawn at the origin.
    draw(&batch, tex, 0, 0, 0);

    Screen s = harness_read_screen();
    const int lefts[] = {0, 40};
    for (int x0 : lefts) {
        EXPECT_EQ(s.pixel(x0 + 5, 5), RED) << x0;
        EXPECT_EQ(s.pixel(x0 + 15, 5), GREEN) << x0;
        EXPECT_EQ(s.pixel(x0 + 5, 15), BLUE) << x0;
        EXPECT_EQ(s.pixel(x0 + 15, 15), WHITE) << x0;
    }
    EXPECT_EQ(s.pixel(75, 15), RED);         // the second quad: the top-left texel only
    EXPECT_EQ(s.pixel(85, 5), RED);
    mesh_destroy(&rect);
    mesh_destroy(&batch);
    texture_destroy(tex);
}

// The first index and the count are given in indices, six per quad. The cases test clamping to the
// mesh's 12 indices.
TEST_F(Draw, ARangeDrawsOnlyItsQuadsAndIsHeldInsideTheMesh)
{
    std::vector<float> v(2 * 4 * MESH_VERTEX_FLOATS);
    std::vector<uint32_t> idx(2 * 6);
    mesh_add_quad(v.data(), 0, idx.data(), 0, 0, 0, 20, 20, 0, 0, 1, 1);
    mesh_add_quad(v.data(), 4, idx.data(), 6, 30, 0, 20, 20, 0, 0, 1, 1);
    Mesh batch = {};
    mesh_create(&batch, v.data(), 8, idx.data(), 12);
    Mat4 model;
    mat4_identity(&model);
    struct Case {
        int first, count;
        float y;
        bool first_quad, second_quad;
    };
    const Case cases[] = {
        {6, 6, 0, false, true},               // the second quad alone
        {0, 100, 40, true, true},             // a count past the end: the whole mesh
        {-6, 6, 80, true, false},             // a start before 0 starts at 0
        {12, 6, 120, false, false},           // past the end: nothing
    };
    for (const Case &c : cases) {
        // Each case draws in its own 40-pixel row, so all four results can be read from one
        // screen.
        mat4_set_translation(&model, 0, c.y, 0);
        mesh_draw_range(&batch, red, &model, camera_get_view_projection(&window_camera), c.first,
                        c.count);
    }
    Screen s = harness_read_screen();
    for (const Case &c : cases) {
        // (10, y + 10) lies inside the first quad (x 0 to 20) and (40, y + 10) inside the second
        // (x 30 to 50).
        EXPECT_EQ(s.pixel(10, (int)c.y + 10) == RED, c.first_quad) << c.first << "+" << c.count;
        EXPECT_EQ(s.pixel(40, (int)c.y + 10) == RED, c.second_quad) << c.first << "+" << c.count;
    }
    mesh_destroy(&batch);
}

TEST_F(Draw, PivotQuadTurnsAboutItsCentre)
{
    unsigned int tex = quadrants();
    Mesh sprite = {};
    // The pivot (8, 8) sits at the centre of the 16 by 16 quad. The quad is therefore centred on
    // its draw position and rotates in place.
    mesh_create_rect_pivot(&sprite, 8, 8, 16, 16, 0, 0, 1, 1);
    draw(&sprite, tex, 50, 50, 0);
    draw(&sprite, tex, 100, 50, 0, (float)M_PI / 2); // a quarter turn clockwise
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(42, 42), RED);         // spans (42, 42) to (58, 58)
    EXPECT_EQ(s.pixel(57, 57), WHITE);
    EXPECT_EQ(s.pixel(41, 50), 0u);
    EXPECT_EQ(s.pixel(58, 50), 0u);
    EXPECT_EQ(s.pixel(95, 45), BLUE);        // bottom-left went to top-left
    EXPECT_EQ(s.pixel(105, 45), RED);        // top-left went to top-right
    EXPECT_EQ(s.pixel(105, 55), GREEN);
    mesh_destroy(&sprite);
    texture_destroy(tex);
}

TEST_F(Draw, CameraPositionShiftsEveryQuad)
{
    // With the camera at (14, 32), that world point becomes the top-left pixel. A square drawn
    // there fills pixels 0 to 19.
    camera_set_position(&window_camera, 14, 32, 10);
    draw(&square, red, 14, 32, 0);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(0, 0), RED);
    EXPECT_EQ(s.pixel(19, 19), RED);
    EXPECT_EQ(s.pixel(20, 20), 0u);
    // The window camera is shared, so its usual position is restored for the tests that follow.
    camera_set_position(&window_camera, 0, 0, 10);
}

TEST_F(Draw, TextureUpdateReplacesThePixels)
{
    unsigned int tex = solid(RED);
    const uint8_t blue[4] = {0, 0, 255, 255};
    texture_update(tex, 1, 1, blue);
    draw(&square, tex, 0, 0, 0);
    EXPECT_EQ(harness_read_screen().pixel(5, 5), BLUE);
    texture_destroy(tex);
    texture_destroy(0);
}

TEST_F(Draw, EmptyAndDestroyedMeshesDrawNothing)
{
    Mesh m = {};
    mesh_create_rect(&m, 20, 20, 0, 0, 1, 1);
    mesh_destroy(&m);
    EXPECT_EQ(m.vao, 0u);
    EXPECT_EQ(m.index_count, 0);
    mesh_destroy(&m);                        // twice is harmless
    mesh_destroy(nullptr);
    // Drawing a destroyed mesh or a null mesh must leave the screen blank. Pixel (5, 5) is checked
    // below.
    draw(&m, red, 0, 0, 0);
    draw(nullptr, red, 0, 0, 0);
    mesh_create(&m, nullptr, 4, nullptr, 6); // null arrays: left as it was
    EXPECT_EQ(m.vao, 0u);
    EXPECT_EQ(harness_read_screen().pixel(5, 5), 0u);
}

TEST_F(Draw, TextUploadLeavesTheLastDrawnMeshAlone)
{
    TextObject t;
    text_create(&t, "ABCDEFGH");
    draw(&square, red, 0, 0, 0);             // leaves the square's vertex array bound
    // Setting the text happens while the square's vertex array is still bound from the draw above.
    // The green draw that follows shows the square's geometry was left intact.
    text_set(&t, "XY");
    harness_step();
    draw(&square, green, 100, 100, 0);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(101, 101), GREEN);
    EXPECT_EQ(s.pixel(118, 118), GREEN);     // both triangles still there
    text_destroy(&t);
}
