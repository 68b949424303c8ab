// The filter control's gallery: for each look and feel, a filter of nested
// groups with "between", "in" and a blank value, one value focused and the
// add-condition button hot, drawn on the headless screen and written as a
// PNG.
//
//   filter-control-gallery [output.png]     (default docs/filter-control.png)

#include <vector>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwCoreUnits.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwDataStorage.h"
#include "data/gwVariants.h"
#include "editors/gwEditorsUnits.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "filtercontrol/gwFilterControl.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/filtercontrol/gwFixedFilterItems.h"

namespace {

constexpr Integer FormWidth = 620;
constexpr Integer ControlHeight = 190;
constexpr Integer TitleHeight = 22;

const TgwLookAndFeelKind Kinds[] = {lfFlat, lfStandard, lfUltraFlat, lfOffice11};
const char* const KindNames[] = {"Flat", "Standard", "UltraFlat", "Office11"};

// Three items: a product name, a quantity and a city.
TFixedFilterItems* NewGalleryItems() {
  return new TFixedFilterItems(nullptr, {{"Product", "Product", TgwStringValueType::Class()},
                                         {"Quantity", "Quantity", TgwIntegerValueType::Class()},
                                         {"City", "City", TgwStringValueType::Class()}});
}

using gwFilterControl::TgwConditionViewInfo;

TgwConditionViewInfo* AddRow(TgwFilterControl* Control, TgwCustomFilterControl::TRow* At,
                             Integer Item, TgwFilterControlOperator Operator,
                             std::vector<std::pair<Variant, String>> Values) {
  Control->AddCondition(At);
  auto* Row = As<TgwConditionViewInfo>(Control->FocusedRow());
  Row->SetItemIndex(Item);
  Row->SetOperator(Operator);
  while (Row->ValueCount() < Integer(Values.size()))
    Row->AddValue();
  for (Integer I = 0; I < Integer(Values.size()); ++I)
    Row->Values(I) = {Values[size_t(I)].first, Values[size_t(I)].second};
  return Row;
}

// Product like "Ch%", and (Quantity between 10 and 20, or City in (Oslo,
// Bergen), or City not equal to a blank value).
void FillFilter(TgwFilterControl* Control) {
  AddRow(Control, nullptr, 0, fcopLike, {{"Ch%", "Ch%"}});
  Control->AddGroup();
  auto* Group = Control->Rows(2);
  As<gwFilterControl::TgwGroupViewInfo>(Group)->SetJunction(fjOr);
  auto* First = As<TgwConditionViewInfo>(Control->Rows(3));
  First->SetItemIndex(1);
  First->SetOperator(fcopBetween);
  First->Values(0) = {10, "10"};
  First->Values(1) = {20, "20"};
  AddRow(Control, Group, 2, fcopInList, {{"Oslo", "Oslo"}, {"Bergen", "Bergen"}});
  AddRow(Control, Group, 2, fcopNotEqual, {{Null(), ""}});
  Control->FocusRow(Control->Rows(4));
  Control->SetFocusPart(fhpValue, 1);
}

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/filter-control.png";
  const Integer Section = TitleHeight + ControlHeight + 8;
  Headless::TScreen Screen{FormWidth + 40, Section + 40};
  InitControls();
  TUnitList Units;
  gwAddCoreUnits(Units);
  Units.Add(gwDataStorageUnit());
  gwAddEditorsUnits(Units);
  Units.Initialize();

  const Integer Height = Integer(std::size(Kinds)) * Section;
  TBitmap Bitmap(FormWidth, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, FormWidth, Height}, clWhite);
  Integer Y = 0;
  for (Integer K = 0; K < Integer(std::size(Kinds)); ++K) {
    auto* Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, FormWidth, ControlHeight);
    auto* Items = NewGalleryItems();
    auto* Control = new TgwFilterControl(Form);
    Control->SetBounds(0, 0, FormWidth, ControlHeight);
    Control->SetParent(Form);
    Control->LookAndFeel()->SetKind(Kinds[K]);
    Control->LookAndFeel()->SetNativeStyle(false);
    Control->SetLinkComponent(Items);
    Form->Show();
    Headless::ProcessMessages();
    FillFilter(Control);
    Control->SetFocus();
    Headless::ProcessMessages();
    const TRect Add = Control->ViewInfo()->AddConditionRect();
    const TPoint Hot = Control->ClientToScreen({Add.Left + 4, Add.Top + 4});
    Headless::MoveMouse(Hot.X, Hot.Y);
    Headless::ProcessMessages();
    CopyWindowPixels(&Canvas, Form->Handle(), FormWidth, ControlHeight, {0, Y + TitleHeight});
    Label(&Canvas, KindNames[K], {6, Y, FormWidth, Y + TitleHeight}, true);
    delete Form;
    delete Items;
    Headless::ProcessMessages();
    Y += Section;
  }

  return SavePicture(Bitmap, Output, {&Units}, true);
}
