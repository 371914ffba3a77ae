// The one window, its GL state and the viewport rule; the frame helpers the
// game loop runs.
#include "engine/engine.hpp"
#include "engine/gl.hpp"

#include <cstdio>

GLFWwindow *window_handle = nullptr;

namespace {
const char *const WINDOW_TITLE = "Tavelonmarch 0.6.0";
}

void window_viewport_for(int width, int height, int viewport[4])
{
    int sx = width / WINDOW_SCREEN_WIDTH;
    int sy = height / WINDOW_SCREEN_HEIGHT;
    int s = sx < sy ? sx : sy;
    if (s <= 0)
        s = 1;
    // C++ division truncates toward zero, so a small framebuffer gives negative offsets.
    viewport[0] = (width - WINDOW_SCREEN_WIDTH * s) / 2;
    viewport[1] = (height - WINDOW_SCREEN_HEIGHT * s) / 2;
    viewport[2] = WINDOW_SCREEN_WIDTH * s;
    viewport[3] = WINDOW_SCREEN_HEIGHT * s;
}

void window_framebuffer_size_callback(GLFWwindow *, int width, int height)
{
    int v[4];
    window_viewport_for(width, height, v);
    glViewport(v[0], v[1], v[2], v[3]);
}

int window_init()
{
    if (!glfwInit()) {
        std::fprintf(stderr, "Failed to initialize GLFW\n");
        return 0;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_MAXIMIZED, GLFW_TRUE);
    window_handle = glfwCreateWindow(WINDOW_SCREEN_WIDTH, WINDOW_SCREEN_HEIGHT, WINDOW_TITLE,
                                     nullptr, nullptr);
    if (!window_handle) {
        std::fprintf(stderr, "Failed to create window\n");
        glfwTerminate();
        return 0;
    }
    glfwMakeContextCurrent(window_handle);
    glfwSetFramebufferSizeCallback(window_handle, window_framebuffer_size_callback);
    glfwSwapInterval(1);
    glfwSetCharCallback(window_handle, input_char_callback);
    glfwSetKeyCallback(window_handle, input_key_callback);

    // The meshes need vertex-array objects, which a bare 2.1 context may lack:
    // treat that like a failed load rather than crash on the first draw.
    if (!gladLoadGL(glfwGetProcAddress) || !glGenVertexArrays || !glBindVertexArray) {
        std::fprintf(stderr, "Failed to load OpenGL functions\n");
        glfwDestroyWindow(window_handle);
        window_handle = nullptr;
        glfwTerminate();
        return 0;
    }

    int w = 0, h = 0;
    glfwGetFramebufferSize(window_handle, &w, &h);
    window_framebuffer_size_callback(window_handle, w, h);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    shader_program = shader_program_create();
    glUseProgram(shader_program);

    camera_init(&window_camera, (float)WINDOW_SCREEN_WIDTH, (float)WINDOW_SCREEN_HEIGHT, 0.1f,
                100.0f);
    camera_set_position(&window_camera, 0.0f, 0.0f, 10.0f);
    return 1;
}

void window_shutdown()
{
    glDeleteTextures(1, &text_font_texture);
    text_font_texture = 0;
    glDeleteProgram(shader_program);
    shader_program = 0;
    shader_uniform_model = -1;
    shader_uniform_view_projection = -1;
    glfwDestroyWindow(window_handle);
    window_handle = nullptr;
    glfwTerminate();
}

int window_should_close()
{
    return glfwWindowShouldClose(window_handle) ? 1 : 0;
}

void window_poll_events()
{
    glfwPollEvents();
}

double window_time()
{
    return glfwGetTime();
}

float window_frame_dt(double now, double *last)
{
    // Subtract in double: a float clock is too coarse for frame times after
    // the game has run for a day (its step at 86,400 s is about 8 ms).
    float dt = (float)(now - *last);
    *last = now;
    return dt;
}

void window_clear()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void window_swap()
{
    glfwSwapBuffers(window_handle);
}
