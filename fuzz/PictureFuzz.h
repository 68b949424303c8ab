#pragma once
// One picture format's reader: a picture read is saved and read again; the
// second reading has the first one's size and (for lossless formats) its
// pixels.
#include "fuzz/FuzzSupport.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Surface.h"
#include "platform/rtl/Exceptions.h"

inline TBitmap* FuzzPixelsOf(TGraphic& Picture) {
  if (auto* Alpha = dynamic_cast<TAlphaImageGraphic*>(&Picture)) return Alpha->Bitmap();
  return dynamic_cast<TBitmap*>(&Picture);
}

template <class TPicture> int FuzzPicture(const uint8_t* Data, size_t Size, bool Lossless) {
  TMemoryStream Input;
  FuzzFill(Input, Data, Size);
  TPicture First;
  try {
    First.LoadFromStream(&Input);
  } catch (const Exception&) {
    return 0;
  }
  TMemoryStream Saved;
  First.SaveToStream(&Saved);
  Saved.SetPosition(0);
  TPicture Second;
  Second.LoadFromStream(&Saved);
  FuzzCheck(Second.Width() == First.Width() && Second.Height() == First.Height(), "same size");
  if (!Lossless || First.Empty()) return 0;
  TSurface* A = FuzzPixelsOf(First)->Surface();
  TSurface* B = FuzzPixelsOf(Second)->Surface();
  for (Integer Y = 0; Y < First.Height(); ++Y)
    for (Integer X = 0; X < First.Width(); ++X)
      FuzzCheck(A->Pixel(X, Y) == B->Pixel(X, Y), "same pixels");
  return 0;
}
