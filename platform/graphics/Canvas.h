#pragma once
// TCanvas: the component framework's drawing surface over a device context,
// with an owned font, pen and brush that are selected into the DC whenever
// they change. Descendants create the DC on demand (CreateHandle): the
// bitmap canvas a memory DC, the control canvases of the window layer a
// window DC.

#include <memory>

#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Text.h"

class TGraphic;

GW_ENUM(TFillStyle, fsSurface, fsBorder);
using TCopyMode = Integer;

constexpr Integer cmBlackness = Integer(BLACKNESS);
constexpr Integer cmDstInvert = Integer(DSTINVERT);
constexpr Integer cmMergeCopy = Integer(MERGECOPY);
constexpr Integer cmMergePaint = Integer(MERGEPAINT);
constexpr Integer cmNotSrcCopy = Integer(NOTSRCCOPY);
constexpr Integer cmNotSrcErase = Integer(NOTSRCERASE);
constexpr Integer cmPatCopy = Integer(PATCOPY);
constexpr Integer cmPatInvert = Integer(PATINVERT);
constexpr Integer cmPatPaint = Integer(PATPAINT);
constexpr Integer cmSrcAnd = Integer(SRCAND);
constexpr Integer cmSrcCopy = Integer(SRCCOPY);
constexpr Integer cmSrcErase = Integer(SRCERASE);
constexpr Integer cmSrcInvert = Integer(SRCINVERT);
constexpr Integer cmSrcPaint = Integer(SRCPAINT);
constexpr Integer cmWhiteness = Integer(WHITENESS);

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

class TCanvas : public TPersistent {
  GW_CLASS(TCanvas, TPersistent)

public:
  TCanvas();
  ~TCanvas() override;

  // The DC, created on demand by CreateHandle; EInvalidOperation "Canvas
  // does not allow drawing" when there is none. Drawing straight on it
  // finds the brush selected that a fill left to select.
  HDC Handle();
  // The DC for drawing that takes nothing from its brush (text on a clear
  // background, frames in their own colours): a brush a fill left to select
  // stays unselected, as a control's paint mostly fills and draws only such.
  HDC HandleWithBrushPending();
  // Attaches a DC that the caller owns (null detaches, selecting back the
  // DC's previous objects).
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return &FFont; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  TPen* Pen() const { return &FPen; }
  void SetPen(TPen* Value) { FPen.Assign(Value); }
  TBrush* Brush() const { return &FBrush; }
  void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  // ETO_* options added to every TextOut and TextRect.
  Integer TextFlags() const { return FTextFlags; }
  void SetTextFlags(Integer Value) { FTextFlags = Value; }

  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  TColor Pixels(Integer X, Integer Y);
  void SetPixels(Integer X, Integer Y, TColor Value);
  // The visible clip bounds (logical coordinates).
  TRect ClipRect();

  // Lock/Unlock nest; the window layer's painting checks LockCount.
  void Lock() { ++FLockCount; }
  void Unlock() {
    if (FLockCount > 0) --FLockCount;
  }
  bool TryLock() {
    Lock();
    return true;
  }
  Integer LockCount() const { return FLockCount; }

  // Drawing. Each fires OnChanging before and OnChange after. A fill takes
  // the brush as it is and leaves selecting it to what needs it selected.
  void MoveTo(Integer X, Integer Y);
  void LineTo(Integer X, Integer Y);
  void Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);
  void DrawFocusRect(const TRect& Rect);
  void Polygon(const TPoint* Points, Integer Count);
  void Polyline(const TPoint* Points, Integer Count);
  void Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2);
  void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3);
  // The brush colour fills the text background unless the brush is clear.
  void TextOut(Integer X, Integer Y, const String& Text);
  // Clipped to Rect (which is filled first unless the brush is clear).
  void TextRect(const TRect& Rect, Integer X, Integer Y, const String& Text);
  Integer TextWidth(const String& Text) { return TextExtent(Text).cx; }
  Integer TextHeight(const String& Text) { return TextExtent(Text).cy; }
  TSize TextExtent(const String& Text);
  void Draw(Integer X, Integer Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // StretchBlt from Source's rectangle with CopyMode.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  // Copies Source's rectangle, drawing its pixels of Color with the brush
  // (a clear brush leaves the canvas there).
  void BrushCopy(const TRect& Dest, TBitmap* Source, const TRect& SourceRect, TColor Color);

  const TNotifyEvent& OnChange() const;
  void SetOnChange(const TNotifyEvent& Value);
  const TNotifyEvent& OnChanging() const;
  void SetOnChanging(const TNotifyEvent& Value);

  // Makes sure the handle exists and the objects are selected. Inline: a
  // paint asks at every call and mostly finds them there.
  void RequiredState(TCanvasState Required) {
    if (!(Required <= FState)) [[unlikely]]
      MakeState(Required);
  }

protected:
  virtual void Changing();
  virtual void Changed();
  // Descendants create and attach a DC here (through SetHandle).
  virtual void CreateHandle() {}

private:
  HDC FHandle = nullptr;
  TCanvasState FState;
  // A fill drew with the brush since the handle was set, not selecting it.
  bool FBrushPending = false;
  TCopyMode FCopyMode = cmSrcCopy;
  Integer FTextFlags = 0;
  Integer FLockCount = 0;
  // What the DC held before our objects were selected.
  HGDIOBJ FOldFont = nullptr;
  HGDIOBJ FOldPen = nullptr;
  HGDIOBJ FOldBrush = nullptr;
  // The change events, set on few canvases (a bitmap's): kept apart, so a
  // control's paint, which reads the canvas for every window, reads fewer
  // lines of it.
  struct TChangeEvents {
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;
  };
  std::unique_ptr<TChangeEvents> FEvents;
  TChangeEvents& Events();
  // Held in the canvas, not behind pointers: a control's paint reads them
  // with the control's own lines (see TCustomControl). Handed out from a
  // const canvas as its state. The font's handle follows the fields above;
  // the brush's, read at every fill, comes last, next to a descendant's
  // first fields (a control canvas's DC and stamps); the pen, which few
  // paints use, lies between.
  mutable TFont FFont;
  mutable TPen FPen;
  mutable TBrush FBrush;

  void FontChanged(TObject* Sender);
  void PenChanged(TObject* Sender);
  void BrushChanged(TObject* Sender);
  void CreateFont();
  void CreatePen();
  void CreateBrush();
  void DeselectHandles();
  void MakeState(TCanvasState Required);
  // The handle for a drawing given the brush: selecting it waits.
  void RequireBrushPending();
};

// DrawText with the canvas's font and a clear background; disabled text is
// engraved: a highlight copy one pixel down and right under a shadow one.
// Leaves the brush solid.
void DrawStateText(TCanvas* Canvas, const String& Text, TRect R, UINT Format, bool Enabled);
