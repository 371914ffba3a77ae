// Working directory, window, game and keyboard helpers of the test harness.
#include "support/harness.hpp"

#include "audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/gl.hpp"
#include "game.hpp"

#include <cctype>
#include <dlfcn.h>
#include <link.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string harness_previous_dir;
std::string harness_dir;
bool harness_window_up = false;
bool harness_game_up = false;

// Each test starts from the state a fresh process has.
void harness_reset_engine_state()
{
    scene_current = Scene{};
    for (int &flag : input_key_flags)
        flag = KEY_RELEASED;
    input_last_key = 0;
    input_frame_done();                      // forgets presses and releases still held back
    input_focus = nullptr;
    random_script(nullptr, 0);
}

// GLFW unloads the GL driver at glfwTerminate; the driver's process-wide
// caches then look like leaks to LeakSanitizer. Once a window is up, every
// library loaded so far (the driver among them) is kept resident.
void harness_pin_loaded_libraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *out) {
            if (info->dlpi_name && info->dlpi_name[0])
                ((std::vector<std::string> *)out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string &name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// An X server resets when its last client disconnects, and a connection
// made while it resets is refused: the next glfwInit would then fail at
// random. One connection held for the whole test process keeps the server
// up between the windows that the tests open and close.
void harness_hold_display()
{
    static void *held = nullptr;
    if (held)
        return;
    void *xlib = dlopen("libX11.so.6", RTLD_NOW);
    auto open_display = xlib ? (void *(*)(const char *))dlsym(xlib, "XOpenDisplay") : nullptr;
    if (open_display)
        held = open_display(nullptr);
}

// The key a US keyboard sends for a printable character; shifted symbols have
// no key code of their own and come as GLFW_KEY_UNKNOWN.
int harness_key_for(char c)
{
    unsigned char u = (unsigned char)c;
    if (std::isalpha(u))
        return std::toupper(u);
    if (std::isdigit(u) || std::string(" ',-./;=[\\]`").find(c) != std::string::npos)
        return u;
    return GLFW_KEY_UNKNOWN;
}
}

std::string harness_font_path()
{
    return std::string(TAVELON_DATA_DIR) + "/font.bin";
}

std::string harness_enter_temp_dir(bool with_font)
{
    char pattern[] = "/tmp/tavelon-test-XXXXXX";
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "mkdtemp failed";
        return "";
    }
    harness_dir = pattern;
    harness_previous_dir = fs::current_path().string();
    if (with_font)
        fs::copy_file(harness_font_path(), harness_dir + "/font.bin");
    fs::current_path(harness_dir);
    return harness_dir;
}

void harness_write_file(const std::string &name, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
    if (!out)
        ADD_FAILURE() << "cannot write " << name;
}

std::vector<uint8_t> harness_read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void harness_leave_temp_dir()
{
    if (harness_dir.empty())
        return;
    fs::current_path(harness_previous_dir);
    std::error_code ignored;
    fs::remove_all(harness_dir, ignored);
    harness_dir.clear();
}

bool harness_window_open()
{
    harness_hold_display();
    if (!window_init())
        return false;
    if (!window_load_font()) {
        window_shutdown();
        return false;
    }
    harness_window_up = true;
    harness_pin_loaded_libraries();
    return true;
}

void harness_window_close()
{
    if (harness_window_up)
        window_shutdown();
    harness_window_up = false;
    harness_reset_engine_state();
}

bool harness_game_start()
{
    harness_reset_engine_state();
    harness_hold_display();
    harness_game_up = game_startup() == 1;
    if (harness_game_up)
        harness_pin_loaded_libraries();
    return harness_game_up;
}

void harness_game_stop()
{
    if (harness_game_up)
        game_shutdown();
    harness_game_up = false;
    harness_reset_engine_state();
}

void harness_step(float dt, int frames)
{
    // The real loop swaps after the update; here the swap comes first, so
    // that the frame just drawn stays in the back buffer for the read-back.
    // (Mesa also takes a new window size only at a swap.)
    for (int i = 0; i < frames; i++) {
        window_poll_events();
        window_swap();
        game_step(dt);
    }
}

bool harness_scene_is(const Scene &scene)
{
    return scene_current.enter == scene.enter && scene_current.update == scene.update;
}

void harness_key(int key, int action)
{
    input_key_callback(window_handle, key, 0, action, 0);
}

void harness_char(unsigned int codepoint)
{
    input_char_callback(window_handle, codepoint);
}

void harness_type(const char *text)
{
    for (const char *p = text; *p; p++) {
        int key = harness_key_for(*p);
        harness_key(key, GLFW_PRESS);
        harness_char((unsigned char)*p);
        harness_key(key, GLFW_RELEASE);
    }
}

void harness_tap(int key, float dt)
{
    harness_key(key, GLFW_PRESS);
    harness_step(dt);
    harness_key(key, GLFW_RELEASE);
}

void ScreenTest::SetUp()
{
    harness_enter_temp_dir();
    ASSERT_TRUE(harness_window_open()) << "no window: is the test running under xvfb-run?";
}

void ScreenTest::TearDown()
{
    harness_window_close();
    harness_leave_temp_dir();
}

void GameTest::SetUp()
{
    // Tests never need a sound device; the mixer is pulled by hand if at all.
    audio_test_no_device(2, 48000);
    harness_enter_temp_dir();
}

void GameTest::TearDown()
{
    harness_game_stop();
    harness_leave_temp_dir();
    audio_test_no_device(0, 0);
}

void DemoGameTest::SetUp()
{
    GameTest::SetUp();
    for (const char *name : {"program.dsk", "player.dsk", "audio.bin"}) {
        std::vector<uint8_t> bytes = harness_read_file(std::string(TAVELON_DATA_DIR) + "/" + name);
        ASSERT_FALSE(bytes.empty()) << name << " was not generated";
        harness_write_file(name, bytes);
    }
}

void DemoGameTest::TearDown()
{
    GameTest::TearDown();
    random_script(nullptr, 0);
}
