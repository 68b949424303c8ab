// Large values as a new user meets them: lines typed into a memo, the
// picture editor's menu and clipboard keys, and the blob editors' popups
// for a memo and a picture, closed by OK and by Esc.
//
//   large-values-demo                 shows the form (on SDL2 when there is a display)
//   large-values-demo --script DIR    under an X server: clicks, types and writes DIR/*.png

#include <functional>
#include <vector>

#include "editors/gwBlobEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwEditorsUnits.h"
#include "editors/gwImage.h"
#include "editors/gwMemo.h"
#include "examples/demo-support/DemoProgram.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Labels.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Streams.h"

namespace {

// A JPEG value of stripes, as a database would hold a photograph.
String StripesValue(Integer W, Integer H) {
  TBitmap Bitmap(W, H);
  for (Integer X = 0; X < W; X += 8) {
    Bitmap.Canvas()->Brush()->SetColor(X / 8 % 2 ? TColor(0x3070D0) : TColor(0x20A0F0));
    Bitmap.Canvas()->FillRect({X, 0, X + 8, H});
  }
  TJPEGImage Jpeg;
  Jpeg.Assign(&Bitmap);
  TMemoryStream Stream;
  Jpeg.SaveToStream(&Stream);
  return String(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Large values");
    SetBounds(40, 40, 460, 330);
    SetColor(clBtnFace);
    Notes = Add<TgwMemo>("Notes", {110, 16, 220, 70});
    Photo = Add<TgwImage>("Photo", {110, 96, 160, 110});
    Photo->Properties()->SetGraphicClassName("TJPEGImage");
    Photo->SetEditValue(StripesValue(120, 80));
    Remarks = Add<TgwBlobEdit>("Remarks", {110, 220, 220, 24});
    Remarks->Properties()->SetBlobEditKind(bekMemo);
    Remarks->Properties()->SetBlobPaintStyle(bpsText);
    Remarks->SetEditValue(String("First line\r\nsecond line"));
    Scan = Add<TgwBlobEdit>("Scan", {110, 256, 220, 24});
    Scan->Properties()->SetBlobEditKind(bekPict);
    Scan->Properties()->SetPictureGraphicClassName("TJPEGImage");
    Scan->SetEditValue(StripesValue(200, 120));
  }

  TgwMemo* Notes;
  TgwImage* Photo;
  TgwBlobEdit* Remarks;
  TgwBlobEdit* Scan;

private:
  template <class T> T* Add(const char* ACaption, const TRect& R) {
    auto* Caption = new TLabel(this);
    Caption->SetParent(this);
    Caption->SetBounds(16, R.Top + 4, 90, 16);
    Caption->SetCaption(ACaption);
    auto* Edit = new T(this);
    Edit->SetParent(this);
    Edit->SetBounds(R.Left, R.Top, R.Right, R.Bottom);
    return Edit;
  }
};

// The point of an editor's drop-down button: its right end.
TPoint ButtonOf(TControl* C) {
  return C->ClientToScreen({C->Width() - 8, C->Height() / 2});
}

// The scripted user; one key or click per step, since the server maps a
// spare key to each typed character in turn. Each step waits for what the
// last input does.
class TScript : public TDemoStepScript {
public:
  TScript(TDemoForm* AForm, String ADir) : TDemoStepScript(AForm, std::move(ADir)), F(AForm) {
    const String Remarks = VarToStr(F->Remarks->EditValue());
    const String Scan = VarToStr(F->Scan->EditValue());
    Steps = {
        [this] { Shot("1-start.png"); },
        [this] { Click(Center(F->Notes)); },
        [this] { Type("H"); },
        [this] { Type("i"); },
        [this] { PressKey("Return"); },
        [this] { Type("я"); },
        [this] {
          Check(F->Notes->Text() == "Hi\r\nя", "two lines typed into the memo");
          Shot("2-memo.png");
          RightClick(Center(F->Photo));
        },
        [this] { Shot("3-picture-menu.png"); },
        [this] { PressKey("Escape"); },
        [this] { Click(Center(F->Photo)); },
        [this] {
          PressKey("x", true);
          Await([this] { return F->Photo->Picture()->Graphic() == nullptr; });
        },
        [this] {
          Check(F->Photo->Picture()->Graphic() == nullptr, "Ctrl+X cuts the picture");
          Shot("4-picture-cut.png");
          PressKey("v", true);
          Await([this] { return F->Photo->Picture()->Width() == 120; });
        },
        [this] {
          Check(F->Photo->Picture()->Width() == 120, "Ctrl+V pastes it back");
          Click(ButtonOf(F->Remarks));
          Await([this] { return F->Remarks->PopupOpen(); });
        },
        [this] {
          Check(F->Remarks->PopupOpen(), "the memo popup opens");
          Shot("5-memo-popup.png");
          Type("X");
          Await([this] { return F->Remarks->OkButton() && F->Remarks->OkButton()->Enabled(); });
        },
        [this] {
          Check(F->Remarks->OkButton() && F->Remarks->OkButton()->Enabled(),
                "OK is enabled by the change");
          Shot("6-memo-changed.png");
          Click(Center(F->Remarks->OkButton()));
          Await([this] { return !F->Remarks->PopupOpen(); });
        },
        [this, Remarks] {
          const String Now = VarToStr(F->Remarks->EditValue());
          Check(!F->Remarks->PopupOpen() && Now != Remarks && Now.find('X') != String::npos,
                "OK saves the memo");
          Shot("7-memo-saved.png");
          Click(ButtonOf(F->Scan));
          Await([this] { return F->Scan->PopupOpen(); });
        },
        [this] {
          Check(F->Scan->PopupOpen(), "the picture popup opens");
          Shot("8-picture-popup.png");
          PressKey("Escape");
          Await([this] { return !F->Scan->PopupOpen(); });
        },
        [this, Scan] {
          Check(!F->Scan->PopupOpen() && VarToStr(F->Scan->EditValue()) == Scan,
                "Esc keeps the picture value byte for byte");
          Shot("9-closed.png");
        },
    };
  }

private:
  TDemoForm* F;
};

} // namespace

int main(int argc, char** argv) {
  return RunDemoOf<TDemoForm, TScript>(argc, argv, DemoUnitsOf(gwAddEditorsUnits));
}
