// The picture editor and picture values: the stored header, the graphic
// class by name, stretching and centring pixels, the scroll bars, the menu
// per layout, the clipboard keys and JPEG pasting, the load and save
// dialogs, values that round-trip byte for byte, pictures made by another
// program read to its pixels, and an unreadable value never written back.

#include "editors/gwImage.h"

#include "core/gwCanvas.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "platform/classes/Resources.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ComboBoxes.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Metafiles.h"
#include "platform/rtl/Streams.h"
#include "tests/editors/gwEditorsTestFixture.h"
#include "tests/support/rtl/SourceTree.h"

namespace fs = std::filesystem;

namespace {

// A bitmap of one colour with a different top-left pixel.
TBitmap* SolidBitmap(Integer W, Integer H, TColor Color) {
  auto* Bitmap = new TBitmap(W, H);
  Bitmap->SetPixelFormat(pf24bit);
  Bitmap->Canvas()->Brush()->SetColor(Color);
  Bitmap->Canvas()->FillRect({0, 0, W, H});
  return Bitmap;
}

String BytesOf(TGraphic& Graphic) {
  TMemoryStream Stream;
  Graphic.SaveToStream(&Stream);
  return String(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

String BitmapValue(Integer W, Integer H, TColor Color) {
  std::unique_ptr<TBitmap> Bitmap(SolidBitmap(W, H, Color));
  return BytesOf(*Bitmap);
}

String Framed(const String& Bytes, std::uint32_t Length) {
  String Value{'\1', '\0', '\0', '\1'};
  for (Integer I = 0; I < 4; ++I)
    Value += char(Length >> (8 * I) & 0xFF);
  return Value + Bytes;
}

String FileBytes(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(In), {});
}

// The extent of the pixels of a colour in a window's client area.
TRect ColorBounds(TWinControl* C, TColor Color) {
  TRect R{1 << 30, 1 << 30, -1, -1};
  for (Integer Y = 0; Y < C->Height(); ++Y)
    for (Integer X = 0; X < C->Width(); ++X)
      if (Headless::ClientPixel(C->Handle(), X, Y) == COLORREF(ColorToRGB(Color))) {
        R.Left = std::min(R.Left, X);
        R.Top = std::min(R.Top, Y);
        R.Right = std::max(R.Right, X + 1);
        R.Bottom = std::max(R.Bottom, Y + 1);
      }
  return R.Right < 0 ? TRect{} : R;
}

} // namespace

class gwImageTest : public EditorsControlTest {
protected:
  void SetUp() override {
    EditorsControlTest::SetUp();
    Clipboard()->Clear();
    ClearPopupCalls();
    Folder = fs::temp_directory_path() / ("gwImageTest-" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override {
    fs::remove_all(Folder);
    EditorsControlTest::TearDown();
  }
  TgwImage* NewImage(TRect R = {10, 10, 150, 110}) {
    auto* Image = NewEdit<TgwImage>(R);
    Process();
    return Image;
  }
  static std::vector<String> ShownItems(TPopupMenu* Menu) {
    std::vector<String> Shown;
    for (Integer I = 0; I < Menu->Items()->Count(); ++I)
      if (Menu->Items()->Items(I)->Visible()) Shown.push_back(Menu->Items()->Items(I)->Caption());
    return Shown;
  }
  fs::path Folder;
};

TEST_F(gwImageTest, AHeaderIsSkippedOnlyWhenItCountsTheRest) {
  const String Bmp = BitmapValue(5, 3, clRed);
  const struct {
    String Value;
    Integer Width;
  } Cases[] = {
      {Bmp, 5},
      {Framed(Bmp, std::uint32_t(Bmp.size())), 5},
      // Any other count: the bytes are read from the first, and no bitmap
      // starts so.
      {Framed(Bmp, std::uint32_t(Bmp.size() + 1)), 0},
      {Framed(Bmp, std::uint32_t(Bmp.size() - 1)), 0},
      {Framed("", 0), 0},
      {"", 0},
      {"not a picture at all", 0},
  };
  for (const auto& C : Cases) {
    TPicture Picture;
    Picture.Bitmap()->SetSize(9, 9);
    gwLoadPictureFromValue(&Picture, TGraphicClass(TBitmap::StaticClass()), C.Value);
    EXPECT_EQ(Picture.Width(), C.Width) << C.Value.size();
    if (C.Width == 0) {
      EXPECT_EQ(Picture.Graphic(), nullptr);
    }
  }
  // Not a string, and no class: a bitmap reads it.
  TPicture Picture;
  gwLoadPictureFromValue(&Picture, nullptr, Bmp);
  EXPECT_TRUE(dynamic_cast<TBitmap*>(Picture.Graphic()));
  gwLoadPictureFromValue(&Picture, nullptr, Variant(42));
  EXPECT_EQ(Picture.Graphic(), nullptr);
  EXPECT_EQ(gwPictureToValue(&Picture), "");
}

TEST_F(gwImageTest, TheGraphicClassIsChosenByName) {
  std::vector<String> Names;
  for (const TGraphicClass& Class : gwGraphicClasses())
    Names.push_back(Class->ClassName());
  ASSERT_GE(Names.size(), 4u);
  EXPECT_EQ(Names[0], "TBitmap");
  EXPECT_EQ(Names[1], "TIcon");
  EXPECT_EQ(Names[2], "TMetafile");
  EXPECT_EQ(Names.back(), "TJPEGImage");
  gwAddGraphicClass(TGraphicClass(TBitmap::StaticClass()));
  EXPECT_EQ(gwGraphicClasses().size(), Names.size());

  TgwImageProperties P(nullptr);
  EXPECT_EQ(P.GraphicClassName(), "TBitmap");
  EXPECT_FALSE(P.IsGraphicClassNameStored());
  P.SetGraphicClassName("tjpegimage");
  EXPECT_EQ(P.GraphicClass().Class(), TJPEGImage::StaticClass());
  EXPECT_TRUE(P.IsGraphicClassNameStored());
  P.SetGraphicClassName("TNoSuchPicture");
  EXPECT_EQ(P.GraphicClassName(), "TJPEGImage");
  P.SetGraphicClassName("tbitmap");
  EXPECT_EQ(P.GraphicClass().Class(), TBitmap::StaticClass());
  P.SetGraphicClassName("");
  EXPECT_FALSE(P.GraphicClass());
  EXPECT_TRUE(P.IsGraphicClassNameStored());
  // Without a class the editor pastes a bitmap and asks the event.
  Integer Asked = 0;
  THandler<void(TObject*, Integer, bool, TGraphicClass&)> Ask{
      [&](TObject*, Integer, bool Pasting, TGraphicClass& Class) {
        ++Asked;
        if (!Pasting) Class = TGraphicClass(TIcon::StaticClass());
      }};
  EXPECT_EQ(P.GetGraphicClass(nullptr, 0, true).Class(), TBitmap::StaticClass());
  P.SetOnGetGraphicClass(Ask.Event<TgwImageGraphicClassEvent>());
  EXPECT_EQ(P.GetGraphicClass(nullptr, 0, false).Class(), TIcon::StaticClass());
  EXPECT_EQ(Asked, 1);
}

TEST_F(gwImageTest, StretchAndCenterPlaceThePixels) {
  // Sized so that the client area is 100 x 100.
  auto* Image = NewImage({10, 10, 114, 114});
  // Empty, the editor shows no bars.
  EXPECT_FALSE(Image->HasVisibleHorzBar());
  EXPECT_FALSE(Image->HasVisibleVertBar());
  const TRect Frame = Image->EditViewInfo()->ClientRect;
  Image->SetBounds(10, 10, 100 + Image->Width() - Frame.Width(),
                   100 + Image->Height() - Frame.Height());
  std::unique_ptr<TBitmap> Wide(SolidBitmap(200, 100, clRed));
  Image->Picture()->SetGraphic(Wide.get());
  Process();
  const TRect Client = Image->EditViewInfo()->ClientRect;
  ASSERT_EQ(Client.Width(), 100);
  ASSERT_EQ(Client.Height(), 100);
  const struct {
    bool Stretch, Center;
    TRect Red;
    bool Bars;
  } Cases[] = {
      {true, false, Bounds(Client.Left, Client.Top, 100, 50), false},
      {true, true, Bounds(Client.Left, Client.Top + 25, 100, 50), false},
      {false, true, Bounds(Client.Left, Client.Top + 0, 100, 100), false},
      {false, false, Bounds(Client.Left, Client.Top, 100, 100), true},
  };
  for (const auto& C : Cases) {
    Image->Properties()->SetStretch(C.Stretch);
    Image->Properties()->SetCenter(C.Center);
    Image->Properties()->SetShowFocusRect(false);
    Process();
    const std::string What = std::string(C.Stretch ? "stretch " : "") + (C.Center ? "center" : "");
    EXPECT_EQ(Image->HasVisibleHorzBar(), C.Bars) << What;
    if (C.Bars) continue;
    EXPECT_FALSE(Image->HasVisibleVertBar()) << What;
    EXPECT_EQ(ColorBounds(Image, clRed), C.Red) << What;
  }
  // A picture larger both ways shows both bars, and scrolling moves it.
  std::unique_ptr<TBitmap> Big(SolidBitmap(300, 300, clBlue));
  Big->Canvas()->Brush()->SetColor(clLime);
  Big->Canvas()->FillRect({0, 0, 10, 10});
  Image->Picture()->SetGraphic(Big.get());
  Process();
  ASSERT_TRUE(Image->HasVisibleHorzBar());
  ASSERT_TRUE(Image->HasVisibleVertBar());
  EXPECT_GT(ColorBounds(Image, clLime).Width(), 0);
  Integer Position = 0;
  Image->ScrollContent(sbHorizontal, scLineDown, Position);
  Process();
  EXPECT_EQ(Position, 8);
  EXPECT_EQ(ColorBounds(Image, clLime).Width(), 2);
  Position = 1000;
  Image->ScrollContent(sbVertical, scPosition, Position);
  EXPECT_EQ(Position, 300 - Image->EditViewInfo()->ClientRect.Height());
}

TEST_F(gwImageTest, TheMenuShowsTheLayoutsItemsAndRunsThem) {
  auto* Image = NewImage();
  Image->SetFocus();
  Process();
  const TPoint Centre = At(Image, 20, 20);
  auto OpenMenu = [&](const TPopupChoice& Choice) {
    ScriptPopupChoice(Choice);
    Headless::Click(Centre.X, Centre.Y, 1);
    Process();
    return PopupCalls().empty() ? nullptr : PopupCalls().back().Menu;
  };
  TPopupMenu* Menu = OpenMenu({});
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Menu->Images(), gwMenuImages());
  EXPECT_EQ(ShownItems(Menu), (std::vector<String>{"Cu&t", "&Copy", "&Paste", "&Delete", "-",
                                                   "&Load...", "Save &As..."}));
  // Nothing to cut, copy or save yet; nothing on the clipboard to paste.
  for (Integer I : {0, 1, 2, 3, 6})
    EXPECT_FALSE(Menu->Items()->Items(I)->Enabled()) << I;
  EXPECT_TRUE(Menu->Items()->Items(5)->Enabled());

  std::unique_ptr<TBitmap> Red(SolidBitmap(6, 4, clRed));
  Clipboard()->Assign(Red.get());
  OpenMenu({TPopupChoice::ByCaption, "Paste"});
  EXPECT_EQ(Image->Picture()->Width(), 6);
  EXPECT_TRUE(Image->IsModified());
  Clipboard()->Clear();
  OpenMenu({TPopupChoice::ByCaption, "Cut"});
  EXPECT_EQ(Image->Picture()->Graphic(), nullptr);
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));

  // Only the custom item: it and the separator before it.
  Integer Custom = 0;
  THandler<void(TObject*)> OnCustom{[&](TObject* Sender) {
    EXPECT_EQ(Sender, Image);
    ++Custom;
  }};
  Image->Properties()->SetOnCustomClick(OnCustom.Event<TNotifyEvent>());
  Image->Properties()->PopupMenuLayout()->SetMenuItems({pmiCustom});
  Image->Properties()->PopupMenuLayout()->SetCustomMenuItemCaption("Scan");
  Menu = OpenMenu({TPopupChoice::ByCaption, "Scan"});
  EXPECT_EQ(ShownItems(Menu), (std::vector<String>{"-", "Scan"}));
  EXPECT_EQ(Custom, 1);
  // From the keyboard the menu opens at (10, 10) of the editor.
  ScriptPopupChoice({});
  PressWith(VK_SHIFT, VK_F10);
  EXPECT_EQ(PopupCalls().back().Point, Image->ClientToScreen({10, 10}));
  // No items: the editor's own handling, no picture menu.
  Image->Properties()->PopupMenuLayout()->SetMenuItems({});
  const std::size_t Calls = PopupCalls().size();
  Headless::Click(Centre.X, Centre.Y, 1);
  Process();
  EXPECT_EQ(PopupCalls().size(), Calls);
}

TEST_F(gwImageTest, ClipboardKeysCopyPasteAndCut) {
  auto* Image = NewImage();
  Image->SetFocus();
  Process();
  const struct {
    WORD Modifier, Key;
    bool Copies, Empties;
  } Cases[] = {
      {VK_CONTROL, 'C', true, false},
      {VK_CONTROL, VK_INSERT, true, false},
      {VK_CONTROL, 'X', true, true},
      {VK_SHIFT, VK_DELETE, true, true},
  };
  for (const auto& C : Cases) {
    Clipboard()->Clear();
    Image->SetEditValue(BitmapValue(7, 5, clRed));
    Process();
    PressWith(C.Modifier, C.Key);
    EXPECT_EQ(Clipboard()->HasFormat(CF_BITMAP), C.Copies) << C.Key;
    EXPECT_EQ(Image->Picture()->Graphic() == nullptr, C.Empties) << C.Key;
  }
  for (WORD Modifier : {VK_CONTROL, VK_SHIFT}) {
    Image->SetEditValue(Null());
    PressWith(Modifier, Modifier == VK_CONTROL ? WORD('V') : WORD(VK_INSERT));
    EXPECT_EQ(Image->Picture()->Width(), 7) << Modifier;
  }
}

// Ctrl with a letter runs on its key down: a back end may send no
// character after it. Where the character follows (headless), the command
// still runs once, and a character alone runs it too.
TEST_F(gwImageTest, CtrlLetterKeysRunOnceWithOrWithoutTheirCharacter) {
  auto* Image = NewImage();
  Image->SetFocus();
  Process();
  Integer Changes = 0;
  THandler<void(TObject*)> OnChanged{[&](TObject*) { ++Changes; }};
  Image->Properties()->SetOnEditValueChanged(OnChanged.Event<TNotifyEvent>());
  enum TSend { KeyAndCharacter, KeyDownOnly, CharacterOnly };
  const auto Send = [&](TSend How, WORD Key) {
    switch (How) {
    case KeyAndCharacter:
      return PressWith(VK_CONTROL, Key);
    case KeyDownOnly:
      // Straight to the window: no character is made from it.
      return Headless::WithKey(VK_CONTROL, [&] {
        SendMessage(Image->Handle(), WM_KEYDOWN, Key, 1);
        Headless::KeyUp(Key);
      });
    case CharacterOnly:
      SendMessage(Image->Handle(), WM_CHAR, Key - 'A' + 1, 1);
      return Process();
    }
  };
  for (TSend How : {KeyAndCharacter, KeyDownOnly, CharacterOnly}) {
    SCOPED_TRACE(Integer(How));
    Clipboard()->Clear();
    Image->SetEditValue(BitmapValue(7, 5, clRed));
    Process();
    Send(How, 'C');
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_EQ(Image->Picture()->Width(), 7);
    Changes = 0;
    Send(How, 'X');
    EXPECT_EQ(Image->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Changes, 1);
    ASSERT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    // A paste run twice would change the picture twice.
    Changes = 0;
    Send(How, 'V');
    EXPECT_EQ(Image->Picture()->Width(), 7);
    EXPECT_EQ(Changes, 1);
  }
}

// A JPEG goes to the board as its own bytes: cut from a JPEG editor it
// pastes back byte for byte, and a bitmap editor takes it as a bitmap.
TEST_F(gwImageTest, AJpegOnTheBoardPastesIntoJpegAndBitmapEditors) {
  TJPEGImage Source;
  std::unique_ptr<TBitmap> Pixels(SolidBitmap(12, 8, TColor(0x4080C0)));
  Source.Assign(Pixels.get());
  const String Jpeg = BytesOf(Source);
  auto* Image = NewImage();
  Image->Properties()->SetGraphicClassName("TJPEGImage");
  Image->SetFocus();
  Image->SetEditValue(Jpeg);
  Process();
  PressWith(VK_CONTROL, 'X');
  ASSERT_EQ(Image->Picture()->Graphic(), nullptr);
  PressWith(VK_CONTROL, 'V');
  EXPECT_EQ(VarToStr(Image->EditValue()), Jpeg);

  Image->Properties()->SetGraphicClassName("TBitmap");
  Image->SetEditValue(Null());
  PressWith(VK_CONTROL, 'V');
  ASSERT_TRUE(Is<TBitmap>(Image->Picture()->Graphic()));
  EXPECT_EQ(Image->Picture()->Width(), 12);
}

TEST_F(gwImageTest, ABitmapPastedAsJpegStoresJpegBytes) {
  auto* Image = NewImage();
  Image->Properties()->SetGraphicClassName("TJPEGImage");
  Image->SetFocus();
  Process();
  std::unique_ptr<TBitmap> Source(SolidBitmap(40, 30, TColor(0x3080C0)));
  Source->Canvas()->Brush()->SetColor(clWhite);
  Source->Canvas()->FillRect({10, 10, 30, 20});
  Clipboard()->Assign(Source.get());
  PressWith(VK_CONTROL, 'V');
  const String Value = VarToStr(Image->EditValue());
  ASSERT_GE(Value.size(), 3u);
  EXPECT_EQ(Byte(Value[0]), 0xFF);
  EXPECT_EQ(Byte(Value[1]), 0xD8);
  TJPEGImage Decoded;
  TMemoryStream Stream;
  Stream.WriteBuffer(Value.data(), Integer(Value.size()));
  Stream.SetPosition(0);
  Decoded.LoadFromStream(&Stream);
  ASSERT_EQ(Decoded.Width(), 40);
  ASSERT_EQ(Decoded.Height(), 30);
  double Error = 0;
  for (Integer Y = 0; Y < 30; ++Y)
    for (Integer X = 0; X < 40; ++X) {
      const TColor A = ColorToRGB(Source->Canvas()->Pixels(X, Y));
      const TColor B = ColorToRGB(Decoded.Bitmap()->Canvas()->Pixels(X, Y));
      for (Integer Shift : {0, 8, 16})
        Error += std::abs(Integer(A >> Shift & 0xFF) - Integer(B >> Shift & 0xFF));
    }
  EXPECT_LT(Error / (40 * 30 * 3), 4.0);
}

TEST_F(gwImageTest, UnchangedValuesRoundTripByteForByte) {
  // Encoded by us, then read back as a stored value would be.
  std::unique_ptr<TBitmap> Source(SolidBitmap(16, 8, TColor(0x4070A0)));
  TJPEGImage Jpeg;
  Jpeg.Assign(Source.get());
  Jpeg.SetCompressionQuality(35);
  TPngImage Png;
  Png.Assign(Source.get());
  TMetafile Metafile;
  const String Emf = FileBytes(SourceTreePath("fuzz/corpus/picture_value/frame.emf"));
  {
    TMemoryStream Stream;
    Stream.WriteBuffer(Emf.data(), Integer(Emf.size()));
    Stream.SetPosition(0);
    Metafile.LoadFromStream(&Stream);
  }
  EXPECT_EQ(Metafile.Width(), 96);
  EXPECT_EQ(Metafile.Height(), 48);
  const struct {
    const char* ClassName;
    String Value;
  } Cases[] = {{"TJPEGImage", BytesOf(Jpeg)}, {"TMetafile", Emf}};
  for (const auto& C : Cases) {
    auto* Image = NewImage();
    Image->Properties()->SetGraphicClassName(C.ClassName);
    Image->SetEditValue(C.Value);
    EXPECT_EQ(VarToStr(Image->EditValue()), C.Value) << C.ClassName;
    // A copy of the picture keeps the bytes too.
    TPicture Copy;
    Copy.Assign(Image->Picture());
    EXPECT_EQ(gwPictureToValue(&Copy), C.Value) << C.ClassName;
    delete Image;
  }
  // PNG: the platform's own class keeps its bytes until the pixels change.
  const String PngBytes = BytesOf(Png);
  TPicture Picture;
  gwLoadPictureFromValue(&Picture, TGraphicClass(TPngImage::StaticClass()), PngBytes);
  EXPECT_EQ(gwPictureToValue(&Picture), PngBytes);
  static_cast<TPngImage*>(Picture.Graphic())->Bitmap()->Canvas()->SetPixels(0, 0, clRed);
  EXPECT_NE(gwPictureToValue(&Picture), PngBytes);
}

TEST_F(gwImageTest, LoadAndSaveGoThroughThePictureDialogs) {
  auto* Image = NewImage();
  Image->SetFocus();
  Process();
  const String Bmp = BitmapValue(9, 4, clGreen);
  std::ofstream(Folder / "green.bmp", std::ios::binary) << Bmp;
  std::ofstream(Folder / "broken.bmp", std::ios::binary) << "BM but nothing else";
  std::vector<TgwCloseUpReason> Ends;
  THandler<void(TObject*, TgwCloseUpReason)> OnEnd{
      [&](TObject*, TgwCloseUpReason Reason) { Ends.push_back(Reason); }};
  Image->Properties()->SetOnLoadEnded(OnEnd.Event<TgwImageLoadEndedEvent>());
  auto Answer = [&](const String& Name) {
    Headless::WhenIdle([Name] {
      auto* Form = dynamic_cast<TForm*>(Screen->ActiveForm());
      ASSERT_NE(Form, nullptr);
      if (Name.empty()) return Headless::PressKey(VK_ESCAPE);
      Headless::TypeText(Name);
      Headless::PressKey(VK_RETURN);
    });
  };
  Answer((Folder / "green.bmp").string());
  Image->RunCommand(TgwCustomImage::icLoad);
  EXPECT_EQ(Image->Picture()->Width(), 9);
  EXPECT_TRUE(Image->IsModified());
  // A cancel, or a file no reader takes, leaves the picture.
  Answer("");
  Image->RunCommand(TgwCustomImage::icLoad);
  Answer((Folder / "broken.bmp").string());
  EXPECT_THROW(Image->RunCommand(TgwCustomImage::icLoad), EInvalidGraphic);
  EXPECT_EQ(Image->Picture()->Width(), 9);
  EXPECT_EQ(Ends, (std::vector<TgwCloseUpReason>{gwcuAccept, gwcuCancel}));
  // Saved with the bitmap's extension.
  Answer((Folder / "copy").string());
  Image->RunCommand(TgwCustomImage::icSave);
  EXPECT_EQ(FileBytes(Folder / "copy.bmp"), VarToStr(Image->EditValue()));
}

// An editor whose pictures are bitmaps (the default class) offers every
// format the picture reads and takes a PNG as the bitmap drawn from it, so
// that its value reads back; an editor of another class offers its own.
TEST_F(gwImageTest, TheLoadDialogOffersWhatTheEditorCanTake) {
  auto* Image = NewImage();
  Image->SetFocus();
  Process();
  std::unique_ptr<TBitmap> Source(SolidBitmap(7, 5, TColor(0x2040C0)));
  TPngImage Png;
  Png.Assign(Source.get());
  std::ofstream(Folder / "blue.png", std::ios::binary) << BytesOf(Png);
  std::vector<String> Offered;
  auto Answer = [&](const String& Name) {
    Headless::WhenIdle([&Offered, Name] {
      auto* Form = dynamic_cast<TForm*>(Screen->ActiveForm());
      ASSERT_NE(Form, nullptr);
      Offered.clear();
      for (Integer I = 0; I < Form->ComponentCount(); ++I)
        if (auto* Types = dynamic_cast<TComboBox*>(Form->Components(I)))
          Offered.push_back(Types->Items()->Text());
      if (Name.empty()) return Headless::PressKey(VK_ESCAPE);
      Headless::TypeText(Name);
      Headless::PressKey(VK_RETURN);
    });
  };
  Answer((Folder / "blue.png").string());
  Image->RunCommand(TgwCustomImage::icLoad);
  ASSERT_EQ(Offered.size(), 2u); // the folder's path, then the types
  for (const char* Mask : {"*.bmp", "*.png", "*.jpg", "*.ico"})
    EXPECT_NE(Offered[1].find(Mask), String::npos) << Mask;
  EXPECT_EQ(Image->Picture()->Width(), 7);
  ASSERT_TRUE(Is<TBitmap>(Image->Picture()->Graphic()));
  const Variant Value = Image->EditValue();
  TPicture Back;
  gwLoadPictureFromValue(&Back, TGraphicClass(TBitmap::StaticClass()), Value);
  EXPECT_EQ(Back.Width(), 7);
  EXPECT_EQ(ColorToRGB(Back.Bitmap()->Canvas()->Pixels(3, 2)), TColor(0x2040C0));

  Image->Properties()->SetGraphicClassName("TIcon");
  Answer("");
  Image->RunCommand(TgwCustomImage::icLoad);
  ASSERT_EQ(Offered.size(), 2u);
  EXPECT_NE(Offered[1].find("*.ico"), String::npos);
  EXPECT_EQ(Offered[1].find("*.png"), String::npos);
  delete Image;
}

TEST_F(gwImageTest, AnUnreadableValueShowsEmptyAndIsNeverWrittenBack) {
  TTestInplaceHost* Host = NewHost();
  auto* Column =
      static_cast<TgwImageProperties*>(Host->AddColumn(TgwImageProperties::StaticClass()));
  Column->SetImmediatePost(true);
  const String Garbage = "\x01\x02garbage";
  Host->SetValue(0, 0, Garbage);
  auto* Editor = dynamic_cast<TgwImage*>(Host->Edit(0, 0));
  ASSERT_NE(Editor, nullptr);
  Process();
  EXPECT_EQ(Editor->Picture()->Graphic(), nullptr);
  EXPECT_EQ(Host->Posts, 0);
  // Not modified: the host has nothing to write back.
  EXPECT_FALSE(Editor->IsModified());
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), Garbage);
  // A change the user makes is posted at once.
  std::unique_ptr<TBitmap> Red(SolidBitmap(3, 3, clRed));
  Clipboard()->Assign(Red.get());
  PressWith(VK_CONTROL, 'V');
  EXPECT_EQ(Host->Posts, 1);
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), BytesOf(*Red));
  ASSERT_TRUE(Host->HideEditor());

  // Stand-alone, a value only shown is not marked modified.
  auto* Image = NewImage();
  Image->Properties()->SetImmediatePost(true);
  Image->SetEditValue(Garbage);
  EXPECT_FALSE(Image->IsModified());
  EXPECT_TRUE(VarIsNull(Image->EditValue()));
}

TEST_F(gwImageTest, ACellsContentSizeFollowsItsValue) {
  TgwImageProperties P(nullptr);
  TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  TBitmap Target(10, 10);
  TgwCanvas Canvas(Target.Canvas());
  auto Size = [&](const Variant& Value, Integer Width = -1) {
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    TgwEditSizeProperties Wanted;
    Wanted.Width = Width;
    TSize Result{};
    Data->GetContentExtra(&Canvas, Value, Wanted, Result);
    return std::pair{Result.cx, Result.cy};
  };
  const String Picture = BitmapValue(20, 10, clRed);
  EXPECT_EQ(Size(Null()).second, 15);
  EXPECT_EQ(Size(Picture), std::pair(20, 10));
  // Stretched, the picture is scaled to the width asked for.
  P.SetStretch(true);
  EXPECT_EQ(Size(Picture, 50), std::pair(50, 25));
  // A caption without a value: its text's extent.
  P.SetCaption("No photo");
  EXPECT_GT(Size(Null()).first, 20);
}

// A picture of stripes and a diagonal, so any error in where a shrunk
// pixel comes from shows.
String PatternValue(TGraphic&& Format, Integer W, Integer H) {
  TBitmap Bitmap(W, H);
  Bitmap.SetPixelFormat(pf24bit);
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X)
      Bitmap.Canvas()->SetPixels(X, Y, X == Y ? clBlack : TColor(0x102030 * (X / 3 % 5) + 7 * Y));
  Format.Assign(&Bitmap);
  return BytesOf(Format);
}

// Cells keep each picture shrunk to the sizes they show it at; what they
// paint must be what a fresh drawing of a freshly read picture paints.
TEST_F(gwImageTest, CellsPaintTheirKeptShrunkPictureAsAFreshOne) {
  TgwImageProperties P(nullptr);
  P.SetStretch(true);
  TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.LookAndFeel()->SetNativeStyle(false);
  const struct {
    const char* Name;
    const char* Class;
    String Value;
    TRect Cell;
  } Cases[] = {
      {"bitmap shrunk", "TBitmap", PatternValue(TBitmap(), 200, 100), {3, 5, 63, 45}},
      {"jpeg shrunk", "TJPEGImage", PatternValue(TJPEGImage(), 160, 120), {0, 0, 50, 90}},
      {"jpeg, a second size", "TJPEGImage", PatternValue(TJPEGImage(), 160, 120), {7, 2, 88, 63}},
      {"jpeg, the first size again",
       "TJPEGImage",
       PatternValue(TJPEGImage(), 160, 120),
       {0, 0, 50, 90}},
      {"bitmap grown", "TBitmap", PatternValue(TBitmap(), 30, 20), {1, 1, 91, 61}},
  };
  auto Paint = [&](TBitmap& Target, const TRect& Cell, const Variant& Value, TPicture* Fresh) {
    TgwCanvas Canvas(Target.Canvas());
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    std::unique_ptr<TgwCustomEditViewInfo> Info(P.ViewInfoType().Create());
    gwPlaceViewInfoAt(Data.get(), &Canvas, Cell, {-1, -1}, gwmbNone, {}, Info.get(), false);
    Data->AfterLayOut(&Canvas, Value, Info.get());
    // The view info drops the cell's picture for the one given.
    if (Fresh) static_cast<TgwImageViewInfo*>(Info.get())->ShowPicture(Fresh);
    Info->PaintOn(&Canvas);
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    P.SetGraphicClassName(Case.Class);
    ASSERT_EQ(P.GraphicClassName(), Case.Class);
    TPicture Fresh;
    gwLoadPictureFromValue(&Fresh, gwFindGraphicClass(Case.Class), Case.Value);
    ASSERT_GT(Fresh.Width(), 0);
    TBitmap Kept(100, 100), Drawn(100, 100);
    Kept.SetPixelFormat(pf32bit);
    Drawn.SetPixelFormat(pf32bit);
    // Twice: the second paint takes the kept copy the first one made.
    Paint(Kept, Case.Cell, Case.Value, nullptr);
    Paint(Kept, Case.Cell, Case.Value, nullptr);
    Paint(Drawn, Case.Cell, Case.Value, &Fresh);
    Integer Differ = 0, Picture = 0;
    for (Integer Y = 0; Y < 100; ++Y)
      for (Integer X = 0; X < 100; ++X) {
        const TColor K = Kept.Canvas()->Pixels(X, Y);
        Differ += K != Drawn.Canvas()->Pixels(X, Y);
        const TRect& C = Case.Cell;
        Picture += K != TColor(ColorToRGB(clWindow)) && X >= C.Left && X < C.Right && Y >= C.Top &&
                   Y < C.Bottom;
      }
    EXPECT_EQ(Differ, 0);
    EXPECT_GT(Picture, Case.Cell.Width() * Case.Cell.Height() / 4);
  }
}

TEST_F(gwImageTest, IsRegisteredWithoutAFilterHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwImageProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "Image|Represents an image editor");
  EXPECT_EQ(gwFilterEditsControllerInstance()->HelperForPropertiesClass(
                TgwImageProperties::StaticClass()),
            nullptr);
  ASSERT_NE(gwMenuImages(), nullptr);
  EXPECT_EQ(gwMenuImages()->Count(), 6);
  EXPECT_THROW(delete gwLoadMenuImage("GWMENUIMAGE_NONE"), EResNotFound);
}
