// Quad meshes: a vertex array with its vertex and index buffers.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
// 20 bytes, the stride from one vertex to the next in the buffer.
constexpr int VERTEX_BYTES = MESH_VERTEX_FLOATS * (int)sizeof(float);

void rect_vertices(float *v, float x0, float y0, float w, float h, float u_left, float v_top,
                   float u_right, float v_bottom)
{
    // Top edge first: vertices 0 and 1 lie along y0, and 2 and 3 along y0 + h.
    const float quad[20] = {
        x0,     y0,     0, u_left,  v_top,
        x0 + w, y0,     0, u_right, v_top,
        x0,     y0 + h, 0, u_left,  v_bottom,
        x0 + w, y0 + h, 0, u_right, v_bottom,
    };
    for (int i = 0; i < 20; i++)
        v[i] = quad[i];
}

// Two triangles, 0-1-2 and 2-1-3, which share the diagonal from vertex 1 to vertex 2.
const uint32_t RECT_INDICES[6] = {0, 1, 2, 2, 1, 3};
}

void mesh_create(Mesh *mesh, const float *vertices, int vertex_count, const uint32_t *indices,
                 int index_count)
{
    // A null argument leaves the mesh as it was. A zeroed mesh keeps index_count 0 and so draws
    // nothing.
    if (!mesh || !vertices || !indices)
        return;
    glGenVertexArrays(1, &mesh->vao);
    glGenBuffers(1, &mesh->vbo);
    glGenBuffers(1, &mesh->ebo);
    // The vertex array is bound first so that it records the attribute setup and the element
    // buffer bound below.
    glBindVertexArray(mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)vertex_count * VERTEX_BYTES, vertices,
                 GL_STATIC_DRAW);
    // Attribute 0 is x, y, z at offset 0, and attribute 1 is u, v at byte 12, after three floats.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, VERTEX_BYTES, (const void *)0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, VERTEX_BYTES, (const void *)12);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)index_count * 4, indices, GL_STATIC_DRAW);
    // Unbinding keeps later buffer binds elsewhere from changing this vertex array.
    glBindVertexArray(0);
    mesh->index_count = index_count;
}

void mesh_create_rect(Mesh *mesh, float w, float h, float u_left, float v_top, float u_right,
                      float v_bottom)
{
    float v[20];
    rect_vertices(v, 0, 0, w, h, u_left, v_top, u_right, v_bottom);
    mesh_create(mesh, v, 4, RECT_INDICES, 6);
}

void mesh_create_rect_pivot(Mesh *mesh, float px, float py, float w, float h, float u_left,
                            float v_top, float u_right, float v_bottom)
{
    float v[20];
    // The pivot is negated: a pivot of (7, 4) spans (-7, -4) to (w - 7, h - 4), so the model
    // translation places the pivot point.
    rect_vertices(v, -px, -py, w, h, u_left, v_top, u_right, v_bottom);
    mesh_create(mesh, v, 4, RECT_INDICES, 6);
}

void mesh_add_quad(float *vertices, int first_vertex, uint32_t *indices, int first_index,
                   float x, float y, float w, float h, float u_left, float v_top,
                   float u_right, float v_bottom)
{
    if (!vertices || !indices)
        return;
    // Bottom edge first: a different vertex order from mesh_create_rect.
    const float quad[20] = {
        x,     y + h, 0, u_left,  v_bottom,
        x + w, y + h, 0, u_right, v_bottom,
        x,     y,     0, u_left,  v_top,
        x + w, y,     0, u_right, v_top,
    };
    // first_vertex counts vertices, so it is scaled by 5 floats. The indices start at
    // first_vertex, so many quads can fill one shared buffer.
    float *v = vertices + (std::size_t)first_vertex * MESH_VERTEX_FLOATS;
    for (int i = 0; i < 20; i++)
        v[i] = quad[i];
    uint32_t n = (uint32_t)first_vertex;
    const uint32_t idx[6] = {n, n + 1, n + 2, n + 2, n + 1, n + 3};
    for (int i = 0; i < 6; i++)
        indices[first_index + i] = idx[i];
}

void mesh_draw(const Mesh *mesh, unsigned int texture, const Mat4 *model,
               const Mat4 *view_projection)
{
    if (mesh)
        mesh_draw_range(mesh, texture, model, view_projection, 0, mesh->index_count);
}

void mesh_draw_range(const Mesh *mesh, unsigned int texture, const Mat4 *model,
                     const Mat4 *view_projection, int first_index, int index_count)
{
    if (!mesh)
        return;
    // The clamps keep the slice inside the buffer: first 4 and count 10 in a 12-index mesh draw
    // indices 4..11, which is 8 of them.
    first_index = std::clamp(first_index, 0, mesh->index_count);
    index_count = std::clamp(index_count, 0, mesh->index_count - first_index);
    glBindVertexArray(mesh->vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The uniforms go to whatever program is current, since this function binds none.
    glUniformMatrix4fv(shader_uniform_model, 1, GL_FALSE, model->m);
    glUniformMatrix4fv(shader_uniform_view_projection, 1, GL_FALSE, view_projection->m);
    // An empty slice still binds the array and the texture.
    if (index_count > 0)
        glDrawElements(GL_TRIANGLES, index_count, GL_UNSIGNED_INT,
                       (const void *)(sizeof(uint32_t) * (size_t)first_index));
}

void mesh_destroy(Mesh *mesh)
{
    if (!mesh)
        return;
    // A zeroed mesh skips GL entirely, so destroying a mesh twice does nothing the second time.
    if (mesh->vao == 0 && mesh->vbo == 0 && mesh->ebo == 0)
        return;                              // empty: nothing to ask GL for
    glDeleteVertexArrays(1, &mesh->vao);
    glDeleteBuffers(1, &mesh->vbo);
    glDeleteBuffers(1, &mesh->ebo);
    *mesh = Mesh{};
}
