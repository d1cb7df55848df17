// ITransparent: draws layers one after another and shows them through each other. The first
// layer goes straight onto the drawing canvas; every later layer is drawn on a second canvas and
// merged into the drawing canvas pixel by pixel, where the background of a layer lets the
// picture below show through.
#pragma once

#include <base/WinTypes.h>

#include <functional>

#include "CorekitExport.h"

class CDC;
class IDib;

class ITransparent {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Begins on the caller's canvas: it is cleared to the background and receives the picture;
  /// it is referenced until End. FALSE when the layer canvas can't be made.
  virtual BOOL BeginOnDib(IDib* pTarget, COLORREF crBackground) = 0;
  /// Begins on the object's own canvases of the given size and depth, both filled with the
  /// background; End copies the picture to pDC when one is given. FALSE when they can't be made.
  virtual BOOL Begin(CDC* pDC, int nWidth, int nHeight, COLORREF crBackground, int nBitCount) = 0;
  /// The context to draw the next layer on; the canvas it draws on goes to ppDib when given.
  virtual CDC* NextLayer(IDib** ppDib) = 0;
  /// Ends a layer: a later layer is merged into the drawing canvas. Mode 0 replaces, 1 mixes
  /// halves, 3 adds half the layer, others add half the layer to a quarter of the picture;
  /// 8-bit canvases OR the indices in every mode but 0.
  virtual void EndLayer(int nMode) = 0;
  /// Takes a canvas the caller drew as the next layer and merges it into the drawing canvas as
  /// EndLayer would: pLayer has the drawing canvas's size and depth and the background
  /// wherever nothing was drawn. Layers drawn on canvases of their own can so be drawn side by
  /// side and still be merged in order. pLayer is left all background, ready for the next
  /// layer drawn on it.
  virtual void MergeLayer(IDib* pLayer, int nMode) = 0;
  /// MergeLayer on each of nCount canvases in turn, in one pass over the picture.
  virtual void MergeLayers(IDib* const* ppLayers, int nCount, int nMode) = 0;
  /// How merges and clears of 32-bit canvases may spread over threads: run(nJobs, job) calls
  /// job(0) ... job(nJobs - 1), in any order and on any threads, and returns when all have
  /// returned. Empty (the default) does everything on the calling thread.
  virtual void SetRunner(std::function<void(int, const std::function<void(int)>&)> run) = 0;
  /// Releases the contexts, copies the picture to the target context and lets a target canvas go.
  virtual void End() = 0;
  /// The drawing canvas: the target canvas while one is set, else the main canvas.
  virtual IDib* GetDib() = 0;
  /// IDib::SetLayerPalette on the drawing canvas and the layer canvas.
  virtual void SetLayerPalette(const COLORREF* pColors, int nCount) = 0;
  /// A context on the result canvas (the drawing canvas's size and depth, filled with 0); null on
  /// failure. The canvas goes to ppResult when given.
  virtual CDC* BeginResult(IDib** ppResult) = 0;
  /// Releases the result context and calls pfnCompute with the source (the current layer when
  /// bTakeLayer and a second layer has begun, else the drawing canvas) and the result canvas.
  virtual void EndResult(void (*pfnCompute)(IDib* pSource, IDib* pResult), BOOL bTakeLayer) = 0;
  /// IDib::SetPaletteEntry on the drawing canvas and the layer canvas.
  virtual void SetPaletteEntry(int nIndex, COLORREF cr) = 0;

  virtual ~ITransparent() = default;
};

/// A new blending object with its two canvases made (empty until the first Begin); null when
/// memory runs out.
COREKIT_API ITransparent* CreateITransparent();
