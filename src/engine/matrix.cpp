// 4 by 4 column-major matrices and the orthographic camera.
#include "engine/engine.hpp"

#include <cmath>

Camera window_camera;

void mat4_set(Mat4 *m, float m0, float m1, float m2, float m3, float m4, float m5, float m6,
              float m7, float m8, float m9, float m10, float m11, float m12, float m13,
              float m14, float m15)
{
    // Element i takes argument i, so the arguments run down each column in turn.
    const float v[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
    for (int i = 0; i < 16; i++)
        m->m[i] = v[i];
}

void mat4_identity(Mat4 *m)
{
    mat4_set(m, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

void mat4_set_translation(Mat4 *m, float x, float y, float z)
{
    m->m[12] = x;
    m->m[13] = y;
    m->m[14] = z;
}

void mat4_set_rotation_z(Mat4 *m, float angle)
{
    float c = std::cos(angle), s = std::sin(angle);
    m->m[0] = c;
    m->m[1] = s;
    // Only the upper-left 2 by 2 block is written, so a translation in elements 12..14 survives.
    m->m[4] = -s;
    m->m[5] = c;
}

void mat4_multiply(Mat4 *a, const Mat4 *b)
{
    // The result is built in a temporary because a is read throughout the loops. Writing into a
    // directly would spoil the sums that follow.
    Mat4 r;
    for (int c = 0; c < 4; c++)
        for (int row = 0; row < 4; row++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++)
                sum += a->m[4 * k + row] * b->m[4 * c + k];
            r.m[4 * c + row] = sum;
        }
    *a = r;
}

void mat4_ortho(Mat4 *m, float w, float h, float near_z, float far_z)
{
    mat4_set(m, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    m->m[0] = 2.0f / w;
    // The negative y scale and the offset at element 13 put y = 0 at the top and y = h at the
    // bottom. For h = 192, y = 96 maps to 0. Likewise x = 0 maps to -1.
    m->m[5] = 2.0f / (0.0f - h);
    m->m[10] = -2.0f / (far_z - near_z);
    m->m[12] = -1.0f;
    m->m[13] = 1.0f;
    m->m[14] = -(far_z + near_z) / (far_z - near_z);
    m->m[15] = 1.0f;
}

void camera_init(Camera *c, float w, float h, float near_z, float far_z)
{
    mat4_identity(&c->view_projection);
    mat4_identity(&c->projection);
    mat4_identity(&c->view);
    c->dirty = true;
    c->width = w;
    c->height = h;
    mat4_ortho(&c->projection, w, h, near_z, far_z);
}

void camera_set_position(Camera *c, float x, float y, float z)
{
    // The view stores the negated position, which camera_get_x and camera_get_y negate back.
    mat4_set_translation(&c->view, -x, -y, -z);
    c->dirty = true;
}

float camera_get_x(const Camera *c)
{
    return -c->view.m[12];
}

float camera_get_y(const Camera *c)
{
    return -c->view.m[13];
}

const Mat4 *camera_get_view_projection(Camera *c)
{
    // The product is projection times view, so the view translation applies to vertices first.
    // camera_init and every position change set dirty.
    if (c->dirty) {
        mat4_identity(&c->view_projection);
        mat4_multiply(&c->view_projection, &c->projection);
        mat4_multiply(&c->view_projection, &c->view);
        c->dirty = false;
    }
    return &c->view_projection;
}
