// RGBA8 textures with nearest filtering; the owner keeps the GL name.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

// Leaves the new texture bound; clamping and nearest filtering make each sample a single texel,
// with no blending between texels or across edges.
unsigned int texture_create(int width, int height, const uint8_t *pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

// Overwrites from the origin, so width and height must fit within the size given at creation.
void texture_update(unsigned int texture, int width, int height, const uint8_t *pixels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// The name 0 is skipped; the caller's own copy of the name is left unchanged.
void texture_destroy(unsigned int texture)
{
    if (texture != 0)
        glDeleteTextures(1, &texture);
}
