// The two icon groups the icon carrier holds: 128 the program's own, 129 the viewer document's.
// Each is an icon file with five images: 128, 64 and 48 pixels in 32-bit colour, 32 pixels in
// 24-bit colour and 16 pixels in 32-bit colour.
#pragma once

#include <base/WinTypes.h>

#include <vector>

constexpr UINT IDI_EMBLEMCASE = 128;
constexpr UINT IDI_VIEWER_DOCUMENT = 129;

/// The image sizes of each group, in file order, and their colour depths.
constexpr int kIconSizes[] = {128, 64, 48, 32, 16};
constexpr int kIconDepths[] = {32, 32, 32, 24, 32};

/// The pixels of one image of a group, top row first, as 0x00RRGGBB (every pixel opaque).
std::vector<DWORD> IconPixels(UINT nGroup, int nSize);
/// The bytes of a group's icon file.
std::vector<BYTE> IconFile(UINT nGroup);
