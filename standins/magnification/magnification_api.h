// The Magnification API as the screen-share helper links it:
// "magnification.dll" with six stdcall functions and the window class
// "Magnifier".
//
// This build is a stand-in for tests. MagInitialize registers "Magnifier"
// as a global class; a magnifier window, when it paints, calls its image
// callback on its own thread with a 32-bit BGRA image of the source
// rectangle's size (by default stride width x 4, no padding, offset 0).
// Until a source rectangle is set the source is empty and the callback is
// not called.
//
// Test controls, environment variables read at every call:
//   LUMORA_MAG_RECORD       file that receives one line per call, e.g.
//                             MagSetWindowSource hwnd=65590 rect=10,20,110,70 -> 1
//                             MagSetWindowFilterList hwnd=65590 mode=0 count=2 list=131,132 -> 1
//                             MagSetWindowTransform hwnd=65590 matrix=1,0,0;0,1,0;0,0,1 -> 1
//                             paint hwnd=65590 size=100x50 callback=1
//                           (window handles in decimal, "-> result" last)
//   LUMORA_MAG_IMAGE        "pattern" (default): the pixel of screen point
//                           (x, y) is MagStandInPatternPixel(x, y);
//                           "solid:RRGGBB": every pixel that colour, alpha 255
//   LUMORA_MAG_LAYOUT       "OFFSET,PADDING": the image handed to the
//                           callback starts OFFSET bytes into its buffer
//                           (the header's offset) and each row is followed by
//                           PADDING bytes (stride width x 4 + PADDING); the
//                           header's size covers the whole buffer
//   LUMORA_MAG_FAIL_FILTER  N: the next N MagSetWindowFilterList calls fail
//                           (counted from the first call that sees this
//                           value); "all": every call fails. The failing call
//                           answers FALSE with ERROR_INVALID_FUNCTION and
//                           changes nothing.
#pragma once

#include <windows.h>
#include <magnification.h>  // MAGTRANSFORM, MAGIMAGEHEADER, MW_FILTERMODE_*

#include <stdint.h>

#define WC_MAGNIFIERW L"Magnifier"
#define WC_MAGNIFIER WC_MAGNIFIERW

// Magnifier window styles.
#define MS_SHOWMAGNIFIEDCURSOR 0x0001L
#define MS_CLIPAROUNDCURSOR 0x0002L
#define MS_INVERTCOLORS 0x0004L

typedef BOOL(CALLBACK* MagImageScalingCallback)(HWND hwnd, void* srcdata,
                                                MAGIMAGEHEADER srcheader,
                                                void* destdata,
                                                MAGIMAGEHEADER destheader,
                                                RECT unclipped, RECT clipped,
                                                HRGN dirty);

extern "C" {
BOOL WINAPI MagInitialize(void);
BOOL WINAPI MagUninitialize(void);
BOOL WINAPI MagSetWindowSource(HWND hwnd, RECT rect);
BOOL WINAPI MagSetWindowTransform(HWND hwnd, PMAGTRANSFORM transform);
BOOL WINAPI MagSetWindowFilterList(HWND hwnd, DWORD mode, int count, HWND* list);
BOOL WINAPI MagSetImageScalingCallback(HWND hwnd, MagImageScalingCallback callback);
}

// The stand-in's test pattern, as a little-endian BGRA word: blue = x & 0xFF,
// green = y & 0xFF, red = (x >> 8 & 0xF) | (y >> 8 & 0xF) << 4, alpha 0xFF.
inline uint32_t MagStandInPatternPixel(int x, int y) {
  const uint32_t blue = x & 0xFF;
  const uint32_t green = y & 0xFF;
  const uint32_t red = ((x >> 8) & 0xF) | (((y >> 8) & 0xF) << 4);
  return blue | green << 8 | red << 16 | 0xFF000000u;
}
