#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/zbGDIPlusAPI.h"
#include "platform/rtl/Streams.h"

namespace {

// What the scripted library saw, in order.
std::vector<std::string> Calls;
std::uintptr_t StartupToken = 0;
std::uintptr_t HookToken = 0;
Integer LoaderCalls = 0;

template <class F> F BuiltIn(const char* Name) {
  static const std::unique_ptr<TzbGdipLibrary> Library = zbLoadBuiltInGdipLibrary("gdiplus.dll");
  return reinterpret_cast<F>(Library->ProcAddress(Name));
}

// Forwards to our library, hiding some names and replacing others; records
// when it is freed.
class TScriptedLibrary : public TzbGdipLibrary {
public:
  TScriptedLibrary(std::set<String> Hidden, std::map<String, void*> Replaced)
      : FInner(zbLoadBuiltInGdipLibrary("gdiplus.dll")), FHidden(std::move(Hidden)),
        FReplaced(std::move(Replaced)) {}
  ~TScriptedLibrary() override { Calls.push_back("free"); }
  void* ProcAddress(const String& Name) const override {
    if (FHidden.count(Name)) return nullptr;
    if (auto It = FReplaced.find(Name); It != FReplaced.end()) return It->second;
    return FInner->ProcAddress(Name);
  }

private:
  std::unique_ptr<TzbGdipLibrary> FInner;
  std::set<String> FHidden;
  std::map<String, void*> FReplaced;
};

void UseLibrary(std::set<String> Hidden, std::map<String, void*> Replaced = {}) {
  zbSetGdipLibraryLoader([=](const String& Name) -> std::unique_ptr<TzbGdipLibrary> {
    ++LoaderCalls;
    if (Name != "gdiplus.dll") return nullptr;
    return std::make_unique<TScriptedLibrary>(Hidden, Replaced);
  });
}

void UseNoLibrary() {
  zbSetGdipLibraryLoader([](const String&) -> std::unique_ptr<TzbGdipLibrary> {
    ++LoaderCalls;
    return nullptr;
  });
}

GpStatus RecordingHook(std::uintptr_t* Token) {
  *Token = HookToken = 4242;
  Calls.push_back("hook");
  return GpStatus::Ok;
}
void RecordingUnhook(std::uintptr_t Token) {
  Calls.push_back("unhook " + std::to_string(Token));
}
GpStatus FailingHook(std::uintptr_t*) {
  Calls.push_back("hook failed");
  return GpStatus::GenericError;
}

GpStatus RecordingStartup(std::uintptr_t* Token, const GdiplusStartupInput* Input,
                          GdiplusStartupOutput* Output) {
  Calls.push_back("startup v" + std::to_string(Input->GdiplusVersion) + " suppress " +
                  std::to_string(Input->SuppressBackgroundThread) + " codecs " +
                  std::to_string(Input->SuppressExternalCodecs));
  const GpStatus Status = BuiltIn<decltype(GdiplusStartup)>("GdiplusStartup")(Token, Input, Output);
  StartupToken = *Token;
  Output->NotificationHook = RecordingHook;
  Output->NotificationUnhook = RecordingUnhook;
  return Status;
}
GpStatus StartupWithFailingHook(std::uintptr_t* Token, const GdiplusStartupInput* Input,
                                GdiplusStartupOutput* Output) {
  const GpStatus Status = RecordingStartup(Token, Input, Output);
  Output->NotificationHook = FailingHook;
  return Status;
}
GpStatus FailingStartup(std::uintptr_t*, const GdiplusStartupInput*, GdiplusStartupOutput*) {
  Calls.push_back("startup failed");
  return GpStatus::GenericError;
}
void RecordingShutdown(std::uintptr_t Token) {
  Calls.push_back("shutdown " + std::to_string(Token));
  BuiltIn<decltype(GdiplusShutdown)>("GdiplusShutdown")(Token);
}

void* Address(auto Function) {
  return reinterpret_cast<void*>(Function);
}

class GDIPlusBinding : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    zbGDIPlusAvailable(); // leave the built-in library loaded for later suites
  }
  static void Reset() {
    zbUnloadGDIPlus();
    zbSetGdipLibraryLoader(nullptr);
    Calls.clear();
    LoaderCalls = 0;
  }
};

TEST_F(GDIPlusBinding, BuiltInLibraryIsAvailableWithEveryBoundFunction) {
  ASSERT_TRUE(zbGDIPlusAvailable());
  for (const char* Name : zbGdipFunctionNames())
    EXPECT_NE(zbBindGdipFunction(Name), nullptr) << Name;
  EXPECT_EQ(zbGdipFunctionNames().size(), 16u);
  EXPECT_NE(zbLoadBuiltInGdipLibrary("GDIPLUS.DLL"), nullptr);
  EXPECT_EQ(zbLoadBuiltInGdipLibrary("other.dll"), nullptr);
}

TEST_F(GDIPlusBinding, FailuresLeaveTheLibraryUnavailableAndNothingStarted) {
  struct TCase {
    const char* Name;
    std::function<void()> Install;
    std::vector<std::string> ExpectedCalls;
  };
  const std::vector<TCase> Cases = {
      {"library absent", UseNoLibrary, {}},
      {"first function missing", [] { UseLibrary({"GdipAlloc"}); }, {}},
      {"last function missing", [] { UseLibrary({"GdipCloneImage"}); }, {}},
      {"start-up fails",
       [] {
         UseLibrary({}, {{"GdiplusStartup", Address(FailingStartup)}});
       },
       {"startup failed"}},
      {"hook fails",
       [] {
         UseLibrary({}, {{"GdiplusStartup", Address(StartupWithFailingHook)},
                         {"GdiplusShutdown", Address(RecordingShutdown)}});
       },
       {"startup v1 suppress 1 codecs 0", "hook failed", "shutdown *"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Reset();
    Case.Install();
    EXPECT_FALSE(zbGDIPlusAvailable());
    std::vector<std::string> Expected = Case.ExpectedCalls;
    for (std::string& Call : Expected)
      if (Call == "shutdown *") Call = "shutdown " + std::to_string(StartupToken);
    EXPECT_EQ(Calls, Expected);
    // Unavailable: every query loads again; the next library found is used.
    EXPECT_FALSE(zbGDIPlusAvailable());
    EXPECT_EQ(LoaderCalls, 2);
    zbSetGdipLibraryLoader(nullptr);
    EXPECT_TRUE(zbGDIPlusAvailable());
  }
}

TEST_F(GDIPlusBinding, AMissingNameUnbindsItAndEveryLaterOne) {
  UseLibrary({"GdipCreateBitmapFromStream"});
  ASSERT_FALSE(zbGDIPlusAvailable());
  EXPECT_NE(GdipAlloc, nullptr);
  EXPECT_NE(GdipDeleteGraphics, nullptr);
  EXPECT_EQ(GdipCreateBitmapFromStream, nullptr);
  EXPECT_EQ(GdipDisposeImage, nullptr);
  EXPECT_EQ(GdipCloneImage, nullptr);
}

TEST_F(GDIPlusBinding, LoadStartsAndHooksOnceUnloadUnhooksShutsDownAndFrees) {
  UseLibrary({}, {{"GdiplusStartup", Address(RecordingStartup)},
                  {"GdiplusShutdown", Address(RecordingShutdown)}});
  ASSERT_TRUE(zbGDIPlusAvailable());
  ASSERT_TRUE(zbGDIPlusAvailable());
  zbLoadGDIPlus();
  EXPECT_EQ(LoaderCalls, 1);
  zbUnloadGDIPlus();
  const std::vector<std::string> Expected = {"startup v1 suppress 1 codecs 0", "hook",
                                             "unhook " + std::to_string(HookToken),
                                             "shutdown " + std::to_string(StartupToken), "free"};
  EXPECT_EQ(Calls, Expected);
  EXPECT_NE(HookToken, StartupToken);
}

TEST_F(GDIPlusBinding, UnloadingAnUnavailableLibraryOnlyFreesIt) {
  UseLibrary({"GdipFree"}, {{"GdiplusShutdown", Address(RecordingShutdown)}});
  ASSERT_FALSE(zbGDIPlusAvailable());
  zbUnloadGDIPlus();
  EXPECT_EQ(Calls, std::vector<std::string>{"free"});
  zbUnloadGDIPlus();
  EXPECT_EQ(Calls, std::vector<std::string>{"free"});
}

TEST_F(GDIPlusBinding, FindsEncodersByMimeTypeIgnoringCase) {
  CLSID Png;
  ASSERT_EQ(zbFindEncoderClsid("image/png", Png), 0);
  CLSID Upper;
  EXPECT_EQ(zbFindEncoderClsid("IMAGE/PNG", Upper), 0);
  EXPECT_EQ(Upper, Png);
  CLSID Jpeg;
  EXPECT_EQ(zbFindEncoderClsid("image/jpeg", Jpeg), 0);
  EXPECT_NE(Jpeg, Png);
  CLSID Untouched{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  const CLSID Before = Untouched;
  EXPECT_EQ(zbFindEncoderClsid("image/gif", Untouched), 1);
  EXPECT_EQ(Untouched, Before);
  Reset();
  UseNoLibrary();
  EXPECT_EQ(zbFindEncoderClsid("image/png", Untouched), 1);
}

TEST_F(GDIPlusBinding, EnsurePNGEncoderLooksUpOnlyWhileTheFirstEightBytesAreZero) {
  CLSID Png;
  ASSERT_EQ(zbFindEncoderClsid("image/png", Png), 0);
  const CLSID Saved = zbPNGEncoderClsid;
  zbPNGEncoderClsid = CLSID{0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
  zbEnsurePNGEncoder();
  EXPECT_EQ(zbPNGEncoderClsid, Png);
  const CLSID Set{0, 0, 7, {}};
  zbPNGEncoderClsid = Set;
  zbEnsurePNGEncoder();
  EXPECT_EQ(zbPNGEncoderClsid, Set);
  zbPNGEncoderClsid = Saved;
}

TEST_F(GDIPlusBinding, LibraryRefusesBadArgumentsWithAStatus) {
  ASSERT_TRUE(zbGDIPlusAvailable());
  std::vector<std::uint32_t> Pixels(16);
  auto* Scan0 = reinterpret_cast<Byte*>(Pixels.data());
  GpBitmap* Bitmap = nullptr;
  struct TScan0Case {
    Integer Width, Height, Stride;
    GpPixelFormat Format;
  };
  for (const TScan0Case& Case : std::vector<TScan0Case>{{0, 4, 16, PixelFormat32bppPARGB},
                                                        {4, -1, 16, PixelFormat32bppPARGB},
                                                        {4, 4, 12, PixelFormat32bppPARGB},
                                                        {4, 4, 18, PixelFormat32bppPARGB},
                                                        {4, 4, 16, 0x00021808}}) {
    EXPECT_EQ(GdipCreateBitmapFromScan0(Case.Width, Case.Height, Case.Stride, Case.Format, Scan0,
                                        &Bitmap),
              GpStatus::InvalidParameter);
    EXPECT_EQ(Bitmap, nullptr);
  }
  // Bottom-up rows (negative stride) are accepted.
  ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, -16, PixelFormat32bppPARGB, Scan0 + 48, &Bitmap),
            GpStatus::Ok);
  CLSID Unknown{};
  TMemoryStream Out;
  TStreamAdapter Adapter(&Out);
  EXPECT_EQ(GdipSaveImageToStream(Bitmap, &Adapter, &Unknown, nullptr), GpStatus::FileNotFound);
  EXPECT_EQ(Out.Size(), 0);
  UINT Count = 0, Size = 0;
  ASSERT_EQ(GdipGetImageEncodersSize(&Count, &Size), GpStatus::Ok);
  std::vector<std::max_align_t> Buffer(Size);
  EXPECT_EQ(GdipGetImageEncoders(Count, Size - 1, reinterpret_cast<ImageCodecInfo*>(Buffer.data())),
            GpStatus::InvalidParameter);
  EXPECT_EQ(GdipDisposeImage(Bitmap), GpStatus::Ok);
  EXPECT_EQ(GdipDisposeImage(nullptr), GpStatus::InvalidParameter);
  // Nothing is made once the library is shut down.
  zbUnloadGDIPlus();
  EXPECT_EQ(GdipCreateBitmapFromScan0(4, 4, 16, PixelFormat32bppPARGB, Scan0, &Bitmap),
            GpStatus::GdiplusNotInitialized);
}

TEST_F(GDIPlusBinding, StreamDecodingReportsUndecodableData) {
  ASSERT_TRUE(zbGDIPlusAvailable());
  const std::vector<std::pair<String, GpStatus>> Cases = {
      {"", GpStatus::UnknownImageFormat},
      {"GIF89a and then some bytes", GpStatus::UnknownImageFormat},
      {String("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), GpStatus::InvalidParameter},
      {String("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11), GpStatus::InvalidParameter},
  };
  for (const auto& [Data, Expected] : Cases) {
    TStringStream Stream(Data);
    TStreamAdapter Adapter(&Stream);
    GpBitmap* Bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromStream(&Adapter, &Bitmap), Expected) << Data.size();
    EXPECT_EQ(Bitmap, nullptr);
  }
}

// --- Units loader ---------------------------------------------------------------------------

std::vector<std::string> UnitEvents;
void InitA() {
  UnitEvents.push_back("init A");
}
void FinalA() {
  UnitEvents.push_back("final A");
}
void FinalB() {
  UnitEvents.push_back("final B");
}
void FinalC() {
  UnitEvents.push_back("final C");
}

TEST(GDIPlusUnitsLoader, RunsInitialisationAtOnceAndFinalisersInReverse) {
  UnitEvents.clear();
  TzbUnitsLoader Loader;
  Loader.RegisterUnit(InitA, FinalA);
  Loader.RegisterUnit(nullptr, FinalB);
  Loader.RegisterUnit(nullptr, FinalC);
  EXPECT_EQ(UnitEvents, std::vector<std::string>{"init A"});
  Loader.UnregisterUnit(FinalB);
  Loader.UnregisterUnit(FinalB); // no longer listed: not called again
  Loader.RunFinalizers();
  EXPECT_EQ(UnitEvents, (std::vector<std::string>{"init A", "final B", "final C", "final A"}));
  EXPECT_EQ(Loader.FinalizerCount(), 0);
  EXPECT_FALSE(Loader.Initialized());
  Loader.RunFinalizers();
  EXPECT_EQ(UnitEvents.size(), 4u);
}

TEST(GDIPlusUnitsLoader, FinalisersRunOnlyAfterAnInitialisation) {
  UnitEvents.clear();
  {
    TzbUnitsLoader Loader;
    Loader.RegisterUnit(nullptr, FinalA);
    EXPECT_FALSE(Loader.Initialized());
  }
  EXPECT_TRUE(UnitEvents.empty());
  {
    TzbUnitsLoader Loader;
    Loader.RegisterUnit(InitA, FinalA);
  } // destroying the loader runs them
  EXPECT_EQ(UnitEvents, (std::vector<std::string>{"init A", "final A"}));
}

TEST(GDIPlusUnitsLoader, TheUnitFreesTheSharedLoader) {
  TUnitList Units{zbGDIPlusAPIUnit()};
  Units.Initialize();
  TzbUnitsLoader* Loader = zbGetUnitsLoader();
  EXPECT_EQ(Loader, zbGetUnitsLoader());
  EXPECT_TRUE(Loader->Initialized());
  EXPECT_EQ(Loader->FinalizerCount(), 1);
  ASSERT_TRUE(zbGDIPlusAvailable());
  Units.Finalize(); // runs the unload
  zbSetGdipLibraryLoader([](const String&) -> std::unique_ptr<TzbGdipLibrary> {
    ++LoaderCalls;
    return nullptr;
  });
  LoaderCalls = 0;
  EXPECT_FALSE(zbGDIPlusAvailable());
  EXPECT_EQ(LoaderCalls, 1);
  zbSetGdipLibraryLoader(nullptr);
  EXPECT_TRUE(zbGDIPlusAvailable());
}

} // namespace
