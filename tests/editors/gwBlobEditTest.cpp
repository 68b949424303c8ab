// The blob editor: display texts and icons per paint style and kind, the
// kind taken from the data once it is active, the popup memo and picture
// with OK and Cancel, which closes save, read-only popups, typing into a
// closed editor, the picture popup's menu and size, a kind that changes to
// binary, and editors freed with their popup open.

#include "editors/gwBlobEdit.h"

#include "core/gwCanvas.h"

#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/gwButtons.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/windows/SystemInfo.h"
#include "tests/editors/gwEditorsTestFixture.h"

namespace {

// Data whose kind and activity the test chooses.
class TKindProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TKindProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  TgwEditValueKind DefaultValueKind() override { return TgwEditValueKind(Kind); }
  bool IsDataActive() override { return Active; }
  Integer Kind = 3;
  bool Active = false;
};

String BlankBitmapValue(Integer W, Integer H) {
  TBitmap Bitmap(W, H);
  Bitmap.SetPixelFormat(pf24bit);
  TMemoryStream Stream;
  Bitmap.SaveToStream(&Stream);
  return String(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

} // namespace

GW_DEFINE_CLASS(TKindProvider) {}

class gwBlobEditTest : public EditorsControlTest {
protected:
  TgwBlobEdit* NewBlob(TgwBlobEditKind AKind, const Variant& AValue) {
    auto* Edit = NewEdit<TgwBlobEdit>({10, 10, 170, 31});
    Edit->Properties()->SetBlobEditKind(AKind);
    Edit->SetEditValue(AValue);
    Process();
    Edit->SetFocus();
    Process();
    return Edit;
  }
  // Opens the popup by F4 and types into its memo.
  void OpenAndType(TgwBlobEdit* Edit, const String& AText) {
    Press(VK_F4);
    ASSERT_TRUE(Edit->PopupOpen());
    ASSERT_NE(Edit->PopupMemo(), nullptr);
    PressWith(VK_CONTROL, VK_END);
    Type(AText);
  }
  // The icon index or the text a value shows.
  static std::pair<Integer, String> Shown(TgwBlobEditProperties& P, const Variant& AValue) {
    TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    TgwBlobEditViewInfo Info;
    Data->AfterLayOut(nullptr, AValue, &Info);
    return {Info.IconIndex, Info.Text};
  }
};

TEST_F(gwBlobEditTest, DisplayTextsAndIconsByStyleAndKind) {
  const Variant Null = ::Null();
  const struct {
    TgwBlobPaintStyle Style;
    TgwBlobEditKind Kind;
    Variant Value;
    Integer Icon;
    String Text;
  } Cases[] = {
      {bpsDefault, bekMemo, String("x"), -1, "(MEMO)"},
      {bpsDefault, bekMemo, String(""), -1, "(MEMO)"},
      {bpsDefault, bekMemo, Null, -1, "(memo)"},
      {bpsDefault, bekPict, String("x"), -1, "(PICTURE)"},
      {bpsDefault, bekPict, Null, -1, "(picture)"},
      {bpsDefault, bekOle, String("x"), -1, ""},
      {bpsDefault, bekBlob, String("x"), -1, ""},
      {bpsText, bekMemo, String("first\r\nsecond"), -1, "first"},
      {bpsText, bekPict, String("x"), -1, ""},
      {bpsIcon, bekMemo, String(""), 2, ""},
      {bpsIcon, bekMemo, Null, 2, ""},
      {bpsIcon, bekMemo, String("text"), 3, ""},
      {bpsIcon, bekPict, Null, 4, ""},
      {bpsIcon, bekPict, String("x"), 5, ""},
      {bpsIcon, bekOle, String("x"), 7, ""},
      {bpsIcon, bekBlob, Null, 0, ""},
      {bpsIcon, bekBlob, String("x"), 1, ""},
  };
  for (const auto& C : Cases) {
    TgwBlobEditProperties P(nullptr);
    P.SetBlobEditKind(C.Kind);
    P.SetBlobPaintStyle(C.Style);
    const auto Got = Shown(P, C.Value);
    const std::string What =
        std::to_string(C.Style) + "/" + std::to_string(C.Kind) + " " + VarToStr(C.Value);
    EXPECT_EQ(Got.first, C.Icon) << What;
    EXPECT_EQ(Got.second, C.Text) << What;
  }
  // The grid's text: by kind, whatever the style; nothing for Null.
  TgwBlobEditProperties P(nullptr);
  P.SetBlobPaintStyle(bpsText);
  P.SetBlobEditKind(bekMemo);
  EXPECT_EQ(WideToString(P.ValueToDisplayText(String("first\nsecond"))), "first");
  EXPECT_EQ(gwBlobDisplayText(String("first\nsecond"), &P, true), "first\nsecond");
  P.SetBlobEditKind(bekOle);
  EXPECT_EQ(WideToString(P.ValueToDisplayText(String("x"))), "OLE");
  P.SetBlobEditKind(bekBlob);
  EXPECT_EQ(WideToString(P.ValueToDisplayText(String("x"))), "BLOB");
  EXPECT_EQ(WideToString(P.ValueToDisplayText(::Null())), "");
  P.SetBlobEditKind(bekPict);
  EXPECT_EQ(WideToString(P.ValueToDisplayText(String("x"))), "(PICTURE)");
  ASSERT_NE(gwBlobImages(), nullptr);
  EXPECT_EQ(gwBlobImages()->Count(), 8);
  EXPECT_EQ(gwBlobImages()->Width(), 18);
}

TEST_F(gwBlobEditTest, AnAutomaticKindWaitsForActiveData) {
  const struct {
    Integer Kind;
    TgwBlobEditKind Resolved;
    TgwEditButtonKind Button;
  } Cases[] = {{3, bekMemo, bkDown},
               {2, bekPict, bkDown},
               {1, bekBlob, bkEllipsis},
               {0, bekBlob, bkEllipsis},
               {4, bekOle, bkEllipsis}};
  for (const auto& C : Cases) {
    TKindProvider Provider(nullptr);
    Provider.Kind = C.Kind;
    TgwBlobEditProperties P(nullptr);
    gwAttachValuesProvider(&P, &Provider);
    Shown(P, String("x"));
    EXPECT_EQ(P.BlobEditKind(), bekAuto) << C.Kind;
    EXPECT_EQ(Shown(P, String("x")).first, -1);
    Provider.Active = true;
    Integer Changes = 0;
    THandler<void(TObject*)> Changed{[&](TObject*) { ++Changes; }};
    P.SetOnPropertiesChanged(Changed.Event<TNotifyEvent>());
    Shown(P, String("x"));
    EXPECT_EQ(P.BlobEditKind(), C.Resolved) << C.Kind;
    EXPECT_EQ(P.Buttons()->ButtonAt(0)->Kind(), C.Button) << C.Kind;
    EXPECT_EQ(Changes, 0) << C.Kind;
    // Resolved once: later data changes nothing.
    Provider.Kind = 4;
    Shown(P, String("x"));
    EXPECT_EQ(P.BlobEditKind(), C.Resolved) << C.Kind;
    P.DropValuesProvider();
  }
  // Without data the kind is binary.
  TgwBlobEditProperties P(nullptr);
  P.ResolveKind();
  EXPECT_EQ(P.BlobEditKind(), bekBlob);
}

TEST_F(gwBlobEditTest, WhichClosesSaveTheMemo) {
  const struct {
    const char* Name;
    bool AlwaysSave;
    std::function<void(TgwBlobEdit*)> Close;
    bool Saves;
  } Cases[] = {
      {"Esc", true, [this](TgwBlobEdit*) { Press(VK_ESCAPE); }, false},
      {"F4", true, [this](TgwBlobEdit*) { Press(VK_F4); }, true},
      {"F4", false, [this](TgwBlobEdit*) { Press(VK_F4); }, false},
      {"Alt+Down", true, [this](TgwBlobEdit*) { PressWith(VK_MENU, VK_DOWN); }, true},
      {"Alt+Down", false, [this](TgwBlobEdit*) { PressWith(VK_MENU, VK_DOWN); }, false},
      {"Ctrl+Enter", false, [this](TgwBlobEdit*) { PressWith(VK_CONTROL, VK_RETURN); }, true},
      {"outside", true, [this](TgwBlobEdit*) { Click(Form, 450, 250); }, true},
      {"outside", false, [this](TgwBlobEdit*) { Click(Form, 450, 250); }, false},
      {"OK", false,
       [this](TgwBlobEdit* E) {
         TgwButton* Ok = E->OkButton();
         Click(Ok, Ok->Width() / 2, Ok->Height() / 2);
       },
       true},
      {"Cancel", true,
       [this](TgwBlobEdit* E) {
         TgwButton* Cancel = E->CancelButton();
         Click(Cancel, Cancel->Width() / 2, Cancel->Height() / 2);
       },
       false},
  };
  for (const auto& C : Cases) {
    const std::string What = std::string(C.Name) + (C.AlwaysSave ? " always" : "");
    auto* Edit = NewBlob(bekMemo, String("one"));
    Edit->Properties()->SetAlwaysSaveData(C.AlwaysSave);
    OpenAndType(Edit, " two");
    C.Close(Edit);
    Process();
    EXPECT_FALSE(Edit->PopupOpen()) << What;
    EXPECT_EQ(VarToStr(Edit->EditValue()), C.Saves ? "one two" : "one") << What;
    EXPECT_EQ(Edit->IsModified(), C.Saves) << What;
    delete Edit;
    Process();
  }
}

TEST_F(gwBlobEditTest, EnterAddsALineOrClosesByWantReturns) {
  auto* Edit = NewBlob(bekMemo, String("a"));
  OpenAndType(Edit, "");
  Press(VK_RETURN);
  Type("b");
  EXPECT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Edit->Text(), "a\r\nb");
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(VarToStr(Edit->EditValue()), "a\r\nb");
  Edit->Properties()->SetMemoWantReturns(false);
  OpenAndType(Edit, "c");
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(VarToStr(Edit->EditValue()), "a\r\nbc");
}

TEST_F(gwBlobEditTest, OkStartsDisabledAndBecomesTheDefaultAtTheFirstChange) {
  auto* Edit = NewBlob(bekMemo, String("one"));
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  TgwButton* Ok = Edit->OkButton();
  ASSERT_NE(Ok, nullptr);
  EXPECT_EQ(Ok->Caption(), "&OK");
  EXPECT_EQ(Edit->CancelButton()->Caption(), "&Cancel");
  EXPECT_FALSE(Ok->Enabled());
  EXPECT_FALSE(Ok->Default());
  Type("x");
  EXPECT_TRUE(Ok->Enabled());
  EXPECT_TRUE(Ok->Default());
  // OK sits left of Cancel in the panel, both the button width wide.
  EXPECT_EQ(Ok->Width(), Edit->ButtonWidth());
  EXPECT_LT(Ok->Left() + Ok->Width(), Edit->CancelButton()->Left());
  EXPECT_EQ(Ok->Top(), Edit->CancelButton()->Top());
  Press(VK_ESCAPE);
}

TEST_F(gwBlobEditTest, AReadOnlyPopupOnlyCloses) {
  auto* Edit = NewBlob(bekMemo, String("one"));
  Edit->Properties()->SetReadOnly(true);
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Edit->OkButton(), nullptr);
  EXPECT_EQ(Edit->CancelButton()->Caption(), "&Close");
  EXPECT_TRUE(Edit->PopupMemo()->ActiveProperties()->ReadOnly());
  const Integer C = Edit->CancelButton()->Height();
  EXPECT_EQ(Edit->Properties()->PopupMinWidth(),
            GetSystemMetrics(SM_CXVSCROLL) + C / 3 + Edit->ButtonWidth() + C / 2);
  Type("x");
  Press(VK_F4);
  EXPECT_EQ(VarToStr(Edit->EditValue()), "one");
  // Editable again: OK comes back.
  Edit->Properties()->SetReadOnly(false);
  Press(VK_F4);
  EXPECT_NE(Edit->OkButton(), nullptr);
  EXPECT_EQ(Edit->CancelButton()->Caption(), "&Cancel");
  Press(VK_ESCAPE);
}

TEST_F(gwBlobEditTest, TypingIntoAClosedMemoReplacesItsText) {
  auto* Edit = NewBlob(bekMemo, String("old text"));
  Edit->Properties()->SetMemoAutoReplace(true);
  Type("n");
  ASSERT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Edit->PopupMemo()->Text(), "n");
  Type("ew");
  EXPECT_EQ(Edit->PopupMemo()->Text(), "new");
  // Text operations of the editor reach the open memo.
  EXPECT_EQ(Edit->Text(), "new");
  Press(VK_F4);
  EXPECT_EQ(VarToStr(Edit->EditValue()), "new");
  // Without it the character goes where the caret is.
  Edit->Properties()->SetMemoAutoReplace(false);
  Type("!");
  ASSERT_TRUE(Edit->PopupOpen());
  const String Typed = Edit->PopupMemo()->Text();
  EXPECT_EQ(Typed.size(), 4u);
  EXPECT_NE(Typed.find("new"), String::npos);
  Press(VK_ESCAPE);
}

TEST_F(gwBlobEditTest, ThePictureTakesItsSizeAndTrimmedMenu) {
  auto* Edit = NewBlob(bekPict, BlankBitmapValue(300, 200));
  Press(VK_F4);
  ASSERT_TRUE(Edit->PopupOpen());
  ASSERT_NE(Edit->PopupImage(), nullptr);
  const TRect Client = Edit->PopupWindow()->PopupViewInfo()->ClientRect;
  EXPECT_EQ(Client.Width(), 304);
  EXPECT_EQ(Client.Height(), 204);
  EXPECT_EQ(Edit->PopupImage()->Properties()->PopupMenuLayout()->MenuItems(),
            (TgwPopupMenuItems{pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave}));
  Press(VK_ESCAPE);
  Edit->Properties()->SetShowExPopupItems(false);
  Press(VK_F4);
  EXPECT_EQ(Edit->PopupImage()->Properties()->PopupMenuLayout()->MenuItems(),
            (TgwPopupMenuItems{pmiCut, pmiCopy, pmiPaste, pmiDelete}));
  Press(VK_ESCAPE);
  Edit->Properties()->SetShowPicturePopup(false);
  Press(VK_F4);
  EXPECT_TRUE(Edit->PopupImage()->Properties()->PopupMenuLayout()->MenuItems().Empty());
  // Delete and OK store the empty picture.
  PressWith(VK_CONTROL, 'X');
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_TRUE(VarIsNull(Edit->EditValue()));
}

TEST_F(gwBlobEditTest, ContentOfAnEarlierKindGoesWhenTheKindBecomesBinary) {
  auto* Edit = NewBlob(bekMemo, String("memo text"));
  OpenAndType(Edit, "!");
  Press(VK_ESCAPE);
  ASSERT_NE(Edit->PopupMemo(), nullptr);
  Edit->Properties()->SetBlobEditKind(bekBlob);
  Edit->SetEditValue(String("\x01\x02"));
  Press(VK_F4);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->PopupEdit(), nullptr);
  EXPECT_EQ(Edit->Properties()->PopupControl(), nullptr);
  EXPECT_EQ(VarToStr(Edit->EditValue()), "\x01\x02");
}

TEST_F(gwBlobEditTest, FreedWithItsPopupOpen) {
  auto* Edit = NewBlob(bekMemo, String("one"));
  OpenAndType(Edit, "x");
  delete Edit;
  Process();
  auto* Picture = NewBlob(bekPict, BlankBitmapValue(4, 4));
  Press(VK_F4);
  ASSERT_TRUE(Picture->PopupOpen());
  delete Picture;
  Process();
}

TEST_F(gwBlobEditTest, IsRegisteredWithoutAFilterHelper) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwBlobEditProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "BlobEdit|Represents the BLOB editor");
  TgwBlobEditProperties P(nullptr);
  EXPECT_FALSE(P.IsFilterable());
  EXPECT_TRUE(P.AlwaysSaveData());
  EXPECT_EQ(P.BlobPaintStyle(), bpsIcon);
  EXPECT_EQ(P.PopupMinWidth(), 160);
  EXPECT_EQ(P.PopupMinHeight(), 140);
  EXPECT_TRUE(P.ImmediatePopup());
}

TEST_F(gwBlobEditTest, InACellThePopupSavesAndPostsOnlyWhatTheUserChanged) {
  TTestInplaceHost* Host = NewHost();
  auto* Column =
      static_cast<TgwBlobEditProperties*>(Host->AddColumn(TgwBlobEditProperties::StaticClass()));
  Column->SetBlobEditKind(bekMemo);
  Column->SetImmediatePost(true);
  Host->SetValue(0, 0, String("one"));
  auto* Editor = dynamic_cast<TgwBlobEdit*>(Host->Edit(0, 0));
  ASSERT_NE(Editor, nullptr);
  Process();
  // A cell opens its popup at once; closed unchanged, even by OK's keys,
  // nothing goes back.
  ASSERT_TRUE(Editor->PopupOpen());
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_FALSE(Editor->PopupOpen());
  EXPECT_EQ(Host->Posts, 0);
  // A change saved by Ctrl+Enter is posted at once.
  Press(VK_F4);
  PressWith(VK_CONTROL, VK_END);
  Type(" two");
  PressWith(VK_CONTROL, VK_RETURN);
  EXPECT_EQ(Host->Posts, 1);
  EXPECT_EQ(VarToStr(Host->Value(0, 0)), "one two");
  ASSERT_TRUE(Host->HideEditor());

  // A picture cell whose bytes no class reads keeps them through Esc and
  // through OK without a change.
  auto* Pictures =
      static_cast<TgwBlobEditProperties*>(Host->AddColumn(TgwBlobEditProperties::StaticClass()));
  Pictures->SetBlobEditKind(bekPict);
  Pictures->SetImmediatePost(true);
  const String Garbage = "\x01\x02 not a picture";
  Host->SetValue(1, 0, Garbage);
  auto* Picture = dynamic_cast<TgwBlobEdit*>(Host->Edit(1, 0));
  ASSERT_NE(Picture, nullptr);
  Process();
  const Integer Posts = Host->Posts;
  for (WORD Close : {WORD(VK_ESCAPE), WORD(VK_RETURN)}) {
    if (!Picture->PopupOpen()) Press(VK_F4);
    ASSERT_TRUE(Picture->PopupOpen());
    EXPECT_EQ(Picture->PopupImage()->Picture()->Graphic(), nullptr);
    Press(Close);
    EXPECT_FALSE(Picture->PopupOpen());
  }
  EXPECT_EQ(Host->Posts, Posts);
  EXPECT_FALSE(Picture->IsModified());
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(VarToStr(Host->Value(1, 0)), Garbage);
}

TEST_F(gwBlobEditTest, ACellPaintsItsIconOrItsText) {
  TgwBlobEditViewInfo Info;
  // The colours of a cell 60 x 20 painted with a value, row by row.
  auto Paint = [&](TgwBlobEditProperties& P, const Variant& Value) {
    TBitmap Bitmap(60, 20);
    Bitmap.SetPixelFormat(pf32bit);
    {
      TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
      Style.SetColor(clWindow);
      TgwCanvas Canvas(Bitmap.Canvas());
      std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
      gwPlaceViewInfoAt(Data.get(), &Canvas, {0, 0, 60, 20}, {-1, -1}, gwmbNone, {}, &Info, false);
      Data->AfterLayOut(&Canvas, Value, &Info);
      Info.PaintOn(&Canvas);
    }
    std::vector<TColor> Colors;
    for (Integer Y = 0; Y < 20; ++Y) {
      const auto* Row = static_cast<const std::uint32_t*>(Bitmap.ScanLine(Y));
      for (Integer X = 0; X < 60; ++X)
        Colors.push_back(TColor(Row[X] & 0xFFFFFF));
    }
    return Colors;
  };
  // The window colour as the bitmap's rows hold it (blue in the low byte).
  const TColorRef W = ColorToRGB(clWindow);
  const TColor Window = TColor((W & 0xFF) << 16 | (W & 0xFF00) | (W >> 16 & 0xFF));
  auto Ink = [&](const std::vector<TColor>& Colors, const TRect& R) {
    Integer Count = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        Count += Colors[std::size_t(Y * 60 + X)] != Window;
    return Count;
  };
  TgwBlobEditProperties P(nullptr);
  P.SetBlobEditKind(bekPict);
  const std::vector<TColor> Blank = Paint(P, Null());
  const std::vector<TColor> Present = Paint(P, String("x"));
  // The icon, 18 x 16, in the middle of the area left of the button; the
  // rest of that area the window colour.
  const TRect Client = Info.ClientRect, Icon = Info.IconRect;
  EXPECT_EQ(Icon, Bounds(Client.Left + (Client.Width() - 18) / 2,
                         Client.Top + (Client.Height() - 16) / 2, 18, 16));
  EXPECT_GT(Ink(Present, Icon), 0);
  EXPECT_EQ(Ink(Present, {Client.Left, Client.Top, Icon.Left, Client.Bottom}), 0);
  EXPECT_EQ(Ink(Present, {Icon.Right, Client.Top, Client.Right, Client.Bottom}), 0);
  // A blank value has its own icon.
  EXPECT_NE(Present, Blank);
  // Text styles draw the label, from the left.
  P.SetBlobPaintStyle(bpsDefault);
  const std::vector<TColor> Label = Paint(P, String("x"));
  EXPECT_EQ(Info.IconIndex, -1);
  EXPECT_GT(Ink(Label, {Client.Left, Client.Top, Client.Left + 10, Client.Bottom}), 0);
}
