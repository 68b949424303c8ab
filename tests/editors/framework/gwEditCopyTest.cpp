// An editor painted as a copy (as the platform paints a control elsewhere,
// a data-aware editor for another record): a bound text editor shows its
// field's value, not the text in its own window.

#include "tests/support/editors/gwEditTestFixture.h"

#include "core/gwDWMApi.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/WinMessages.h"

namespace {

// The text kind bound to the fake field.
class TCopyTextEdit : public TgwTextEdit {
  GW_CLASS(TCopyTextEdit, TgwTextEdit)

public:
  explicit TCopyTextEdit(TComponent* AOwner) : TgwTextEdit(AOwner, false) { SetUpEditor(); }
  TgwEditDataBindingClass DataBindingType() const override {
    return TTestFieldBinding::StaticClass();
  }
  TTestFieldBinding* Field() const { return static_cast<TTestFieldBinding*>(DataBinding()); }
};

class EditCopyTest : public EditControlTest {
protected:
  void SetUp() override {
    EditControlTest::SetUp();
    TextUnits.Initialize();
  }
  void TearDown() override {
    EditControlTest::TearDown();
    TextUnits.Finalize();
  }
  // How many pixels of the copy's text rectangle are not the window colour.
  static Integer CopyInk(TgwCustomTextEdit* Edit) {
    TBitmap Copy(Edit->Width(), Edit->Height());
    HDC DC = Copy.Canvas()->Handle();
    Edit->SetControlState(Edit->ControlState() + TControlState{csPaintCopy});
    Edit->Perform(TWMPaint::Make(DC));
    Edit->SetControlState(Edit->ControlState() - TControlState{csPaintCopy});
    const TRect T = Edit->TextViewInfo()->TextRect;
    const COLORREF Window = ColorToRGB(clWindow);
    Integer Ink = 0;
    for (Integer Y = T.Top; Y < T.Bottom; ++Y)
      for (Integer X = T.Left; X < T.Right; ++X)
        Ink += (GetPixel(DC, X, Y) & 0xFFFFFF) != Window;
    return Ink;
  }

  TUnitList TextUnits{gwDWMApiUnit(), gwEditPaintUtilsUnit(), gwEditUtilsUnit(), gwTextEditUnit()};
};

} // namespace

GW_DEFINE_CLASS(TCopyTextEdit) {}

TEST_F(EditCopyTest, ACopyOfABoundTextEditorShowsItsFieldsValue) {
  // Right-aligned and unfocused, the editor paints its own text itself.
  auto* Edit = NewEdit<TCopyTextEdit>({10, 10, 130, 31});
  Edit->Properties()->Alignment()->SetHorz(taRightJustify);
  Edit->Field()->Field = String("WWWW");
  Edit->Field()->RefreshEditDisplay();
  Process();
  ASSERT_EQ(VarToStr(Edit->EditValue()), "WWWW");
  ASSERT_GT(CopyInk(Edit), 0);
  // The field moves to another record's value; the window keeps its own.
  Edit->Field()->Field = Null();
  EXPECT_EQ(CopyInk(Edit), 0);
  Edit->Field()->Field = String("MMMM");
  EXPECT_GT(CopyInk(Edit), 0);
  EXPECT_EQ(VarToStr(Edit->EditValue()), "WWWW");
}
