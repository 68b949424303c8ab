// The editors' gallery: for each look and feel, buttons of each kind and
// state, group boxes with their thirteen caption places, check boxes in
// every border style, null style and state, radio groups and check list
// boxes with images before and after the checks, spin editors in their three
// button layouts (normal, pressed, disabled), the calendar in its date and
// date-and-time kinds and the calculator, lookup grids with and without
// header and grid lines, the data navigator, image combo boxes and image
// combo cells painted without a control, drawn on the headless screen and
// written as a PNG. Later editor kinds add their rows.
//
//   editors-gallery [output.png]     (default docs/editors.png)

#include <memory>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwCoreUnits.h"
#include "core/gwDWMApi.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwCalc.h"
#include "editors/gwCalendar.h"
#include "editors/gwCheckBox.h"
#include "editors/gwCheckListBox.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwGroupBox.h"
#include "editors/gwImageComboBox.h"
#include "editors/gwLookupGrid.h"
#include "editors/gwNavigator.h"
#include "editors/gwRadioGroup.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/DateUtils.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

constexpr Integer LabelWidth = 110;
constexpr Integer FormWidth = 1000;
constexpr Integer TitleHeight = 22;
constexpr Integer ButtonRow = 40;
constexpr Integer GroupRow = 200;
constexpr Integer CheckRow = 24;
constexpr Integer ListRow = 110;
constexpr Integer SpinRow = 30;
constexpr Integer PanelRow = 250;
constexpr Integer GridRow = 130;
constexpr Integer NavigatorRow = 34;

const TgwLookAndFeelKind Kinds[] = {lfFlat, lfStandard, lfUltraFlat, lfOffice11};
const char* const KindNames[] = {"Flat", "Standard", "UltraFlat", "Office11"};

const TgwEditBorderStyle BorderStyles[] = {ebsNone, ebsSingle,    ebsThick,   ebsFlat,
                                           ebs3D,   ebsUltraFlat, ebsOffice11};
const char* const BorderNames[] = {"None", "Single",    "Thick",   "Flat",
                                   "3D",   "UltraFlat", "Office11"};

TgwButton* Button(TForm* Form, TgwLookAndFeelKind Kind, Integer X, Integer Top,
                  const String& Caption) {
  auto* B = new TgwButton(Form);
  B->SetBounds(X, Top + 8, 110, 25);
  B->SetParent(Form);
  B->SetCaption(Caption);
  B->LookAndFeel()->SetKind(Kind);
  B->LookAndFeel()->SetNativeStyle(false);
  return B;
}

void AddButtons(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  Button(Form, Kind, LabelWidth, Top, "Normal");
  Button(Form, Kind, LabelWidth + 120, Top, "Disabled")->SetEnabled(false);
  Button(Form, Kind, LabelWidth + 240, Top, "Drop-down")->SetKind(gwbkDropDown);
  Button(Form, Kind, LabelWidth + 360, Top, "Split")->SetKind(gwbkDropDownButton);
  Button(Form, Kind, LabelWidth + 480, Top, "Coloured")->Colors()->SetNormal(TColor(0xC0E0FF));
  Button(Form, Kind, LabelWidth + 600, Top, "Default")->SetDefault(true);
}

void AddGroups(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  static const char* const Names[] = {"TopLeft",      "TopCenter",   "TopRight",    "BottomLeft",
                                      "BottomCenter", "BottomRight", "LeftTop",     "LeftCenter",
                                      "LeftBottom",   "RightTop",    "RightCenter", "RightBottom",
                                      "Center"};
  for (Integer I = 0; I < 13; ++I) {
    auto* Box = new TgwGroupBox(Form);
    const Integer Column = I % 7, Line = I / 7;
    Box->SetBounds(LabelWidth + Column * 125, Top + Line * 98, 118, 92);
    Box->SetParent(Form);
    Box->Style()->LookAndFeel()->SetKind(Kind);
    Box->Style()->LookAndFeel()->SetNativeStyle(false);
    Box->SetAlignment(TgwCaptionAlignment(I));
    Box->SetCaption(Names[I]);
  }
}

void AddChecks(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  struct TState {
    const char* Caption;
    Variant Value;
    TgwCheckBoxNullValueShowingStyle NullStyle;
    bool Enabled;
  };
  const TState States[] = {
      {"Off", Variant(false), nssGrayedChecked, true},
      {"On", Variant(true), nssGrayedChecked, true},
      {"Null", Null(), nssGrayedChecked, true},
      {"Null inactive", Null(), nssInactive, true},
      {"Null unchecked", Null(), nssUnchecked, true},
      {"On, disabled", Variant(true), nssGrayedChecked, false},
  };
  for (Integer Row = 0; Row < Integer(std::size(BorderStyles)); ++Row)
    for (Integer Column = 0; Column < Integer(std::size(States)); ++Column) {
      const TState& S = States[Column];
      auto* Box = new TgwCheckBox(Form);
      Box->SetBounds(LabelWidth + Column * 140, Top + Row * CheckRow, 135, 21);
      Box->SetParent(Form);
      Box->Style()->LookAndFeel()->SetKind(Kind);
      Box->Style()->LookAndFeel()->SetNativeStyle(false);
      Box->Style()->SetBorderStyle(BorderStyles[Row]);
      Box->Properties()->SetNullStyle(S.NullStyle);
      Box->SetCaption(S.Caption);
      Box->SetEditValue(S.Value);
      Box->SetEnabled(S.Enabled);
    }
}

// Three coloured squares for the check list boxes.
TCustomImageList* ItemImages(TForm* Form) {
  auto* Images = new TCustomImageList(Form);
  Images->SetSize(12, 12);
  for (TColor Color : {clRed, clGreen, clBlue}) {
    TBitmap Square(12, 12);
    Square.Canvas()->Brush()->SetColor(Color);
    Square.Canvas()->FillRect({0, 0, 12, 12});
    Images->Add(&Square, nullptr);
  }
  return Images;
}

void AddLists(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  auto* Radio = new TgwRadioGroup(Form);
  Radio->SetBounds(LabelWidth, Top, 260, 100);
  Radio->SetParent(Form);
  Radio->Style()->LookAndFeel()->SetKind(Kind);
  Radio->Style()->LookAndFeel()->SetNativeStyle(false);
  Radio->SetCaption("Radio group");
  Radio->Properties()->SetColumns(2);
  for (const char* Caption : {"First", "Second", "Third", "Disabled", "Fifth"})
    Radio->Properties()->RadioItems()->AddItem()->SetCaption(Caption);
  Radio->Properties()->Items()->Items(3)->SetEnabled(false);
  Radio->SetItemIndex(1);
  TCustomImageList* Images = ItemImages(Form);
  for (Integer I = 0; I < 2; ++I) {
    auto* List = new TgwCheckListBox(Form);
    List->SetBounds(LabelWidth + 280 + I * 200, Top, 190, 100);
    List->SetParent(Form);
    List->Style()->LookAndFeel()->SetKind(Kind);
    List->Style()->LookAndFeel()->SetNativeStyle(false);
    List->SetImages(Images);
    List->SetImageLayout(I == 0 ? ilBeforeChecks : ilAfterChecks);
    List->SetEditValueFormat(cvfStatesString);
    List->SetAllowGrayed(true);
    const char* const Texts[] = {"Images before", "Checked", "Grayed", "Disabled"};
    for (Integer Item = 0; Item < 4; ++Item) {
      TgwCheckListBoxItem* Entry = List->AddItem();
      Entry->SetText(I == 0 ? Texts[Item] : Item == 0 ? "Images after" : Texts[Item]);
      Entry->SetImageIndex(Item % 3);
    }
    List->SetEditValue("0120");
    List->GetCheckItem(3)->SetEnabled(false);
    List->SetItemIndex(1);
  }
}

// Shows the up buttons of the editors it is given pressed.
struct TPressUp {
  void State(TgwCustomEditViewInfo* Sender, Integer AIndex, TgwEditButtonState& AState) {
    if (Sender->Button(AIndex)->Index == 1 && AState != ebstDisabled) AState = ebstPressed;
  }
};
TPressUp PressUp;

// The three button layouts with fast buttons: normal, up pressed, disabled.
void AddSpins(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  const TgwSpinEditButtonsPosition Positions[] = {sbpVert, sbpHorzRight, sbpHorzLeftRight};
  Integer Left = LabelWidth;
  for (TgwSpinEditButtonsPosition Position : Positions)
    for (Integer Look = 0; Look < 3; ++Look) {
      auto* Spin = new TgwSpinEdit(Form);
      Spin->SetBounds(Left, Top, 92, 21);
      Spin->Style()->LookAndFeel()->SetKind(Kind);
      Spin->Style()->LookAndFeel()->SetNativeStyle(false);
      Spin->Properties()->SpinButtons()->SetPosition(Position);
      Spin->Properties()->SpinButtons()->SetShowFastButtons(true);
      Spin->SetValue(Variant(Int64(42)));
      if (Look == 1)
        Spin->EditViewInfo()->SetOnButtonState(TgwEditButtonStateEvent(&PressUp, &TPressUp::State));
      Spin->SetEnabled(Look != 2);
      Spin->SetParent(Form);
      Left += 98;
    }
}

// A record in the middle of a table that may change, not being edited:
// every button but Post, Cancel and the bookmark's is enabled.
class TStillRecord : public IgwNavigator {
public:
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  bool CanAppend() override { return true; }
  bool CanDelete() override { return true; }
  bool CanEdit() override { return true; }
  bool CanInsert() override { return true; }
  bool IsActive() override { return true; }
  bool IsBof() override { return false; }
  bool IsBookmarkAvailable() override { return false; }
  bool IsEditing() override { return false; }
  bool IsEof() override { return false; }
  void ClearBookmark() override {}
  void DoAction(Integer) override {}
  TgwNavigatorControlNotifier* GetNotifier() override { return &Notifier; }
  bool IsActionSupported(Integer) override { return true; }

  TgwNavigatorControlNotifier Notifier;
};

TStillRecord StillRecord;

// Image combo items valued 1 to 3 with the three squares.
void AddImageItems(TgwCustomImageComboBoxProperties* P, TCustomImageList* Images) {
  P->SetImages(Images);
  const char* const Descriptions[] = {"Red", "Green", "Blue"};
  for (Integer I = 0; I < 3; ++I) {
    TgwImageComboBoxItem* Item = P->Items()->Add();
    Item->SetDescription(Descriptions[I]);
    Item->SetValue(I + 1);
    Item->SetImageIndex(I);
  }
}

} // namespace

// A control showing a navigator over its whole client area.
class TNavigatorStrip : public TCustomControl, public IgwNavigatorOwner {
  GW_CLASS(TNavigatorStrip, TCustomControl)

public:
  TNavigatorStrip(TComponent* AOwner, TgwLookAndFeelKind AKind)
      : TCustomControl(AOwner), FLookAndFeel(std::make_unique<TgwLookAndFeel>(nullptr)),
        FButtons(std::make_unique<TgwNavigatorControlButtons>(this)),
        FViewInfo(std::make_unique<TgwNavigatorViewInfo>(this, false)) {
    FLookAndFeel->SetNativeStyle(false);
    FLookAndFeel->SetKind(AKind);
    FButtons->SetOnGetNavigator(TgwGetNavigatorEvent(this, &TNavigatorStrip::Target));
  }
  IgwNavigator* Target() { return &StillRecord; }
  // The width the visible buttons take at the strip's height.
  Integer ButtonsWidth() {
    Integer W = 0, H = Height();
    FViewInfo->CalculateButtonsLayout(W, H, false);
    return W;
  }

  void NavigatorChanged(TgwNavigatorChangeType) override { Invalidate(); }
  TRect GetNavigatorBounds() override { return ClientRect(); }
  TgwCustomNavigatorButtons* GetNavigatorButtons() override { return FButtons.get(); }
  TCanvas* GetNavigatorCanvas() override { return Canvas(); }
  TWinControl* GetNavigatorControl() override { return this; }
  bool GetNavigatorFocused() override { return false; }
  TgwLookAndFeel* GetNavigatorLookAndFeel() override { return FLookAndFeel.get(); }
  TComponent* GetNavigatorOwner() override { return this; }
  bool GetNavigatorShowHint() override { return false; }
  bool GetNavigatorTabStop() override { return false; }
  void RefreshNavigator() override { FViewInfo->RefreshButtonsEnabled(); }
  void NavigatorStateChanged() override {
    FViewInfo->MakeDirty();
    Invalidate();
  }

protected:
  void Paint() override { FViewInfo->Paint(); }

private:
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  std::unique_ptr<TgwNavigatorControlButtons> FButtons;
  std::unique_ptr<TgwNavigatorViewInfo> FViewInfo;
};

GW_DEFINE_CLASS(TNavigatorStrip) {}

// Image combo cells as a grid paints them, through properties, view data
// and view info: image at the left, at the right, and alone.
class TImageComboCells : public TCustomControl {
  GW_CLASS(TImageComboCells, TCustomControl)

public:
  TImageComboCells(TComponent* AOwner, TgwLookAndFeelKind AKind, TCustomImageList* AImages)
      : TCustomControl(AOwner), FProperties(std::make_unique<TgwImageComboBoxProperties>(nullptr)),
        FStyle(std::make_unique<TgwEditStyle>(nullptr, false, nullptr, gwcsNormal)) {
    FStyle->LookAndFeel()->SetNativeStyle(false);
    FStyle->LookAndFeel()->SetKind(AKind);
    AddImageItems(FProperties.get(), AImages);
  }
  static constexpr Integer CellWidth = 80;

protected:
  void Paint() override {
    TgwCanvas C(Canvas());
    C.FillArea(ClientRect(), clWhite);
    const struct {
      TgwImageAlign Align;
      bool Descriptions;
      Integer Value;
    } Cells[] = {{iaLeft, true, 1}, {iaRight, true, 2}, {iaLeft, false, 3}};
    for (Integer I = 0; I < 3; ++I) {
      FProperties->SetImageAlign(Cells[I].Align);
      FProperties->SetShowDescriptions(Cells[I].Descriptions);
      const TRect R{I * (CellWidth + 4), 0, I * (CellWidth + 4) + CellWidth, Height()};
      std::unique_ptr<TgwCustomEditViewData> Data(FProperties->BuildViewData(FStyle.get(), true));
      std::unique_ptr<TgwCustomEditViewInfo> Info(FProperties->ViewInfoType().Create());
      Data->LayOut(&C, R, {-1, -1}, gwmbNone, {}, Info.get(), false);
      Data->AfterLayOut(&C, Cells[I].Value, Info.get());
      Info->PaintOn(&C);
    }
  }

private:
  std::unique_ptr<TgwImageComboBoxProperties> FProperties;
  std::unique_ptr<TgwEditStyle> FStyle;
};

GW_DEFINE_CLASS(TImageComboCells) {}

namespace {

// The navigator with its fifteen default buttons, two image combo boxes
// (image left and right) and three image combo cells.
void AddNavigatorAndImageCombos(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  auto* Strip = new TNavigatorStrip(Form, Kind);
  Strip->SetBounds(LabelWidth, Top + 4, 400, 24);
  Strip->SetParent(Form);
  Strip->SetWidth(Strip->ButtonsWidth());
  Integer Left = Strip->Left() + Strip->Width() + 16;
  TCustomImageList* Images = ItemImages(Form);
  for (TgwImageAlign Align : {iaLeft, iaRight}) {
    auto* Combo = new TgwImageComboBox(Form);
    Combo->SetBounds(Left, Top + 4, 110, 24);
    Combo->SetParent(Form);
    Combo->Style()->LookAndFeel()->SetKind(Kind);
    Combo->Style()->LookAndFeel()->SetNativeStyle(false);
    AddImageItems(Combo->Properties(), Images);
    Combo->Properties()->SetImageAlign(Align);
    Combo->SetEditValue(Align == iaLeft ? 1 : 3);
    Left += 120;
  }
  auto* Cells = new TImageComboCells(Form, Kind, Images);
  Cells->SetBounds(Left, Top + 4, 3 * (TImageComboCells::CellWidth + 4), 20);
  Cells->SetParent(Form);
}

// The popup panels the date and calculator editors drop down, as they
// look under the editor's popup look and feel.
void AddPanels(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  Integer Left = LabelWidth;
  for (TgwCalendarKind CalendarKind : {ckDate, ckDateTime}) {
    auto* Calendar = new TgwCustomCalendar(Form);
    Calendar->SetBounds(Left, Top, 20, 20);
    for (TDateButton Button : {btnClear, btnNow, btnToday, btnOk}) {
      Calendar->Button(Button)->LookAndFeel()->SetKind(Kind);
      Calendar->Button(Button)->LookAndFeel()->SetNativeStyle(false);
    }
    Calendar->SetParent(Form);
    Calendar->SetFlat(Kind != lfStandard);
    Calendar->SetWeekNumbers(CalendarKind == ckDateTime);
    Calendar->SetDateButtons(CalendarKind == ckDate ? TDateButtons{btnClear, btnToday}
                                                    : TDateButtons{btnClear, btnNow});
    Calendar->SetKind(CalendarKind);
    Calendar->SelectAndShowDate(EncodeDate(2024, 5, 15));
    Calendar->TimeEdit()->SetTime(EncodeTime(10, 9, 30, 0));
    // The calendar sizes itself once its window exists.
    Calendar->HandleNeeded();
    Left += Calendar->Width() + 20;
  }
  auto* Calculator = new TgwCustomCalculator(Form);
  Calculator->SetBounds(Left, Top, 20, 20);
  Calculator->LookAndFeel()->SetKind(Kind);
  Calculator->LookAndFeel()->SetNativeStyle(false);
  Calculator->SetParent(Form);
}

// Lookup grids of names, ranks and a Boolean column, each column with its
// value type's default editor (the check box for the Boolean) and a focused
// row: with header and both lines, with header and row lines, and bare.
void AddLookupGrids(TForm* Form, TgwLookAndFeelKind Kind, Integer Top) {
  const struct {
    bool Header;
    TgwGridLines Lines;
  } Shapes[] = {{true, glBoth}, {true, glHorizontal}, {false, glNone}};
  const char* const Names[] = {"Amber", "Basalt", "Cedar", "Dune", "Elm"};
  Integer Left = LabelWidth;
  for (const auto& Shape : Shapes) {
    auto* Grid = new TgwCustomLookupGrid(Form);
    Grid->SetBounds(Left, Top, 250, 100);
    Grid->LookAndFeel()->SetKind(Kind);
    Grid->LookAndFeel()->SetNativeStyle(false);
    Grid->SetParent(Form);
    Grid->Options()->SetShowHeader(Shape.Header);
    Grid->Options()->SetGridLines(Shape.Lines);
    Grid->BeginGridUpdate();
    const char* const Captions[] = {"Name", "Rank", "Open"};
    const TgwValueTypeClass Types[] = {TgwStringValueType::Class(), TgwIntegerValueType::Class(),
                                       TgwBooleanValueType::Class()};
    for (Integer C = 0; C < 3; ++C) {
      TgwLookupGridColumn* Column = Grid->Columns()->Add();
      Column->SetCaption(Captions[C]);
      Column->SetValueTypeClass(Types[C]);
      Column->SetRepositoryItem(
          gwEditDataRepositoryItemsInstance()->FindItemForValueType(Types[C]));
    }
    TgwCustomDataController* Data = Grid->DataController();
    Data->SetStoredRecordCount(Integer(std::size(Names)));
    for (Integer R = 0; R < Integer(std::size(Names)); ++R) {
      Data->WriteCellValue(R, 0, Variant(String(Names[R])));
      Data->WriteCellValue(R, 1, Variant(R * 7 % 5 + 1));
      Data->WriteCellValue(R, 2, Variant(R % 2 == 0));
    }
    Grid->EndGridUpdate();
    Grid->SetHeight(Grid->HeightForRows(Integer(std::size(Names))));
    Grid->SetFocusedRowIndex(1);
    Left += 270;
  }
}

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/editors.png";
  const Integer ChecksHeight = Integer(std::size(BorderStyles)) * CheckRow;
  const Integer Section = TitleHeight + ButtonRow + GroupRow + ChecksHeight + ListRow + SpinRow +
                          PanelRow + GridRow + NavigatorRow + 12;
  Headless::TScreen Screen{FormWidth + 40, Section + 40};
  InitControls();
  TUnitList Units;
  gwAddCoreUnits(Units);
  for (const TUnit& Unit : {gwDWMApiUnit(), gwEditPaintUtilsUnit(), gwEditUtilsUnit(),
                            gwContainerUnit(), gwEditUnit(), gwButtonsUnit(), gwGroupBoxUnit(),
                            gwCheckBoxUnit(), gwRadioGroupUnit(), gwCheckListBoxUnit()})
    Units.Add(Unit);
  Units.Initialize();
  TUnitList Editors;
  gwAddEditorsUnits(Editors);
  Editors.Initialize();

  const Integer Height = Integer(std::size(Kinds)) * Section;
  TBitmap Bitmap(FormWidth, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, FormWidth, Height}, clWhite);
  Integer Y = 0;
  for (Integer K = 0; K < Integer(std::size(Kinds)); ++K) {
    auto* Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, FormWidth, Section - TitleHeight);
    AddButtons(Form, Kinds[K], 0);
    AddGroups(Form, Kinds[K], ButtonRow);
    AddChecks(Form, Kinds[K], ButtonRow + GroupRow);
    AddLists(Form, Kinds[K], ButtonRow + GroupRow + ChecksHeight + 6);
    AddSpins(Form, Kinds[K], ButtonRow + GroupRow + ChecksHeight + ListRow + 6);
    AddPanels(Form, Kinds[K], ButtonRow + GroupRow + ChecksHeight + ListRow + SpinRow + 6);
    AddLookupGrids(Form, Kinds[K],
                   ButtonRow + GroupRow + ChecksHeight + ListRow + SpinRow + PanelRow + 6);
    AddNavigatorAndImageCombos(Form, Kinds[K],
                               ButtonRow + GroupRow + ChecksHeight + ListRow + SpinRow + PanelRow +
                                   GridRow + 6);
    Form->Show();
    Headless::ProcessMessages();
    CopyWindowPixels(&Canvas, Form->Handle(), FormWidth, Section - TitleHeight,
                     {0, Y + TitleHeight});
    Label(&Canvas, KindNames[K], {6, Y, FormWidth, Y + TitleHeight}, true);
    Label(&Canvas, "Buttons", {6, Y + TitleHeight, LabelWidth, Y + TitleHeight + ButtonRow}, false);
    Label(&Canvas, "Group boxes",
          {6, Y + TitleHeight + ButtonRow, LabelWidth, Y + TitleHeight + ButtonRow + 30}, false);
    for (Integer Row = 0; Row < Integer(std::size(BorderStyles)); ++Row) {
      const Integer Top = Y + TitleHeight + ButtonRow + GroupRow + Row * CheckRow;
      Label(&Canvas, String("Check, ") + BorderNames[Row], {6, Top, LabelWidth, Top + 21}, false);
    }
    const Integer ListsTop = Y + TitleHeight + ButtonRow + GroupRow + ChecksHeight + 6;
    Label(&Canvas, "Radio, check list", {6, ListsTop, LabelWidth, ListsTop + 21}, false);
    const Integer SpinsTop = ListsTop + ListRow;
    Label(&Canvas, "Spin editors", {6, SpinsTop, LabelWidth, SpinsTop + 21}, false);
    const Integer PanelsTop = SpinsTop + SpinRow;
    Label(&Canvas, "Calendars,", {6, PanelsTop, LabelWidth, PanelsTop + 21}, false);
    Label(&Canvas, "calculator", {6, PanelsTop + 21, LabelWidth, PanelsTop + 42}, false);
    const Integer GridsTop = PanelsTop + PanelRow;
    Label(&Canvas, "Lookup grids", {6, GridsTop, LabelWidth, GridsTop + 21}, false);
    const Integer NavigatorTop = GridsTop + GridRow;
    Label(&Canvas, "Navigator, image", {6, NavigatorTop, LabelWidth, NavigatorTop + 16}, false);
    Label(&Canvas, "combo", {6, NavigatorTop + 16, LabelWidth, NavigatorTop + 32}, false);
    delete Form;
    Headless::ProcessMessages();
    Y += Section;
  }

  return SavePicture(Bitmap, Output, {&Editors, &Units}, true);
}
