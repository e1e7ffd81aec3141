// The import pointer of _aligned_malloc, wrapped at link time
// (-Wl,--wrap=__imp__aligned_malloc; _imp___aligned_malloc on i686): a program
// defines the wrapped pointer to count or refuse the pixel library's calls.
// (Assembler names: i686 puts an underscore before every C name.)
#pragma once

#include <cstddef>

#if defined(__x86_64__)
#define GRA_ALIGNED_MALLOC_IMPORT(prefix) prefix "__imp__aligned_malloc"
#else
#define GRA_ALIGNED_MALLOC_IMPORT(prefix) "_" prefix "_imp___aligned_malloc"
#endif

using AlignedMallocFn = void* (*)(size_t, size_t);

// The real import pointer; define `wrapped_aligned_malloc` to take its place.
extern "C" AlignedMallocFn real_aligned_malloc __asm__(GRA_ALIGNED_MALLOC_IMPORT("__real_"));
extern "C" AlignedMallocFn wrapped_aligned_malloc __asm__(GRA_ALIGNED_MALLOC_IMPORT("__wrap_"));
