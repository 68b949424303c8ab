#pragma once
// The group box: a container control with a frame and a caption in one of
// thirteen places, built on the editor control so that it shares the
// editors' styles, look and feel and painting.

#include <memory>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"

class TBitmap;
class TFont;

GW_ENUM(TgwCaptionAlignment, alTopLeft, alTopCenter, alTopRight, alBottomLeft, alBottomCenter,
        alBottomRight, alLeftTop, alLeftCenter, alLeftBottom, alRightTop, alRightCenter,
        alRightBottom, alCenterCenter);

// The side a caption sits on: 0 top, 1 bottom, 2 left, 3 right, 4 centre.
enum TgwCaptionPosition : Integer { cpTop, cpBottom, cpLeft, cpRight, cpCenter };
TgwCaptionPosition gwGroupBoxCaptionPosition(TgwCaptionAlignment AAlignment);

class TgwCustomGroupBox;

class TgwCustomGroupBoxProperties : public TgwCustomEditProperties {
  GW_CLASS(TgwCustomGroupBoxProperties, TgwCustomEditProperties)

public:
  using TgwCustomEditProperties::TgwCustomEditProperties;
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
};

// The caption's text goes into the text view info's TextRect.
class TgwGroupBoxViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwGroupBoxViewInfo, TgwCustomTextEditViewInfo)

public:
  TgwGroupBoxViewInfo();
  ~TgwGroupBoxViewInfo() override;
  void PaintContent(TgwCanvas* Canvas) override;

  TRect CaptionRect;
  // The caption drawn off-screen, the size of the caption rectangle.
  std::unique_ptr<TBitmap> CaptionBitmap;

private:
  TgwCustomGroupBox* Box() const;
  void PaintNativeFrame(TgwCanvas* Canvas);
  void PaintOwnFrame(TgwCanvas* Canvas);
  void PaintFrame(TgwCanvas* Canvas);
  void PaintCaptionText(TgwCanvas* Canvas, bool AOnBitmap);
};

class TgwGroupBoxViewData : public TgwCustomEditViewData {
  GW_CLASS(TgwGroupBoxViewData, TgwCustomEditViewData)

public:
  using TgwCustomEditViewData::TgwCustomEditViewData;
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  Integer HitTestButtons(TgwCanvas* ACanvas, const TPoint& AMousePos, Integer AButton,
                         TShiftState AShift, bool AIsMouseEvent) override;
  TColor GetFrameState(TgwCustomEditViewInfo* AViewInfo) override;
  void GetClientArea(TRect& AExtent) override;
  void MeasureContent(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                      TRect& AExtent) override;
  bool HasOwnerEdit() const override;
  bool IsNativeLookAvailable(TgwLookAndFeel* ALookAndFeel) const override;

  TgwCustomGroupBox* Box() const;
  TgwCaptionAlignment Alignment() const;

private:
  void LayOutCaption(TgwCanvas* ACanvas, TgwGroupBoxViewInfo* AInfo);
  void LayOutSkinCaption(TgwCanvas* ACanvas, TgwGroupBoxViewInfo* AInfo,
                         TgwLookAndFeelPainterClass ASkin);
};

class TgwCustomGroupBox : public TgwCustomEdit {
  GW_CLASS(TgwCustomGroupBox, TgwCustomEdit)

public:
  explicit TgwCustomGroupBox(TComponent* AOwner) : TgwCustomGroupBox(AOwner, false) {}
  TgwCustomGroupBox(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomGroupBox() override;

  TgwCaptionAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TgwCaptionAlignment Value);
  // Kept for old form descriptions only.
  TColor CaptionBkColor() const { return FCaptionBkColor; }
  void SetCaptionBkColor(TColor Value) { FCaptionBkColor = Value; }
  TFont* CaptionFont() const { return FCaptionFont.get(); }
  // The control's text; vertical captions without the accelerator prefix.
  const String& CaptionText() const { return FCaptionText; }
  TgwGroupBoxViewInfo* GroupViewInfo() const;

  // Copies the style's font, turned for vertical captions.
  void RebuildCaptionFont();
  void RebuildCaptionText();
  // Puts the caption font on a canvas, in the theme's text colour when native.
  void ApplyCaptionFont(TgwCanvas* ACanvas);
  // TextHeight("Qq") of the caption font on the screen canvas.
  Integer CaptionTextHeight() const;

  TgwCustomEditPropertiesClass PropertiesType() const override;
  bool IsAutoSizing() const override { return false; }
  bool ShouldFocusOnClick() const override { return false; }
  bool UsesParentBackground() const override { return true; }
  bool HostsChildControls() const override { return true; }
  void GetOuterFrameRect(TRect& R) override;
  TgwContainerStyle* SelectStateStyle() override;
  TgwContainerStyleValues StyleValueMask() const override;
  bool PaintsParentBackground() const override;
  void ApplyStyleChange(TgwContainerStyle* Sender) override;
  void BroadcastFontChange() override;
  void HandleTextChange() override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;

protected:
  void AdjustClientRect(TRect& Rect) override;
  void CMDialogChar(TWMChar& Message);

private:
  TgwCaptionAlignment FAlignment = alTopLeft;
  TColor FCaptionBkColor = clBtnFace;
  std::unique_ptr<TFont> FCaptionFont;
  bool FSelectingFirst = false;
  String FCaptionText;
};

class TgwGroupBox : public TgwCustomGroupBox {
  GW_CLASS(TgwGroupBox, TgwCustomGroupBox)

public:
  using TgwCustomGroupBox::TgwCustomGroupBox;
};

// Registers the group box class for form descriptions.
TUnit gwGroupBoxUnit();
