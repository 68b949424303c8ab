// The picture library's own side: its exports by name and the byte-stream
// adapter it reads and writes through. Its functions are tested through the
// core's binding (tests/core).

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/PictureLibrary.h"
#include "platform/rtl/Streams.h"

TEST(PictureLibrary, ExportsEveryFunctionByNameAndNothingElse) {
  for (const char* Name :
       {"GdipAlloc", "GdipFree", "GdiplusStartup", "GdiplusShutdown", "GdipCreateFromHDC",
        "GdipDeleteGraphics", "GdipCreateBitmapFromStream", "GdipCreateHBITMAPFromBitmap",
        "GdipGetImageDimension", "GdipDisposeImage", "GdipGetImageEncodersSize",
        "GdipGetImageEncoders", "GdipSaveImageToStream", "GdipCreateBitmapFromScan0",
        "GdipDrawImageRectRect", "GdipCloneImage"})
    EXPECT_NE(PictureLibraryExport(Name), nullptr) << Name;
  EXPECT_EQ(PictureLibraryExport("GdipCreateFromHWND"), nullptr);
  EXPECT_EQ(PictureLibraryExport("gdipalloc"), nullptr); // exports match exactly
}

TEST(PictureLibraryStreamAdapter, ReadsWritesAndSeeksTheStream) {
  auto* Owned = new TMemoryStream;
  TStreamAdapter Adapter(Owned, soOwned);
  ULONG Done = 0;
  EXPECT_EQ(Adapter.Write("abcdef", 6, &Done), S_OK);
  EXPECT_EQ(Done, 6u);
  UInt64 Position = 99;
  EXPECT_EQ(Adapter.Seek(-4, STREAM_SEEK_END, &Position), S_OK);
  EXPECT_EQ(Position, 2u);
  char Buffer[8] = {};
  EXPECT_EQ(Adapter.Read(Buffer, 8, &Done), S_FALSE);
  EXPECT_EQ(Done, 4u);
  EXPECT_EQ(std::string(Buffer, 4), "cdef");
  EXPECT_EQ(Adapter.Seek(0, 7, &Position), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(Adapter.Stream(), Owned);
}
