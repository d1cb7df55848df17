// The image-library calls through which a canvas is stored as JPEG data inside another file: a
// measuring call, a writing call at the file's position and a reading call that consumes
// exactly the stored bytes.
#pragma once

#include <base/WinTypes.h>

class CFile;
class IDib;

/// Encodes the canvas at a quality of 1 to 100. With a null file only the encoded size goes to
/// pSize; with a file the data is written at its current position (and its size to pSize when
/// given). Non-zero on success; an empty canvas or a depth the encoder doesn't take gives 0.
int Jpeg_SaveToFile(CFile* pFile, IDib* pDib, int nQuality, int* pSize);

/// Decodes nSize bytes from the file's current position into the canvas, which becomes a
/// 32-bit canvas, and leaves the file right behind those bytes. Non-zero on success. Data that
/// the file doesn't hold, damaged data and images too large for their data give 0 before any
/// pixel memory is allocated.
int Jpeg_ReadFromFile(CFile* pFile, int nSize, IDib* pDib);
