// Matrices and the camera, without GL.
#include "engine/engine.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Screen pixel of a point, through the camera as the shader does it.
void project(Camera *c, float x, float y, float z, float *sx, float *sy)
{
    // The matrix is column-major, with element m[4 * column + row], applied to (x, y, z, 1). After
    // dividing by w, x runs from -1 to 1 across 0 to 280. y is flipped, so +1 maps to pixel row 0
    // of 192.
    const float *m = camera_get_view_projection(c)->m;
    float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
    *sx = (cx / cw + 1.0f) * 0.5f * 280.0f;
    *sy = (1.0f - cy / cw) * 0.5f * 192.0f;
}
}

TEST(Matrix, OrthoHasTheScreenProjection)
{
    Mat4 m;
    mat4_ortho(&m, 280, 192, 0.1f, 100);
    // For example, element 5 is -2/192, which flips y to point down. Element 14 is -(100 +
    // 0.1)/(100 - 0.1). Elements 12 and 13 move (0, 0) to the top-left corner (-1, 1).
    const float want[16] = {2.0f / 280, 0, 0, 0, 0, -2.0f / 192, 0, 0,
                            0, 0, -2.0f / 99.9f, 0, -1, 1, -100.1f / 99.9f, 1};
    for (int i = 0; i < 16; i++)
        EXPECT_FLOAT_EQ(m.m[i], want[i]) << "element " << i;
}

TEST(Matrix, MultiplyIsColumnMajorAndReadsBeforeWriting)
{
    Mat4 a, b;
    mat4_set(&a, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    mat4_set(&b, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32);
    Mat4 product = a;
    mat4_multiply(&product, &b);
    // Each element of the product is row r of a times column c of b, so a is the left factor.
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) {
            float sum = 0;
            for (int k = 0; k < 4; k++)
                sum += a.m[4 * k + r] * b.m[4 * c + k];
            EXPECT_FLOAT_EQ(product.m[4 * c + r], sum) << r << "," << c;
        }
    Mat4 self = a;
    // Multiplying a matrix by itself in place must match multiplying by a separate copy. Any
    // element written before it is read would change the result.
    mat4_multiply(&self, &self);             // a times itself, all products formed first
    Mat4 expect = a;
    mat4_multiply(&expect, &a);
    for (int i = 0; i < 16; i++)
        EXPECT_FLOAT_EQ(self.m[i], expect.m[i]);
}

TEST(Matrix, TranslationAndRotationTouchOnlyTheirElements)
{
    Mat4 m;
    mat4_identity(&m);
    mat4_set_rotation_z(&m, 0.5f);
    mat4_set_translation(&m, 3, 4, 5);
    EXPECT_FLOAT_EQ(m.m[0], std::cos(0.5f));
    EXPECT_FLOAT_EQ(m.m[1], std::sin(0.5f));
    EXPECT_FLOAT_EQ(m.m[4], -std::sin(0.5f));
    EXPECT_FLOAT_EQ(m.m[5], std::cos(0.5f));
    EXPECT_FLOAT_EQ(m.m[12], 3);
    EXPECT_FLOAT_EQ(m.m[13], 4);
    EXPECT_FLOAT_EQ(m.m[14], 5);
    // Neither call touches the z scale or w, which keep the identity's 1.
    EXPECT_FLOAT_EQ(m.m[10], 1);
    EXPECT_FLOAT_EQ(m.m[15], 1);
    // A quarter turn is clockwise on the y-down screen: +x goes to +y.
    mat4_identity(&m);
    mat4_set_rotation_z(&m, (float)M_PI / 2);
    // The quarter turn sends (1, 0) to (0, 1).
    EXPECT_NEAR(m.m[0] * 1 + m.m[4] * 0, 0, 1e-6);
    EXPECT_NEAR(m.m[1] * 1 + m.m[5] * 0, 1, 1e-6);
}

TEST(Camera, MapsTheScreenCornersAndFollowsItsPosition)
{
    Camera c;
    camera_init(&c, 280, 192, 0.1f, 100);
    camera_set_position(&c, 0, 0, 10);
    float x, y;
    project(&c, 0, 0, 0, &x, &y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
    project(&c, 280, 192, 0, &x, &y);
    EXPECT_NEAR(x, 280, 1e-3);
    EXPECT_NEAR(y, 192, 1e-3);

    // Moving the camera to (14, 32) should make that world point the top-left pixel.
    camera_set_position(&c, 14, 32, 10);
    // Setting a position only marks the matrix as stale. The next read rebuilds it.
    EXPECT_TRUE(c.dirty);
    EXPECT_FLOAT_EQ(camera_get_x(&c), 14);
    EXPECT_FLOAT_EQ(camera_get_y(&c), 32);
    project(&c, 14, 32, 0, &x, &y);          // recomputes once ...
    EXPECT_FALSE(c.dirty);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
    c.view_projection.m[0] = 99;             // ... and not again until the next change
    EXPECT_EQ(camera_get_view_projection(&c)->m[0], 99);
}
