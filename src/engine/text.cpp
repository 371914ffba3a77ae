// Text objects: one line of 7 by 8 glyphs from the font texture as one mesh,
// with the inverse-video mark-up.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int GLYPH_FLOATS = 4 * MESH_VERTEX_FLOATS;
constexpr int GLYPH_INDICES = 6;
constexpr int FONT_CELLS_PER_ROW = 18;
constexpr float FONT_SIZE = 128.0f;
// Shown for a byte the character set has no cell for, instead of reading a
// texture cell that does not exist.
constexpr unsigned char TEXT_UNKNOWN_GLYPH = '?';

Mat4 text_model;                             // reused by every draw
}

int text_is_code(const char *p)
{
    return p[0] == '^' && (p[1] == '0' || p[1] == '1' || p[1] == 'F' || p[1] == 'T');
}

int text_visible_length(const char *s)
{
    int n = 0;
    while (*s) {
        if (text_is_code(s)) {
            s += 2;
        } else {
            n++;
            s++;
        }
    }
    return n;
}

float text_emit_glyph(float *vertices, uint32_t *indices, int i, unsigned char c, float pen,
                      bool inverse)
{
    if (c < 32 || c > 127)
        c = TEXT_UNKNOWN_GLYPH;
    int e = c - 32;
    int column = e % FONT_CELLS_PER_ROW;
    int row = e / FONT_CELLS_PER_ROW;
    float u_left = (float)(GLYPH_WIDTH * column) / FONT_SIZE;
    float u_right = (float)(GLYPH_WIDTH * column + GLYPH_WIDTH) / FONT_SIZE;
    float v_top = (float)(GLYPH_HEIGHT * row) / FONT_SIZE;
    float v_bottom = (float)(GLYPH_HEIGHT * row + GLYPH_HEIGHT) / FONT_SIZE;
    if (inverse) {
        v_top += 0.5f;
        v_bottom += 0.5f;
    }
    const float quad[GLYPH_FLOATS] = {
        pen,               (float)GLYPH_HEIGHT, 0, u_left,  v_bottom,
        pen + GLYPH_WIDTH, (float)GLYPH_HEIGHT, 0, u_right, v_bottom,
        pen,               0,                   0, u_left,  v_top,
        pen + GLYPH_WIDTH, 0,                   0, u_right, v_top,
    };
    std::memcpy(vertices + (std::size_t)i * GLYPH_FLOATS, quad, sizeof quad);
    uint32_t n = 4u * (uint32_t)i;
    const uint32_t idx[GLYPH_INDICES] = {n, n + 1, n + 2, n + 1, n + 3, n + 2};
    std::memcpy(indices + (std::size_t)i * GLYPH_INDICES, idx, sizeof idx);
    return pen + GLYPH_WIDTH;
}

bool text_build(const char *s, float *vertices, uint32_t *indices, int n)
{
    float pen = 0.0f;
    int i = 0;
    bool inverse = false;
    while (*s && i < n) {
        if (text_is_code(s)) {
            if (s[1] == '1')
                inverse = true;
            else if (s[1] == '0' || s[1] == 'T')
                inverse = false;
            s += 2;
            continue;
        }
        pen = text_emit_glyph(vertices, indices, i++, (unsigned char)*s++, pen, inverse);
    }
    while (i < n)
        pen = text_emit_glyph(vertices, indices, i++, ' ', pen, inverse);
    return inverse;
}

void text_create(TextObject *t, const char *s)
{
    *t = TextObject{};
    int count = text_visible_length(s);
    // At least one glyph's room, so that a text of no glyphs still owns its arrays.
    std::size_t room = count > 0 ? (std::size_t)count : 1;
    t->vertices = (float *)std::calloc(room * GLYPH_FLOATS, sizeof(float));
    t->indices = (uint32_t *)std::calloc(room * GLYPH_INDICES, sizeof(uint32_t));
    if (!t->vertices || !t->indices) {
        // Out of memory: the text stays zeroed and draws nothing.
        std::free(t->vertices);
        std::free(t->indices);
        *t = TextObject{};
        return;
    }
    t->glyph_count = count;
    t->vertex_bytes = count * GLYPH_FLOATS * (int)sizeof(float);
    t->inverse_at_end = text_build(s, t->vertices, t->indices, count);
    mesh_create(&t->mesh, t->vertices, 4 * count, t->indices, GLYPH_INDICES * count);
}

void text_set(TextObject *t, const char *s)
{
    if (!t || !t->vertices || !t->indices || !s)
        return;
    std::size_t vertex_bytes = (std::size_t)t->glyph_count * GLYPH_FLOATS * sizeof(float);
    std::size_t index_bytes = (std::size_t)t->glyph_count * GLYPH_INDICES * sizeof(uint32_t);
    std::memset(t->vertices, 0, vertex_bytes);
    std::memset(t->indices, 0, index_bytes);
    if (t->glyph_count != 0)
        t->inverse_at_end = text_build(s, t->vertices, t->indices, t->glyph_count);
    // The index buffer is vertex-array state: bind our own array first, or the
    // upload would replace the index buffer of whatever mesh was drawn last.
    glBindVertexArray(t->mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, t->mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vertex_bytes, t->vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, t->mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)index_bytes, t->indices, GL_STATIC_DRAW);
    glBindVertexArray(0);
    t->mesh.index_count = GLYPH_INDICES * t->glyph_count;
}

void text_draw_at(const TextObject *t, float x, float y, float z)
{
    if (!t || t->mesh.index_count <= 0)
        return;
    glBindVertexArray(t->mesh.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, t->mesh.ebo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, text_font_texture);
    glUniform1i(glGetUniformLocation(shader_program, "uTexture"), 0);
    mat4_identity(&text_model);
    mat4_set_translation(&text_model, x, y, z);
    glUniformMatrix4fv(shader_uniform_model, 1, GL_FALSE, text_model.m);
    glUniformMatrix4fv(shader_uniform_view_projection, 1, GL_FALSE,
                       camera_get_view_projection(&window_camera)->m);
    glDrawElements(GL_TRIANGLES, t->mesh.index_count, GL_UNSIGNED_INT, nullptr);
}

void text_draw(const TextObject *t, float x, float y)
{
    text_draw_at(t, x, y, 0.0f);
}

void text_destroy(TextObject *t)
{
    if (!t)
        return;
    // The mesh goes even when the arrays are missing, so no GL object leaks.
    mesh_destroy(&t->mesh);
    std::free(t->vertices);
    std::free(t->indices);
    t->vertices = nullptr;
    t->indices = nullptr;
    t->glyph_count = 0;
    t->vertex_bytes = 0;
}
