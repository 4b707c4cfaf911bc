// The image decoder the engine links, built with the fuzzer's instrumentation.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
