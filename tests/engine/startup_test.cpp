// Start-up and shut-down of the whole game: in-process through the harness,
// and the failures through the built binary, which must exit with status 1.
#include "diskdata/diskdata.hpp"
#include "engine/engine.hpp"
#include "engine/gl.hpp"
#include "support/harness.hpp"

#include <cstdio>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <sys/wait.h>

namespace {
struct GameRun {
    int status;                              // exit status, -1 if killed
    std::string err;                         // standard error
};

GameRun run_game(const std::string &dir, bool with_display = true)
{
    // The timeout only guards against a start-up that wrongly succeeds and
    // loops. Leak checks are off in the child: the GL driver unloads with
    // GLFW and leaves its caches behind, which is not what is tested here.
    std::string cmd = "cd '" + dir + "' && env " +
                      (with_display ? "" : "-u DISPLAY -u WAYLAND_DISPLAY ") +
                      "ASAN_OPTIONS=detect_leaks=0 timeout 60 '" TAVELON_GAME_BINARY
                      "' 2>&1 >/dev/null";
    GameRun r = {-1, ""};
    FILE *p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.err.append(buf, n);
    int st = pclose(p);
    if (WIFEXITED(st))
        r.status = WEXITSTATUS(st);
    return r;
}

// The X window's name, through GLFW's native access and Xlib loaded at run time.
std::string x11_window_title()
{
    auto get_display = (void *(*)())dlsym(RTLD_DEFAULT, "glfwGetX11Display");
    auto get_window = (unsigned long (*)(GLFWwindow *))dlsym(RTLD_DEFAULT, "glfwGetX11Window");
    void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    std::string title = "(no X11)";
    if (get_display && get_window && xlib) {
        auto fetch = (int (*)(void *, unsigned long, char **))dlsym(xlib, "XFetchName");
        auto xfree = (int (*)(void *))dlsym(xlib, "XFree");
        char *name = nullptr;
        if (fetch && xfree && fetch(get_display(), get_window(window_handle), &name) && name) {
            title = name;
            xfree(name);
        }
    }
    if (xlib)
        dlclose(xlib);
    return title;
}
}

TEST_F(GameTest, StartsIntoTheLoadingSceneAndShutsDownCleanly)
{
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(harness_game_start());
    std::time_t after = std::time(nullptr);

    int w = 0, h = 0;
    glfwGetWindowSize(window_handle, &w, &h);
    EXPECT_EQ(w, 280);
    EXPECT_EQ(h, 192);
    EXPECT_EQ(x11_window_title(), "Tavelonmarch 0.6.0");
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ((unsigned int)program, shader_program);
    EXPECT_NE(shader_uniform_model, -1);
    EXPECT_NE(shader_uniform_view_projection, -1);
    EXPECT_NE(text_font_texture, 0u);
    EXPECT_FLOAT_EQ(camera_get_x(&window_camera), 0);
    EXPECT_FLOAT_EQ(window_camera.view.m[14], -10);
    EXPECT_EQ(scene_current.enter, loading_scene.enter);
    EXPECT_EQ(scene_current.update, loading_scene.update);
    EXPECT_EQ(scene_current.exit, loading_scene.exit);

    // Seeded with the calendar time during start-up.
    int first = random_next();
    bool seeded = false;
    for (std::time_t t = before; t <= after && !seeded; t++) {
        random_seed((uint32_t)t);
        seeded = random_next() == first;
    }
    EXPECT_TRUE(seeded);

    harness_step(1.0f / 60.0f, 3);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.rgba.size(), 280u * 192u * 4u);

    harness_game_stop();
    EXPECT_EQ(window_handle, nullptr);
    EXPECT_EQ(text_font_texture, 0u);
    EXPECT_EQ(shader_program, 0u);
    EXPECT_EQ(scene_current.exit, nullptr);
}

TEST_F(GameTest, StartsAgainAfterAShutDown)
{
    ASSERT_TRUE(harness_game_start());
    harness_game_stop();
    ASSERT_TRUE(harness_game_start());
    harness_step();
}

TEST(StartupFailure, PrintsTheMessageAndExitsWithOne)
{
    struct Case {
        const char *name;
        int font_bytes;                      // -1: no font.bin, -2: a directory named font.bin
        bool display;
        const char *message;
    };
    const Case cases[] = {
        {"no font.bin", -1, true, "Failed to open 'font.bin' file\n"},
        {"font.bin one byte short", 65535, true, "Failed to read font data from 'font.bin'\n"},
        {"empty font.bin", 0, true, "Failed to read font data from 'font.bin'\n"},
        {"font.bin is a directory", -2, true, "Failed to read font data from 'font.bin'\n"},
        {"no display", 65536, false, "Failed to initialize GLFW\n"},
    };
    std::vector<uint8_t> font = harness_read_file(harness_font_path());
    ASSERT_EQ(font.size(), 65536u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = harness_enter_temp_dir(false);
        if (c.font_bytes >= 0)
            harness_write_file("font.bin",
                               std::vector<uint8_t>(font.begin(), font.begin() + c.font_bytes));
        else if (c.font_bytes == -2)
            std::filesystem::create_directory("font.bin");
        GameRun r = run_game(dir, c.display);
        EXPECT_EQ(r.status, 1);
        // Only the message of our own (the GL driver may add lines of its own).
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        harness_leave_temp_dir();
    }
}
