#pragma once
// The screen (forms, the active form and control, cursors, monitors, fonts,
// pixels per inch) and the mouse (position, capture, drag threshold, wheel).

#include <map>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"

class TMonitor : public TObject {
  GW_CLASS(TMonitor, TObject)

public:
  TMonitor(HMONITOR AHandle, Integer ANumber) : FHandle(AHandle), FNumber(ANumber) {}
  HMONITOR Handle() const { return FHandle; }
  Integer MonitorNum() const { return FNumber; }
  TRect BoundsRect() const;
  TRect WorkareaRect() const;
  bool Primary() const;
  Integer Left() const { return BoundsRect().Left; }
  Integer Top() const { return BoundsRect().Top; }
  Integer Width() const { return BoundsRect().Width(); }
  Integer Height() const { return BoundsRect().Height(); }

private:
  HMONITOR FHandle;
  Integer FNumber;
};

class TScreen : public TComponent {
  GW_CLASS(TScreen, TComponent)

public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  Integer FormCount() const { return Integer(FForms.size()); }
  TCustomForm* Forms(Integer Index) const { return FForms.at(size_t(Index)); }
  TCustomForm* ActiveForm() const { return FActiveForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }

  // The override cursor for every control (crDefault: none).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The cursor of an id: the standard shapes, and any registered under it.
  HCURSOR Cursors(TCursor Id) const;
  void SetCursors(TCursor Id, HCURSOR Value);

  Integer Width() const;
  Integer Height() const;
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  Integer MonitorCount() const;
  TMonitor* Monitors(Integer Index) const;
  TMonitor* MonitorFromPoint(TPoint Point) const;
  TMonitor* MonitorFromRect(const TRect& Rect) const;
  TMonitor* MonitorFromWindow(HWND Window) const;
  // 96 unless set (tests scale forms by setting it).
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  TFont* MenuFont() const { return FMenuFont.get(); }
  TFont* HintFont() const { return FHintFont.get(); }
  TFont* IconFont() const { return FIconFont.get(); }
  // The font new forms start with.
  TFont* DefaultFont() const { return FDefaultFont.get(); }

  // For forms: they join and leave the list, become active, focus controls.
  void AddForm(TCustomForm* Form);
  void RemoveForm(TCustomForm* Form);
  void SetActiveForm(TCustomForm* Form);
  void SetActiveControl(TWinControl* Control);
  GW_EVENT_PROPERTY(TNotifyEvent, OnActiveFormChange)
  GW_EVENT_PROPERTY(TNotifyEvent, OnActiveControlChange)

private:
  TMonitor* MonitorOf(HMONITOR Handle) const;

  std::vector<TCustomForm*> FForms;
  TCustomForm* FActiveForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCursor FCursor = crDefault;
  std::map<TCursor, HCURSOR> FCursors;
  mutable std::vector<std::unique_ptr<TMonitor>> FMonitors;
  Integer FPixelsPerInch = 96;
  std::unique_ptr<TFont> FMenuFont;
  std::unique_ptr<TFont> FHintFont;
  std::unique_ptr<TFont> FIconFont;
  std::unique_ptr<TFont> FDefaultFont;
  TNotifyEvent FOnActiveFormChange, FOnActiveControlChange;
};

class TMouse {
public:
  TMouse() = default;
  TPoint CursorPos() const;
  void SetCursorPos(TPoint Value);
  HWND Capture() const;
  void SetCapture(HWND Value);
  // The system's drag size unless set.
  Integer DragThreshold() const;
  void SetDragThreshold(Integer Value) { FDragThreshold = Value; }
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool Value) { FDragImmediate = Value; }
  Integer WheelScrollLines() const;
  bool MousePresent() const { return true; }
  bool WheelPresent() const { return true; }
  bool IsDragging() const;

private:
  Integer FDragThreshold = -1;
  bool FDragImmediate = true;
};

extern TScreen* Screen;
extern TMouse* Mouse;
