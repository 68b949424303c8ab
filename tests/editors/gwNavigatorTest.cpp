// The data navigator in a small host over the memory table: the buttons and
// their layout, the enabled states by the table's state, the record each
// click lands on, press repeat on the virtual clock, hints under the
// cursor, the glyph strip and a host freed by a click handler.

#include "editors/gwNavigator.h"

#include <memory>

#include "core/gwCanvas.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "editors/gwEditorsUnits.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/HintWindow.h"
#include "platform/db/Fields.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/editors/gwEditTestFixture.h"

namespace {

// The data target over a table: pages of three records, one bookmark, the
// delete asked first while the buttons confirm deletes.
class TTableTarget : public IgwNavigator {
public:
  TTableTarget(TDataSet* ATable, TgwCustomNavigatorButtons* AButtons)
      : Table(ATable), Buttons(AButtons) {}
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  bool CanAppend() override { return Table->CanModify(); }
  bool CanDelete() override { return Table->CanModify() && !Table->IsEmpty(); }
  bool CanEdit() override { return Table->CanModify() && !Table->IsEmpty(); }
  bool CanInsert() override { return Table->CanModify(); }
  bool IsActive() override { return Table->Active(); }
  bool IsBof() override { return Table->Bof(); }
  bool IsBookmarkAvailable() override { return !Bookmark.empty(); }
  bool IsEditing() override { return dsEditModes.Contains(Table->State()); }
  bool IsEof() override { return Table->Eof(); }
  void ClearBookmark() override { Bookmark.clear(); }
  TgwNavigatorControlNotifier* GetNotifier() override { return &Notifier; }
  bool IsActionSupported(Integer) override { return true; }
  void DoAction(Integer AIndex) override {
    Actions.push_back(AIndex);
    switch (AIndex) {
    case gwnbFirst:
      return Table->First();
    case gwnbPriorPage:
      Table->MoveBy(-3);
      return;
    case gwnbPrior:
      return Table->Prior();
    case gwnbNext:
      if (FailNext) throw Exception("no next");
      return Table->Next();
    case gwnbNextPage:
      Table->MoveBy(3);
      return;
    case gwnbLast:
      return Table->Last();
    case gwnbInsert:
      return Table->Insert();
    case gwnbAppend:
      return Table->Append();
    case gwnbDelete:
      if (Buttons->ConfirmDelete() &&
          Application->MessageBox("Delete record?", "Confirm", MB_OKCANCEL) != IDOK)
        return;
      return Table->Delete();
    case gwnbEdit:
      return Table->Edit();
    case gwnbPost:
      return Table->Post();
    case gwnbCancel:
      return Table->Cancel();
    case gwnbRefresh:
      return Table->Refresh();
    case gwnbSaveBookmark:
      Bookmark = Table->GetBookmark();
      return;
    case gwnbGotoBookmark:
      return Table->GotoBookmark(Bookmark);
    case gwnbFilter:
      return Table->SetFiltered(!Table->Filtered());
    default:
      return;
    }
  }

  TDataSet* Table;
  TgwCustomNavigatorButtons* Buttons;
  TBookmark Bookmark;
  TgwNavigatorControlNotifier Notifier;
  std::vector<Integer> Actions;
  bool FailNext = false;
};

} // namespace

// A control showing a navigator along its top.
class TNavigatorHost : public TCustomControl, public IgwNavigatorOwner {
  GW_CLASS(TNavigatorHost, TCustomControl)

public:
  explicit TNavigatorHost(TComponent* AOwner)
      : TCustomControl(AOwner), LookAndFeel(std::make_unique<TgwLookAndFeel>(nullptr)),
        Buttons(std::make_unique<TgwNavigatorControlButtons>(this)),
        ViewInfo(std::make_unique<TgwNavigatorViewInfo>(this, false)) {
    LookAndFeel->SetNativeStyle(false);
    LookAndFeel->SetKind(lfFlat);
    Buttons->SetOnGetNavigator(TgwGetNavigatorEvent(this, &TNavigatorHost::Target));
  }
  IgwNavigator* Target() { return Data; }

  void NavigatorChanged(TgwNavigatorChangeType) override { Repaint(); }
  TRect GetNavigatorBounds() override { return {0, 0, NavigatorWidth, Height()}; }
  TgwCustomNavigatorButtons* GetNavigatorButtons() override { return Buttons.get(); }
  TCanvas* GetNavigatorCanvas() override { return Canvas(); }
  TWinControl* GetNavigatorControl() override { return this; }
  bool GetNavigatorFocused() override { return Focused(); }
  TgwLookAndFeel* GetNavigatorLookAndFeel() override { return LookAndFeel.get(); }
  TComponent* GetNavigatorOwner() override { return this; }
  bool GetNavigatorShowHint() override { return true; }
  bool GetNavigatorTabStop() override { return true; }
  void RefreshNavigator() override {
    ++Refreshes;
    ViewInfo->RefreshButtonsEnabled();
  }
  void NavigatorStateChanged() override { Repaint(); }
  void Repaint() {
    if (ViewInfo) ViewInfo->MakeDirty();
    Invalidate();
  }

  std::unique_ptr<TgwLookAndFeel> LookAndFeel;
  std::unique_ptr<TgwNavigatorControlButtons> Buttons;
  std::unique_ptr<TgwNavigatorViewInfo> ViewInfo;
  IgwNavigator* Data = nullptr;
  Integer NavigatorWidth = 300;
  Integer Refreshes = 0;

protected:
  void Paint() override { ViewInfo->Paint(); }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) ViewInfo->MouseDown(X, Y);
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseMove(Shift, X, Y);
    ViewInfo->UpdateHotTrack(X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) ViewInfo->MouseUp(X, Y);
  }
};

GW_DEFINE_CLASS(TNavigatorHost) {}

namespace {

const char* const ButtonNames[] = {
    "First",  "PriorPage", "Prior", "Next",   "NextPage", "Last",         "Insert",       "Append",
    "Delete", "Edit",      "Post",  "Cancel", "Refresh",  "SaveBookmark", "GotoBookmark", "Filter"};

} // namespace

class gwNavigatorTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    gwAddEditorsUnits(EditorUnits);
    EditorUnits.Initialize();
    Form = NewForm(100, 100, 500, 200);
    Form->Show();
    Host = NewChild<TNavigatorHost>(Form, {10, 10, 410, 31});
    Id = new TIntegerField(Root.get());
    Id->SetFieldName("ID");
    Id->SetDataSet(Table);
    Table->Open();
    for (Integer I = 1; I <= 7; ++I) {
      Table->Append();
      Id->SetAsInteger(I);
      Table->Post();
    }
    Table->First();
    Target = std::make_unique<TTableTarget>(Table, Host->Buttons.get());
    Host->Data = Target.get();
    Host->Repaint();
    Process();
  }
  void TearDown() override {
    delete Form;
    Target.reset();
    Root.reset();
    EditorUnits.Finalize();
    gwControlsTestBase::TearDown();
  }
  // The enabled buttons as a row of 0/1 in index order of the visible ones.
  String EnabledRow() {
    Host->ViewInfo->Calculate();
    String Row;
    for (Integer I = 0; I < Host->ViewInfo->ButtonCount(); ++I)
      Row += Host->ViewInfo->ButtonInfo(I).Enabled ? '1' : '0';
    return Row;
  }
  TRect BoundsOf(Integer ADefaultIndex) {
    TgwNavigatorViewInfo* V = Host->ViewInfo.get();
    V->Calculate();
    for (Integer I = 0; I < V->ButtonCount(); ++I)
      if (V->ButtonInfo(I).Button->DefaultIndex() == ADefaultIndex) return V->ButtonInfo(I).Bounds;
    return {};
  }
  void ClickButton(Integer ADefaultIndex) {
    const TRect R = BoundsOf(ADefaultIndex);
    Click(Host, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  Integer CurrentId() { return Table->Active() ? Id->AsInteger() : -1; }

  TUnitList EditorUnits;
  TForm* Form = nullptr;
  TNavigatorHost* Host = nullptr;
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TIntegerField* Id = nullptr;
  std::unique_ptr<TTableTarget> Target;
};

TEST_F(gwNavigatorTest, FifteenButtonsShowAndTheSpareWidthIsShared) {
  TgwNavigatorViewInfo* V = Host->ViewInfo.get();
  V->Calculate();
  ASSERT_EQ(V->ButtonCount(), 15);
  for (Integer I = 0; I < 15; ++I)
    EXPECT_NE(V->ButtonInfo(I).Button->DefaultIndex(), gwnbAppend);
  // The flat painter frames each 12-pixel glyph with one pixel: 15 wide.
  struct TCase {
    Integer Offered, Width, First;
  };
  for (const TCase& C :
       {TCase{0, 225, 15}, TCase{200, 225, 15}, TCase{232, 225, 15}, TCase{260, 255, 17}}) {
    Integer Width = C.Offered, Height = 0;
    V->CalculateButtonsLayout(Width, Height, true);
    EXPECT_EQ(Width, C.Width) << C.Offered;
    EXPECT_EQ(Height, 11 + 2 + 1);
    EXPECT_EQ(V->ButtonInfo(0).Bounds.Width(), C.First) << C.Offered;
    EXPECT_EQ(V->ButtonInfo(14).Bounds.Right, C.Width) << C.Offered;
  }
  // Showing Append stores it; its hint is the default one.
  Host->Buttons->Button(gwnbAppend)->SetVisible(true);
  V->Calculate();
  EXPECT_EQ(V->ButtonCount(), 16);
  EXPECT_TRUE(Host->Buttons->Button(gwnbAppend)->IsVisibleStored());
  EXPECT_FALSE(Host->Buttons->Button(gwnbNext)->IsVisibleStored());
  for (Integer I = 0; I < gwNavigatorButtonCount; ++I)
    EXPECT_FALSE(Host->Buttons->Button(I)->EffectiveHint().empty()) << ButtonNames[I];
  EXPECT_EQ(Host->Buttons->GetButtonHint(16), "");
  EXPECT_EQ(Host->Buttons->Button(gwnbGotoBookmark)->EffectiveHint(), "Goto Bookmark");
}

TEST_F(gwNavigatorTest, ButtonsAreEnabledByTheTablesState) {
  //                       FPpNnLIDEPCRSGF
  EXPECT_EQ(EnabledRow(), "000111111001101"); // on the first record
  Table->Next();
  EXPECT_EQ(EnabledRow(), "111111111001101");
  Table->Last();
  EXPECT_EQ(EnabledRow(), "111000111001101");
  Table->Edit();
  EXPECT_EQ(EnabledRow(), "111000110111101"); // editing: Edit off, Post and Cancel on
  Table->Cancel();
  Target->Bookmark = Table->GetBookmark();
  EXPECT_EQ(EnabledRow(), "111111111001111"); // the cancel left the end of the table
  Table->Close();
  EXPECT_EQ(EnabledRow(), "000000000000001"); // only Filter while closed
  Table->Open();                              // empty again
  EXPECT_EQ(EnabledRow(), "000000100001111");
  Host->Data = nullptr;
  EXPECT_EQ(EnabledRow(), "000000000000000");
  Host->Data = Target.get();
  Host->SetEnabled(false);
  EXPECT_EQ(EnabledRow(), "000000000000000");
  Host->SetEnabled(true);
  Host->Buttons->Button(gwnbRefresh)->SetEnabled(false);
  EXPECT_EQ(EnabledRow(), "000000100000111");
}

TEST_F(gwNavigatorTest, ClicksMoveThroughTheTableAndEditIt) {
  struct TStep {
    Integer Button;
    Integer Id;
  };
  const TStep Steps[] = {{gwnbNext, 2}, {gwnbNextPage, 5},  {gwnbPrior, 4}, {gwnbSaveBookmark, 4},
                         {gwnbLast, 7}, {gwnbPriorPage, 4}, {gwnbFirst, 1}, {gwnbGotoBookmark, 4}};
  for (const TStep& S : Steps) {
    ClickButton(S.Button);
    EXPECT_EQ(CurrentId(), S.Id) << ButtonNames[S.Button];
  }
  // Edit, change, cancel; edit, change, post.
  ClickButton(gwnbEdit);
  EXPECT_EQ(Table->State(), dsEdit);
  Id->SetAsInteger(40);
  ClickButton(gwnbCancel);
  EXPECT_EQ(CurrentId(), 4);
  ClickButton(gwnbEdit);
  Id->SetAsInteger(44);
  ClickButton(gwnbPost);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(CurrentId(), 44);
  // Insert a record before the current one.
  ClickButton(gwnbInsert);
  EXPECT_EQ(Table->State(), dsInsert);
  Id->SetAsInteger(100);
  ClickButton(gwnbPost);
  EXPECT_EQ(Table->RecordCount(), 8);
  // Delete asks first; cancelling keeps the record.
  Headless::AnswerMessageBox(IDCANCEL);
  ClickButton(gwnbDelete);
  EXPECT_EQ(Table->RecordCount(), 8);
  Headless::AnswerMessageBox(IDOK);
  ClickButton(gwnbDelete);
  EXPECT_EQ(Table->RecordCount(), 7);
  EXPECT_EQ(Headless::MessageBoxesShown().size(), 2u);
  Host->Buttons->SetConfirmDelete(false);
  ClickButton(gwnbDelete);
  EXPECT_EQ(Table->RecordCount(), 6);
  EXPECT_EQ(Headless::MessageBoxesShown().size(), 2u);
  // Each click asks the host to refresh; a disabled button does nothing.
  const Integer Refreshes = Host->Refreshes;
  ClickButton(gwnbRefresh);
  EXPECT_EQ(Host->Refreshes, Refreshes + 1);
  Table->First();
  Host->RefreshNavigator();
  const size_t Actions = Target->Actions.size();
  ClickButton(gwnbPrior);
  EXPECT_EQ(Target->Actions.size(), Actions);
  // A handler that says it is done replaces the action.
  std::vector<Integer> Handled;
  THandler<void(TObject*, Integer, bool&)> OnClick{[&](TObject*, Integer AIndex, bool& ADone) {
    Handled.push_back(AIndex);
    ADone = AIndex == gwnbLast;
  }};
  Host->Buttons->SetOnButtonClick(OnClick.Event<TgwNavigatorButtonClickEvent>());
  ClickButton(gwnbLast);
  ClickButton(gwnbNext);
  EXPECT_EQ(Handled, (std::vector<Integer>{gwnbLast, gwnbNext}));
  EXPECT_EQ(CurrentId(), 2);
}

TEST_F(gwNavigatorTest, HoldingNextRepeatsAndLastClicksOnRelease) {
  const TRect Next = BoundsOf(gwnbNext);
  const TPoint P = At(Host, Next.Left + 3, Next.Top + 3);
  Headless::MoveMouse(P.X, P.Y);
  Process();
  Headless::PressMouse();
  Process();
  EXPECT_EQ(CurrentId(), 1); // a press alone does not click
  struct TTick {
    Integer Ms, Id;
  };
  for (const TTick& T : {TTick{399, 1}, TTick{1, 2}, TTick{99, 2}, TTick{1, 3}, TTick{100, 4}}) {
    Headless::Advance(T.Ms);
    Process();
    EXPECT_EQ(CurrentId(), T.Id) << T.Ms;
  }
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(CurrentId(), 5); // the release over it clicks once more
  Headless::Advance(500);
  Process();
  EXPECT_EQ(CurrentId(), 5);

  // Last does not repeat; released outside it clicks nothing.
  const TRect Last = BoundsOf(gwnbLast);
  const TPoint L = At(Host, Last.Left + 3, Last.Top + 3);
  Headless::MoveMouse(L.X, L.Y);
  Process();
  Headless::PressMouse();
  Headless::Advance(1000);
  Process();
  EXPECT_EQ(CurrentId(), 5);
  Headless::MoveMouse(L.X, L.Y + 40);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(CurrentId(), 5);
  Headless::MoveMouse(L.X, L.Y);
  Headless::PressMouse();
  Headless::Advance(1000);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(CurrentId(), 7);
}

TEST_F(gwNavigatorTest, AnExceptionInARepeatedClickStopsTheRepeat) {
  const TRect Next = BoundsOf(gwnbNext);
  const TPoint P = At(Host, Next.Left + 3, Next.Top + 3);
  Headless::MoveMouse(P.X, P.Y);
  Process();
  Headless::PressMouse();
  Process();
  Target->FailNext = true;
  Headless::Advance(400);
  Process();
  EXPECT_FALSE(Application->ReportedExceptions().empty());
  const size_t Tries = Target->Actions.size();
  Headless::Advance(1000);
  Process();
  EXPECT_EQ(Target->Actions.size(), Tries);
  Target->FailNext = false;
  Headless::MoveMouse(P.X, P.Y + 40);
  Headless::ReleaseMouse();
  Process();
  Application->ClearReportedExceptions();
}

TEST_F(gwNavigatorTest, TheHintShowsItsShortPartUnderTheCursor) {
  Host->Buttons->Button(gwnbNext)->SetHint("Forward|Moves one record on");
  const TRect Next = BoundsOf(gwnbNext);
  const TPoint P = At(Host, Next.Left + 3, Next.Top + 3);
  Headless::MoveMouse(P.X, P.Y);
  Process();
  Headless::Advance(499);
  Process();
  EXPECT_FALSE(Host->ViewInfo->HintShowing());
  Headless::Advance(1);
  Process();
  ASSERT_TRUE(Host->ViewInfo->HintShowing());
  THintWindow* Hint = Host->ViewInfo->HintWindow();
  EXPECT_EQ(Hint->Caption(), "Forward");
  EXPECT_EQ(Hint->Left(), P.X);
  EXPECT_EQ(Hint->Top(), P.Y + gwCursorHeightBelowHotSpot(GetCursor()));
  EXPECT_GT(gwCursorHeightBelowHotSpot(GetCursor()), 0);
  // Moving to another button shows its whole hint at once.
  const TRect Last = BoundsOf(gwnbLast);
  const TPoint L = At(Host, Last.Left + 3, Last.Top + 3);
  Headless::MoveMouse(L.X, L.Y);
  Process();
  ASSERT_TRUE(Host->ViewInfo->HintShowing());
  EXPECT_EQ(Host->ViewInfo->HintWindow()->Caption(), "Last record");
  // A press hides it; letter case alone is a new hint.
  Headless::PressMouse();
  Process();
  EXPECT_FALSE(Host->ViewInfo->HintShowing());
  Headless::ReleaseMouse();
  Process();
  Host->Buttons->Button(gwnbNext)->SetHint("forward");
  EXPECT_EQ(Host->Buttons->Button(gwnbNext)->EffectiveHint(), "forward");
}

TEST_F(gwNavigatorTest, TheGlyphsComeFromTheSharedStrip) {
  TCustomImageList* Images = gwNavigatorImages();
  EXPECT_EQ(Images->Width(), 12);
  EXPECT_EQ(Images->Height(), 11);
  EXPECT_GE(Images->Count(), gwNavigatorButtonCount);
  std::unique_ptr<TBitmap> Strip(gwLoadNavigatorButtonsBitmap());
  EXPECT_EQ(Strip->Width(), 264);
  // Every glyph differs from every other, and Next mirrors Prior.
  std::vector<std::vector<bool>> Cells(gwNavigatorButtonCount);
  for (Integer I = 0; I < gwNavigatorButtonCount; ++I)
    for (Integer Y = 0; Y < 11; ++Y)
      for (Integer X = 0; X < 12; ++X)
        Cells[size_t(I)].push_back(Strip->Canvas()->Pixels(I * 12 + X, Y) == clBlack);
  for (Integer I = 0; I < gwNavigatorButtonCount; ++I)
    for (Integer J = I + 1; J < gwNavigatorButtonCount; ++J)
      EXPECT_NE(Cells[size_t(I)], Cells[size_t(J)]) << ButtonNames[I] << " " << ButtonNames[J];
  for (Integer Y = 0; Y < 11; ++Y)
    for (Integer X = 0; X < 12; ++X)
      EXPECT_EQ(Cells[gwnbPrior][size_t(Y * 12 + X)], Cells[gwnbNext][size_t(Y * 12 + 11 - X)]);
  // The host shows the glyph: black pixels on the Next button, grey ones
  // (disabled) on First.
  const auto Ink = [&](Integer AButton, TColor AColor) {
    const TRect R = BoundsOf(AButton);
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        N += Pixel(Host, X, Y) == ColorToRGB(AColor);
    return N;
  };
  EXPECT_GT(Ink(gwnbNext, clBlack), 10);
  EXPECT_EQ(Ink(gwnbFirst, clBlack), 0);
  // An own image list replaces a button's glyph.
  auto* Own = new TCustomImageList(Form);
  Own->SetSize(12, 11);
  TBitmap Red(12, 11);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect({0, 0, 12, 11});
  Own->Add(&Red, nullptr);
  Host->Buttons->SetImages(Own);
  Host->Buttons->Button(gwnbNext)->SetImageIndex(0);
  Process();
  EXPECT_EQ(Ink(gwnbNext, clRed), 12 * 11);
}

TEST_F(gwNavigatorTest, AssignCopiesEveryButtonAndSetting) {
  TgwNavigatorControlButtons Copy(Host);
  Host->Buttons->Button(gwnbAppend)->SetVisible(true);
  Host->Buttons->Button(gwnbNext)->SetHint("Onward");
  Host->Buttons->SetConfirmDelete(false);
  Copy.Assign(Host->Buttons.get());
  EXPECT_TRUE(Copy.Button(gwnbAppend)->Visible());
  EXPECT_EQ(Copy.Button(gwnbNext)->Hint(), "Onward");
  EXPECT_FALSE(Copy.ConfirmDelete());
}

TEST_F(gwNavigatorTest, AHostFreedByAClickHandlerIsLeftAlone) {
  THandler<void(TObject*, Integer, bool&)> OnClick{[&](TObject*, Integer, bool&) { delete Host; }};
  Host->Buttons->SetOnButtonClick(OnClick.Event<TgwNavigatorButtonClickEvent>());
  ClickButton(gwnbNext);
  Process();
  Host = nullptr;
  SUCCEED();
}
