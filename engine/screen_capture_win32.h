// The GDI screen capture behind GetMem (declared in screen_state.h).
#pragma once

#include <windows.h>

// Copies rect (screen coordinates), clamped to the "DISPLAY" device, into a new bitmap, which is
// returned and stored in *phBitmap; null for an empty rectangle or a failing graphics call. The
// caller deletes the bitmap. clamped, when given, receives the clamped rectangle.
HBITMAP CaptureScreenRect(const RECT& rect, HBITMAP* phBitmap, RECT* clamped = nullptr);
