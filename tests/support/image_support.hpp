// Reading decoded images back in tests: one letter per pixel, so an expected
// row reads like the picture it describes.
#pragma once

#include "diskdata/diskdata.hpp"

#include <string>

// '.' opaque black, '_' transparent black, W V G B O the hi-res colours,
// 'R' the red marker, '?' anything else.
char image_letter(const ImageRecord &image, int x, int y);
std::string image_row(const ImageRecord &image, int y, int x, int count);
bool image_has_letter(const ImageRecord &image, char letter);
