// The import pointers of _aligned_malloc and _aligned_free, wrapped at link
// time (-Wl,--wrap=__imp__aligned_malloc; _imp___aligned_malloc on i686; the
// same for _aligned_free): a program defines the wrapped pointers to count,
// refuse or guard the pixel library's blocks.
// (Assembler names: i686 puts an underscore before every C name.)
#pragma once

#include <cstddef>

#if defined(__x86_64__)
#define GRA_CRT_IMPORT(prefix, name) prefix "__imp_" name
#else
#define GRA_CRT_IMPORT(prefix, name) "_" prefix "_imp__" name
#endif

using AlignedMallocFn = void* (*)(size_t, size_t);
using AlignedFreeFn = void (*)(void*);

// The real import pointers; define `wrapped_aligned_malloc` (and, when
// _aligned_free is wrapped too, `wrapped_aligned_free`) to take their place.
extern "C" AlignedMallocFn real_aligned_malloc
    __asm__(GRA_CRT_IMPORT("__real_", "_aligned_malloc"));
extern "C" AlignedMallocFn wrapped_aligned_malloc
    __asm__(GRA_CRT_IMPORT("__wrap_", "_aligned_malloc"));
extern "C" AlignedFreeFn real_aligned_free __asm__(GRA_CRT_IMPORT("__real_", "_aligned_free"));
extern "C" AlignedFreeFn wrapped_aligned_free __asm__(GRA_CRT_IMPORT("__wrap_", "_aligned_free"));
