// Private to the engine: the generated GL loader and GLFW, in the order they
// must be included.
#pragma once

#include <glad/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
