// The vertical grid's gallery: the battle and influence calculators and a
// category tree with a multi-editor row, in both paint styles side by side,
// drawn on the headless screen and written as a PNG.
//
//   vertical-grid-gallery [output.png]     (default docs/vertical-grid.png)

#include <cstdio>
#include <functional>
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
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/gwEditorsUnits.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/HeadlessTesting.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVerticalGridUnits.h"

namespace {

constexpr Integer GridWidth = 240;
constexpr Integer TitleHeight = 22;
constexpr Integer Gap = 16;

struct TSpinRow {
  const char* Caption;
  bool Grouped;
  bool Editing;
  Integer Value;
};

TgwEditorRow* AddSpinRow(TgwVirtualVerticalGrid* AGrid, const TSpinRow& ASpec,
                         TgwCustomRow* AParent = nullptr) {
  auto* Row = static_cast<TgwEditorRow*>(AGrid->AddChildRow(AParent, ClassOf<TgwEditorRow>()));
  Row->Properties()->SetCaption(ASpec.Caption);
  Row->Properties()->SetEditPropertiesClassName("TgwSpinEditProperties");
  auto* Spin = static_cast<TgwSpinEditProperties*>(Row->Properties()->EditProperties());
  if (ASpec.Grouped) Spin->SetDisplayFormat("0,");
  Row->Properties()->Options()->SetEditing(ASpec.Editing);
  Row->Properties()->SetValue(ASpec.Value);
  return Row;
}

void BattleCalculator(TgwVirtualVerticalGrid* AGrid) {
  const TSpinRow Rows[] = {
      {"Численность атакующих", true, true, 100000},  {"Бонус атакующих", false, true, 100},
      {"Численность защитников", true, true, 100000}, {"Бонус защитников", false, true, 100},
      {"Потери атакующих", true, false, 25000},       {"Остаток атакующих", true, false, 75000},
      {"Потери защитников", true, false, 25000},      {"Остаток защитников", true, false, 75000},
  };
  for (const TSpinRow& Row : Rows)
    AddSpinRow(AGrid, Row);
  AGrid->FocusRow(AGrid->Rows()->Items(1));
}

void InfluenceCalculator(TgwVirtualVerticalGrid* AGrid) {
  auto* Neutral = static_cast<TgwEditorRow*>(AGrid->AddRow(ClassOf<TgwEditorRow>()));
  Neutral->Properties()->SetCaption("Нейтральная диаспора");
  Neutral->Properties()->SetEditPropertiesClassName("TgwCheckBoxProperties");
  Neutral->Properties()->SetValue(false);
  const TSpinRow Rows[] = {
      {"Текущее влияние", false, true, 0},
      {"Вложение денег", true, true, 0},
      {"Вложения конкурентов", true, true, 0},
      {"Новое влияние", false, false, 0},
  };
  for (const TSpinRow& Row : Rows)
    AddSpinRow(AGrid, Row);
  AGrid->FocusRow(AGrid->Rows()->Items(2));
}

// A category with a nested category, an editor row and a multi-editor row.
void CategoryTree(TgwVirtualVerticalGrid* AGrid) {
  auto* Army = static_cast<TgwCategoryRow*>(AGrid->AddRow(ClassOf<TgwCategoryRow>()));
  Army->Properties()->SetCaption("Армия");
  AddSpinRow(AGrid, {"Численность", true, true, 12000}, Army);
  auto* Bonus = static_cast<TgwCategoryRow*>(AGrid->AddChildRow(Army, ClassOf<TgwCategoryRow>()));
  Bonus->Properties()->SetCaption("Бонусы");
  AddSpinRow(AGrid, {"Атака", false, true, 120}, Bonus);
  auto* Pair =
      static_cast<TgwMultiEditorRow*>(AGrid->AddChildRow(Bonus, ClassOf<TgwMultiEditorRow>()));
  const std::pair<const char*, Integer> Editors[] = {{"Мин.", 10}, {"Макс.", 90}};
  for (const auto& [Caption, Value] : Editors) {
    auto* Editor = Pair->Properties()->Editors()->AddEditor();
    Editor->SetCaption(Caption);
    Editor->SetEditPropertiesClassName("TgwSpinEditProperties");
    Editor->SetValue(Value);
  }
  AddSpinRow(AGrid, {"Защита", false, true, 80}, Army);
  AGrid->FocusRow(AGrid->Rows()->Items(1));
}

struct TGallerySection {
  const char* Title;
  Integer Height;
  std::function<void(TgwVirtualVerticalGrid*)> Fill;
};

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/vertical-grid.png";
  const std::vector<TGallerySection> Sections = {
      {"Battle calculator", 150, BattleCalculator},
      {"Influence calculator", 95, InfluenceCalculator},
      {"Categories and a multi-editor row", 120, CategoryTree},
  };
  const TgwvgPaintStyle Styles[] = {psdotNet, psClassic};
  const char* const StyleNames[] = {"dotNet", "Classic"};
  const Integer Width = 2 * GridWidth + 3 * Gap;
  Integer Height = TitleHeight;
  for (const TGallerySection& Section : Sections)
    Height += TitleHeight + Section.Height + Gap;

  Headless::TScreen Screen{Width + 40, Height + 40};
  InitControls();
  TUnitList Units;
  gwAddCoreUnits(Units);
  Units.Add(gwDataStorageUnit());
  gwAddEditorsUnits(Units);
  gwAddVerticalGridUnits(Units);
  Units.Initialize();

  TBitmap Bitmap(Width, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, Width, Height}, clWhite);
  for (Integer S = 0; S < 2; ++S)
    Label(&Canvas, StyleNames[S],
          {Gap + S * (GridWidth + Gap), 0, Gap + (S + 1) * GridWidth, TitleHeight}, true);
  Integer Y = TitleHeight;
  for (const TGallerySection& Section : Sections) {
    Label(&Canvas, Section.Title, {Gap, Y, Width, Y + TitleHeight}, true);
    for (Integer S = 0; S < 2; ++S) {
      auto* Form = new TForm(nullptr);
      Form->SetBorderStyle(bsNone);
      Form->SetBounds(0, 0, GridWidth, Section.Height);
      auto* Grid = new TgwVirtualVerticalGrid(Form);
      Grid->SetBounds(0, 0, GridWidth, Section.Height);
      Grid->SetParent(Form);
      Grid->OptionsView()->SetRowHeaderWidth(160);
      Grid->OptionsView()->SetPaintStyle(Styles[S]);
      Grid->DataController()->SetStoredRecordCount(1);
      Grid->DataController()->FocusRow(0);
      Form->Show();
      Headless::ProcessMessages();
      Section.Fill(Grid);
      Grid->SetFocus();
      Headless::ProcessMessages();
      const Integer Left = Gap + S * (GridWidth + Gap);
      CopyWindowPixels(&Canvas, Form->Handle(), GridWidth, Section.Height, {Left, Y + TitleHeight});
      delete Form;
      Headless::ProcessMessages();
    }
    Y += TitleHeight + Section.Height + Gap;
  }

  return SavePicture(Bitmap, Output, {&Units}, true);
}
