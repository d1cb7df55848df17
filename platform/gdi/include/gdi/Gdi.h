// Everything of platform_gdi in one include: the drawing handles and functions, the MFC-style
// drawing classes, and the image files (JPEG, PNG, BMP) of DIB sections.
#pragma once

#include <gdi/GdiTypes.h>
#include <gdi/GdiApi.h>
#include <gdi/GdiObject.h>
#include <gdi/Pen.h>
#include <gdi/Brush.h>
#include <gdi/Font.h>
#include <gdi/Bitmap.h>
#include <gdi/Rgn.h>
#include <gdi/Palette.h>
#include <gdi/Printing.h>
#include <gdi/DC.h>
#include <gdi/ImageFiles.h>
