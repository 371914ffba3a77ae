// The one shader program: textured quads, texels of alpha 0 discarded.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

#include <cstdio>
#include <cstdlib>

// Set by window_init from shader_program_create and made current there; window_shutdown deletes it
// and puts 0 back.
unsigned int shader_program = 0;
// Both locations stay -1 until the program links, and again after shutdown; GL ignores a glUniform
// call at location -1.
int shader_uniform_model = -1;
int shader_uniform_view_projection = -1;

namespace {
// GLSL 1.20 matches the 2.1 context that window_init requests; the model matrix applies before the
// view-projection.
const char *const VERTEX_SOURCE = R"(#version 120
attribute vec3 aVertex;
attribute vec2 aTexCoord;
uniform mat4 uModel;
uniform mat4 uViewProjection;
varying vec2 vTexCoord;
void main()
{
    gl_Position = uViewProjection * uModel * vec4(aVertex, 1.0);
    vTexCoord = aTexCoord;
}
)";

// A texel of alpha exactly 0 writes neither colour nor depth, so with depth testing on, the empty
// parts of a glyph hide nothing behind them.
const char *const FRAGMENT_SOURCE = R"(#version 120
uniform sampler2D uTexture;
varying vec2 vTexCoord;
void main()
{
    vec4 texel = texture2D(uTexture, vTexCoord);
    if (texel.a == 0.0)
        discard;
    gl_FragColor = texel;
}
)";
}

// A compile error prints the info log and ends the process, so callers never receive a failed
// shader.
unsigned int shader_compile(unsigned int type, const char *source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "Shader compilation failed:\n%s\n", log);
        std::exit(1);
    }
    return shader;
}

unsigned int shader_program_create()
{
    GLuint vertex = shader_compile(GL_VERTEX_SHADER, VERTEX_SOURCE);
    GLuint fragment = shader_compile(GL_FRAGMENT_SHADER, FRAGMENT_SOURCE);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect only at link, so they must come before glLinkProgram.
    glBindAttribLocation(program, 0, "aVertex");
    glBindAttribLocation(program, 1, "aTexCoord");
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        std::fprintf(stderr, "Program linking failed:\n%s\n", log);
        std::exit(1);
    }
    // A shader attached to a program is only flagged for deletion here and is freed with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    shader_uniform_model = glGetUniformLocation(program, "uModel");
    shader_uniform_view_projection = glGetUniformLocation(program, "uViewProjection");
    return program;
}
