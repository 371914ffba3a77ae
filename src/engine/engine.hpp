// Engine core: the window and frame loop, scenes, keyboard input, drawing
// primitives, bitmap-font text and the random generator. Everything that
// touches GLFW or GL lives behind this header.
//
// The screen is the 280 by 192 Apple II screen, origin top left, y down; the
// depth z orders layers (larger z is in front, visible from 9.9 down to -90).
// Everything is a textured quad drawn with the one shader through
// `window_camera`. Scenes create their meshes and texts in enter, draw them in
// update and destroy them in exit; a destroyed (zeroed) mesh or text draws
// nothing, so a scene that switches away mid-update may go on drawing.
#pragma once

#include <cstdint>

struct GLFWwindow;

// --- Scenes -----------------------------------------------------------------
// A screen of the game: enter when it becomes current, update once per frame
// (advances and draws), exit when it is left. Any pointer may be null.
struct Scene {
    void (*enter)();
    void (*update)(float dt);
    void (*exit)();
};

extern Scene scene_current;                  // copy of the installed record
void scene_switch(const Scene *next);        // old exit, install, detach field, new enter

// --- Window and frame -------------------------------------------------------
constexpr int WINDOW_SCREEN_WIDTH = 280;
constexpr int WINDOW_SCREEN_HEIGHT = 192;

extern GLFWwindow *window_handle;            // the one window, null when closed
int window_init();                           // window, context, GL state; 1, or 0 (reported)
void window_shutdown();                      // font texture, shader, window, GLFW
void window_framebuffer_size_callback(GLFWwindow *window, int width, int height); // viewport
void window_viewport_for(int width, int height, int viewport[4]); // x, y, w, h of the scaled screen
int window_should_close();                   // 1 once the user asked to close the window
void window_poll_events();                   // runs the key, character and size callbacks
double window_time();                        // seconds since the window system started
float window_frame_dt(double now, double *last); // now - *last in double, then float; *last = now
void window_clear();                         // clears colour and depth for a new frame
void window_swap();                          // shows the frame

// --- Keyboard input ----------------------------------------------------------
// One flag per command key, the last key pressed, and at most one text-entry
// field that receives characters. The callbacks never clear `changed` or
// `submitted`; the owner of a field does. A key pressed and released within
// one event poll stays down for the update that follows: the frame loop calls
// `input_frame_done` after every scene update to let such releases through.
enum KeyState { KEY_RELEASED = 0, KEY_PRESSED = 1, KEY_HANDLED = 2 };

enum KeySlot {
    KEY_SLOT_UP, KEY_SLOT_DOWN, KEY_SLOT_LEFT, KEY_SLOT_RIGHT, KEY_SLOT_SPACE,
    KEY_SLOT_Z, KEY_SLOT_Q, KEY_SLOT_I, KEY_SLOT_G, KEY_SLOT_O, KEY_SLOT_D,
    KEY_SLOT_R, KEY_SLOT_W, KEY_SLOT_A, KEY_SLOT_S, KEY_SLOT_C, KEY_SLOT_B,
    KEY_SLOT_X, KEY_SLOT_F, KEY_SLOT_E, KEY_SLOT_T, KEY_SLOT_U, KEY_SLOT_K,
    KEY_SLOT_V, KEY_SLOT_H,
    KEY_SLOT_COUNT
};

// Key codes the game reads besides the printable ones (which are upper-case ASCII).
constexpr int KEY_CODE_ENTER = 257;
constexpr int KEY_CODE_BACKSPACE = 259;
constexpr int KEY_CODE_RIGHT = 262;
constexpr int KEY_CODE_LEFT = 263;
constexpr int KEY_CODE_DOWN = 264;
constexpr int KEY_CODE_UP = 265;

constexpr int TEXT_INPUT_BYTES = 41;         // 40 characters and a terminating zero

struct TextInput {
    bool active;                             // takes input only while set
    char text[TEXT_INPUT_BYTES];
    int length;
    int capacity;                            // holds capacity - 1 characters; above 41 counts as 41
    bool changed;                            // set by every edit and submission
    bool submitted;                          // set by Enter (or any key in any-key mode)
    bool digits_only;
    bool any_key_submits;
    int key;                                 // key of the last submission or deletion
};

extern int input_key_flags[KEY_SLOT_COUNT];  // one KeyState per KeySlot
extern int input_last_key;                   // last key pressed, 0 once it is released
extern TextInput *input_focus;               // the field that takes characters, or null
extern const int input_key_codes[KEY_SLOT_COUNT]; // key code of each slot
int input_key_slot(int key);                 // slot of a key code, -1 if it has none
void input_key_callback(GLFWwindow *window, int key, int scancode, int action, int mods);
void input_char_callback(GLFWwindow *window, unsigned int codepoint);
int input_no_key_down();                     // 1 when no key with code 32..127 is held
void input_frame_done();                     // after each update: held-back releases apply

// --- Matrices and camera -----------------------------------------------------
struct Mat4 {
    float m[16];                             // column-major: element 4c + r; translation 12..14
};

void mat4_set(Mat4 *m, float m0, float m1, float m2, float m3, float m4, float m5, float m6,
              float m7, float m8, float m9, float m10, float m11, float m12, float m13,
              float m14, float m15);          // all 16 elements in element order
void mat4_identity(Mat4 *m);
void mat4_set_translation(Mat4 *m, float x, float y, float z); // elements 12..14 only
void mat4_set_rotation_z(Mat4 *m, float angle); // elements 0, 1, 4, 5 only; + is clockwise
void mat4_multiply(Mat4 *a, const Mat4 *b);  // a = a * b
void mat4_ortho(Mat4 *m, float w, float h, float near_z, float far_z); // (0,0) top left, y down

struct Camera {
    Mat4 view_projection;                    // projection * view, valid while !dirty
    Mat4 projection;
    Mat4 view;                               // translation by the negated position
    bool dirty;
    float width, height;
};

extern Camera window_camera;                 // 280 by 192, near 0.1, far 100, at (0, 0, 10)
void camera_init(Camera *c, float w, float h, float near_z, float far_z);
void camera_set_position(Camera *c, float x, float y, float z);
float camera_get_x(const Camera *c);
float camera_get_y(const Camera *c);
const Mat4 *camera_get_view_projection(Camera *c); // recomputed only after a change

// --- Shader -----------------------------------------------------------------
// One program: attributes aVertex (0) and aTexCoord (1), uniforms uModel,
// uViewProjection and uTexture (unit 0). Texels with alpha 0 are discarded.
extern unsigned int shader_program;
extern int shader_uniform_model;             // -1 until the program is built
extern int shader_uniform_view_projection;
unsigned int shader_compile(unsigned int type, const char *source); // exits 1 on failure
unsigned int shader_program_create();        // builds and links; exits 1 on failure

// --- Meshes -----------------------------------------------------------------
// Vertices are 5 floats (x, y, z, u, v); indices 32-bit; triangles only.
struct Mesh {
    unsigned int vao, vbo, ebo;
    int index_count;
};

constexpr int MESH_VERTEX_FLOATS = 5;

void mesh_create(Mesh *mesh, const float *vertices, int vertex_count,
                 const uint32_t *indices, int index_count); // nothing on a null argument
void mesh_create_rect(Mesh *mesh, float w, float h, float u_left, float v_top,
                      float u_right, float v_bottom); // quad from (0, 0) to (w, h)
void mesh_create_rect_pivot(Mesh *mesh, float px, float py, float w, float h, float u_left,
                            float v_top, float u_right, float v_bottom); // origin at (px, py)
void mesh_add_quad(float *vertices, int first_vertex, uint32_t *indices, int first_index,
                   float x, float y, float w, float h, float u_left, float v_top,
                   float u_right, float v_bottom); // one quad into caller's arrays
void mesh_draw(const Mesh *mesh, unsigned int texture, const Mat4 *model,
               const Mat4 *view_projection); // leaves its vertex array bound
void mesh_draw_range(const Mesh *mesh, unsigned int texture, const Mat4 *model,
                     const Mat4 *view_projection, int first_index, int index_count); // a slice, held inside the mesh
void mesh_destroy(Mesh *mesh);               // frees and zeroes; null and zeroed are fine

// --- Textures ---------------------------------------------------------------
// RGBA8, rows top first, nearest filtering, clamped. The owner keeps the name.
unsigned int texture_create(int width, int height, const uint8_t *pixels);
void texture_update(unsigned int texture, int width, int height, const uint8_t *pixels);
void texture_destroy(unsigned int texture);  // 0 is ignored

// --- Bitmap-font text ---------------------------------------------------------
// font.bin: 128 by 128 RGBA; code c (32..127) in the 7 by 8 cell at column
// (c - 32) % 18, row (c - 32) / 18; the inverse set 64 pixel rows lower.
// Mark-up takes no glyph: "^1" inverse on, "^0" off, "^F" blink marker,
// "^T" normal video (typing marker). A caret before anything else is a glyph.
// Bytes outside 32..127 show as '?'.
constexpr int FONT_FILE_BYTES = 65536;
constexpr int GLYPH_WIDTH = 7;
constexpr int GLYPH_HEIGHT = 8;

struct TextObject {
    Mesh mesh;
    float *vertices;                         // 4 vertices of 5 floats per glyph
    uint32_t *indices;                       // 6 per glyph
    int glyph_count;                         // fixed at creation
    int vertex_bytes;                        // 80 * glyph_count
    bool inverse_at_end;                     // video state after the last character built
};

extern unsigned int text_font_texture;
int window_load_font();                      // "font.bin" into the font texture; 1, or 0 (reported)
int text_is_code(const char *p);             // 1 when p points at one of the four codes
int text_visible_length(const char *s);      // characters that are not mark-up
float text_emit_glyph(float *vertices, uint32_t *indices, int i, unsigned char c, float pen,
                      bool inverse);          // writes glyph quad i; returns the next pen
bool text_build(const char *s, float *vertices, uint32_t *indices, int n); // final video state
void text_create(TextObject *t, const char *s); // glyph count = visible length of s
void text_set(TextObject *t, const char *s); // rebuilds; cut or padded with spaces
void text_draw_at(const TextObject *t, float x, float y, float z); // top-left at (x, y)
void text_draw(const TextObject *t, float x, float y); // at z = 0
void text_destroy(TextObject *t);            // frees everything and zeroes the record

// --- Random numbers -----------------------------------------------------------
int random_next();                           // 0..32767, like rand()
void random_seed(uint32_t seed);             // like srand(); same seed, same sequence
float random_float();                        // random_next() / 32768, in [0, 1)
void random_script(const int *values, int count); // tests: return these values first
int random_script_left();                    // tests: scripted values not yet taken

// --- Utilities --------------------------------------------------------------
int util_sign(int v);                        // 1, -1 or 0
int util_file_exists(const char *path);      // 1 for a regular file that opens for reading

// Saturating arithmetic: long play can push coins, experience, hit points and
// counts past 32 bits, and tables read from disk can hold any float, so such
// sums and conversions stop at the int32 limits instead of overflowing.
int32_t util_saturate(int64_t value);        // value held at the int32 limits
int32_t util_saturating_add(int32_t value, int64_t change); // value + change, held at the int32 limits
int32_t util_saturating_int(double value);   // truncated toward zero, held at the int32 limits; NaN gives 0
