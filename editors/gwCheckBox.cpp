#include "editors/gwCheckBox.h"

#include <cmath>
#include <limits>
#include <map>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwRegion.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Accelerators.h"
#include "platform/controls/Actions.h"
#include "platform/controls/ControlMessages.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/WinMessages.h"

namespace {

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// A decimal number at Pos within the 32-bit range; Pos moves past it.
bool ReadNumber(const String& S, size_t& Pos, Integer& Number) {
  const size_t Start = Pos;
  Int64 Value = 0;
  while (Pos < S.size() && IsDigit(S[Pos])) {
    Value = Value * 10 + (S[Pos] - '0');
    if (Value > std::numeric_limits<Integer>::max()) return false;
    ++Pos;
  }
  Number = Integer(Value);
  return Pos > Start;
}

// Exactly Count characters from Pos; Pos moves past them.
bool ReadCharacters(const String& S, size_t& Pos, Integer Count, String& Text) {
  const size_t Start = Pos;
  for (Integer I = 0; I < Count; ++I) {
    if (Pos >= S.size()) return false;
    Pos = Utf8NextChar(S, Pos);
  }
  Text = S.substr(Start, Pos - Start);
  return true;
}

void AppendCaption(String& Value, const String& Caption) {
  Value += IntToStr(Integer(Utf8Length(Caption))) + ":" + Caption;
}

// Items sharing a caption are told apart only by their order within one
// state's list, so they must share their state too.
void CheckCaptionsKeepStatesApart(const TgwCheckStates& States, const IgwCheckItems& Items) {
  std::map<String, Integer> FirstWithCaption;
  for (Integer I = 0; I < Integer(States.size()); ++I) {
    const auto [It, New] = FirstWithCaption.emplace(Items.CheckItemCaption(I), I);
    if (!New && States[std::size_t(It->second)] != States[std::size_t(I)])
      throw EgwEditError(
          Format(gwLoadLocalizedString(&sgwCheckStatesSharedCaption), {It->second, I, It->first}));
  }
}

String EncodeCaptions(const TgwCheckStates& States, const IgwCheckItems& Items) {
  CheckCaptionsKeepStatesApart(States, Items);
  String Grayed, Checked;
  for (Integer I = 0; I < Integer(States.size()); ++I) {
    if (States[I] == cbsGrayed) AppendCaption(Grayed, Items.CheckItemCaption(I));
    if (States[I] == cbsChecked) AppendCaption(Checked, Items.CheckItemCaption(I));
  }
  return Checked.empty() ? Grayed : Grayed + ";" + Checked;
}

String EncodeIndices(const TgwCheckStates& States) {
  String Grayed, Checked;
  for (Integer I = 0; I < Integer(States.size()); ++I) {
    String& List = States[I] == cbsGrayed ? Grayed : Checked;
    if (States[I] == cbsUnchecked) continue;
    if (!List.empty()) List += ",";
    List += IntToStr(I);
  }
  return Checked.empty() ? Grayed : Grayed + ";" + Checked;
}

// Length-prefixed captions one after another; a ";" between two of them
// turns grayed into checked, so a ";" inside a caption is just a character.
// Items sharing a caption take the states in their order.
bool DecodeCaptions(const String& S, const IgwCheckItems& Items, TgwCheckStates& States) {
  std::vector<bool> Taken(States.size(), false);
  TgwCheckBoxState Section = cbsGrayed;
  size_t Pos = 0;
  while (Pos < S.size()) {
    if (S[Pos] == ';' && Section == cbsGrayed) {
      Section = cbsChecked;
      ++Pos;
      continue;
    }
    Integer Length;
    String Caption;
    if (!ReadNumber(S, Pos, Length) || Pos >= S.size() || S[Pos++] != ':' ||
        !ReadCharacters(S, Pos, Length, Caption))
      return false;
    Integer Found = -1;
    for (Integer I = 0; I < Integer(States.size()) && Found < 0; ++I)
      if (!Taken[I] && Items.CheckItemCaption(I) == Caption) Found = I;
    if (Found < 0) return false;
    Taken[Found] = true;
    States[Found] = Section;
  }
  return true;
}

bool DecodeIndices(const String& S, TgwCheckStates& States) {
  TgwCheckBoxState Section = cbsGrayed;
  size_t Pos = 0;
  while (Pos < S.size()) {
    if (S[Pos] == ';' && Section == cbsGrayed) {
      Section = cbsChecked;
      ++Pos;
      continue;
    }
    Integer Index;
    if (!ReadNumber(S, Pos, Index) || Index >= Integer(States.size())) return false;
    States[Index] = Section;
    if (Pos < S.size() && S[Pos] == ',') ++Pos;
  }
  return true;
}

bool IntegerOfValue(const Variant& Value, Int64& Bits) {
  if (VarIsNull(Value)) {
    Bits = 0;
    return true;
  }
  if (VarIsStr(Value)) return TryStrToInt64(VarToStr(Value), Bits);
  if (!VarIsNumeric(Value) && !VarIsType(Value, varDate)) return false;
  if (VarIsType(Value, varBoolean)) return false;
  try {
    Bits = Value.AsInt64();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool DecodeStatesString(const String& S, TgwCheckStates& States) {
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] < '0' || S[I] > '2') return false;
    if (I < States.size()) States[I] = TgwCheckBoxState(S[I] - '0');
  }
  return true;
}

bool DecodeInto(const Variant& Value, const IgwCheckItems& Items, TgwCheckStatesValueFormat Format,
                TgwCheckStates& States) {
  if (Format == cvfInteger) {
    Int64 Bits;
    if (!IntegerOfValue(Value, Bits)) return false;
    for (Integer I = 0; I < Integer(States.size()) && I < 64; ++I)
      if (Bits & (Int64(1) << I)) States[I] = cbsChecked;
    return true;
  }
  if (VarIsNull(Value)) return true;
  if (!VarIsStr(Value)) return false;
  const String S = VarToStr(Value);
  switch (Format) {
  case cvfCaptions:
    return DecodeCaptions(S, Items, States);
  case cvfIndices:
    return DecodeIndices(S, States);
  default:
    return DecodeStatesString(S, States);
  }
}

} // namespace

void gwEncodeCheckStates(const TgwCheckStates& AStates, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, Variant& AValue) {
  switch (AFormat) {
  case cvfCaptions:
    AValue = EncodeCaptions(AStates, AItems);
    break;
  case cvfIndices:
    AValue = EncodeIndices(AStates);
    break;
  case cvfInteger: {
    Int64 Bits = 0;
    for (Integer I = 0; I < Integer(AStates.size()) && I < 64; ++I)
      if (AStates[I] == cbsChecked) Bits |= Int64(1) << I;
    AValue = Bits;
    break;
  }
  case cvfStatesString: {
    String S;
    for (TgwCheckBoxState State : AStates)
      S += char('0' + Integer(State));
    AValue = S;
    break;
  }
  }
}

bool gwDecodeCheckStates(const Variant& AValue, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, TgwCheckStates& AStates) {
  AStates.assign(size_t(std::max<Integer>(AItems.CheckItemCount(), 0)), cbsUnchecked);
  if (DecodeInto(AValue, AItems, AFormat, AStates)) return true;
  AStates.assign(AStates.size(), cbsUnchecked);
  return false;
}

bool gwIsEmptyVariant(const Variant& AValue) {
  return VarIsNull(AValue) || VarIsEmpty(AValue);
}

bool gwIsIntegerText(const String& AText) {
  Integer Value;
  const String S = Trim(AText);
  return !S.empty() && TryStrToInt(S, Value);
}

bool gwIsFloatText(const String& AText) {
  const String S = Trim(AText);
  if (S.empty()) return false;
  bool SeparatorSeen = false;
  for (size_t I = 0; I < S.size(); ++I) {
    if (IsDigit(S[I])) continue;
    if (S[I] == '-' && I == 0) continue;
    if (S[I] == FormatSettings.DecimalSeparator && !SeparatorSeen) {
      SeparatorSeen = true;
      continue;
    }
    return false;
  }
  Extended Value;
  return TryStrToFloat(S, Value, FormatSettings) && std::fabs(Value) <= 1.7e308L;
}

// ===========================================================================================
// The check box editor
// ===========================================================================================

namespace {

// Made on first use, after the graphics tables: a program that never shuts
// its units down frees the mask at exit before the tables go.
std::unique_ptr<TBitmap>& CheckMarkMaskHolder() {
  static std::unique_ptr<TBitmap> Mask;
  return Mask;
}

bool SameTypeAndIdentical(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && gwVariantsIdentical(A, B);
}

TgwLookAndFeelPainterClass ClassicPainter() {
  return gwPainterClassFor(false, lfStandard);
}

TSize SystemCheckSize() {
  return ClassicPainter()->CheckBoxExtent();
}

TSize ThemedCheckSize(TgwCanvas* ACanvas) {
  SIZE Size{0, 0};
  if (HTHEME Theme = zbOpenThemeHandle(totButton))
    if (GetThemePartSize(Theme, ACanvas ? ACanvas->DeviceHandle() : nullptr, 3, 1, nullptr, TS_TRUE,
                         &Size) == S_OK)
      return {Size.cx, Size.cy};
  return SystemCheckSize();
}

void BuildCheckMarkMask() {
  TBitmap Boxes;
  Boxes.SetHandle(CreateSystemBitmap(OBM_CHECKBOXES));
  const Integer Cell = CheckBoxCellSize;
  std::unique_ptr<TBitmap>& GCheckMarkMask = CheckMarkMaskHolder();
  GCheckMarkMask = std::make_unique<TBitmap>(Cell, Cell);
  TCanvas* Mask = GCheckMarkMask->Canvas();
  TCanvas* Source = Boxes.Canvas();
  for (Integer Y = 0; Y < Cell; ++Y)
    for (Integer X = 0; X < Cell; ++X)
      Mask->SetPixels(X, Y,
                      Source->Pixels(X, Y) == Source->Pixels(Cell + X, Y) ? clWhite : clBlack);
  GCheckMarkMask->SetMonochrome(true);
}

// Blits the mask with AColor as the brush: black mask pixels take the colour.
void PaintCheckMarkFromMask(TgwCanvas* ACanvas, const TRect& AContent, TColor AColor) {
  TBitmap* GCheckMarkMask = CheckMarkMaskHolder().get();
  if (!GCheckMarkMask) return;
  ACanvas->PushDC();
  TryFinally(
      [&] {
        ACanvas->IntersectClip(AContent);
        HDC DC = ACanvas->DeviceHandle();
        HGDIOBJ Old = SelectObject(DC, gwGetSolidBrush(AColor));
        SetTextColor(DC, ColorToRGB(clBlack));
        SetBkColor(DC, ColorToRGB(clWhite));
        BitBlt(DC, AContent.Left - 2, AContent.Top - 2, GCheckMarkMask->Width(),
               GCheckMarkMask->Height(), GCheckMarkMask->Canvas()->Handle(), 0, 0, 0xB8074A);
        SelectObject(DC, Old);
      },
      [&] { ACanvas->PopDC(); });
}

TgwButtonState PainterState(TgwCheckButtonState AState) {
  static constexpr TgwButtonState States[] = {gwbsNormal, gwbsHot, gwbsPressed, gwbsDisabled};
  return States[AState];
}

void PaintThemedCheck(TgwCanvas* ACanvas, const TgwEditCheckPaintArgs& A, TgwCheckBoxState AState) {
  HTHEME Theme = zbOpenThemeHandle(totButton);
  if (!Theme) return;
  // Unchecked 1-4, checked 5-8, mixed 9-12; normal, hot, pressed, disabled.
  const Integer Base = AState == cbsChecked ? 5 : AState == cbsGrayed ? 9 : 1;
  const RECT R = A.Rect;
  if (A.DrawBackground && A.BackgroundColor != clNone &&
      IsThemeBackgroundPartiallyTransparent(Theme, 3, Base + A.ButtonState))
    ACanvas->FillArea(A.Rect, A.BackgroundColor);
  DrawThemeBackground(Theme, ACanvas->DeviceHandle(), 3, Base + A.ButtonState, &R, nullptr);
}

void PaintCheckFrame(TgwCanvas* ACanvas, const TgwEditCheckPaintArgs& A, TRect& R) {
  const Integer Offset = gwEditCheckBorderOffset(A.BorderStyle, false, false, false);
  if (Offset > 0 && A.BackgroundColor != clNone) {
    gwFillRectExcluding(ACanvas, R, gwGrowRect(R, -Offset, -Offset),
                        gwGetSolidBrush(A.BackgroundColor));
    R = gwGrowRect(R, -Offset, -Offset);
  }
  switch (A.BorderStyle) {
  case ebsSingle:
    ACanvas->PaintFrameSides(R, A.BorderColor, 1);
    break;
  case ebsThick:
    ACanvas->PaintFrameSides(R, A.BorderColor, 2);
    break;
  case ebsFlat:
    ACanvas->PaintTwoToneFrame(R, clBtnShadow, clBtnHighlight);
    ACanvas->PaintFrameSides(gwGrowRect(R, -1, -1), clBtnFace, 1);
    break;
  case ebs3D:
    ACanvas->PaintTwoToneFrame(R, clBtnShadow, clBtnHighlight);
    ACanvas->PaintTwoToneFrame(gwGrowRect(R, -1, -1), cl3DDkShadow, cl3DLight);
    break;
  case ebsUltraFlat:
  case ebsOffice11: {
    const bool Office = A.BorderStyle == ebsOffice11;
    const bool Active = A.ButtonState == cbbsHot || A.ButtonState == cbbsPressed ||
                        (A.Designing && A.ButtonState != cbbsDisabled) ||
                        (A.ButtonState == cbbsNormal && A.Focused);
    TColor Color = Active ? gwHotTrackColor(Office) : clBtnShadow;
    if (Office && A.ButtonState == cbbsNormal && !A.Focused && !A.Designing) Color = clBtnText;
    ACanvas->PaintFrameSides(R, Color, 1);
    break;
  }
  default:
    break;
  }
}

void PaintClassicCheck(TgwCanvas* ACanvas, const TgwEditCheckPaintArgs& A,
                       TgwCheckBoxState AState) {
  TRect R = A.Rect;
  // The frame control's own sunken edge is the 3-D frame: drawn whole, no
  // frame of ours and no clip.
  const bool OwnEdge = A.BorderStyle == ebs3D && A.BackgroundColor != clNone;
  if (!OwnEdge) PaintCheckFrame(ACanvas, A, R);
  const TRect Content = gwGrowRect(A.Rect, -2, -2);
  const bool ShowsMark =
      AState == cbsChecked || (AState == cbsGrayed && A.NullStyle == nssGrayedChecked);
  if (A.BorderStyle == ebsUltraFlat || A.BorderStyle == ebsOffice11) {
    const bool Office = A.BorderStyle == ebsOffice11;
    TColor Fill =
        A.ButtonState == cbbsPressed || A.ButtonState == cbbsDisabled ? clBtnFace : clWindow;
    if (AState == cbsGrayed && A.NullStyle == nssInactive) Fill = clBtnFace;
    if (Office && (A.ButtonState == cbbsHot || A.ButtonState == cbbsPressed))
      Fill = gwOfficeButtonColor(A.ButtonState == cbbsPressed, true);
    ACanvas->FillArea(Content, Fill);
    if (ShowsMark)
      PaintCheckMarkFromMask(ACanvas, Content,
                             A.ButtonState == cbbsDisabled || AState == cbsGrayed ? clBtnShadow
                                                                                  : clBtnText);
    return;
  }
  UINT Kind = DFCS_BUTTONCHECK;
  UINT State = A.BorderStyle == ebs3D ? 0 : DFCS_FLAT;
  if (A.ButtonState == cbbsDisabled) {
    State |= DFCS_PUSHED | DFCS_INACTIVE;
    if (ShowsMark) State |= DFCS_CHECKED;
  } else {
    if (AState == cbsChecked) State |= DFCS_CHECKED;
    if (AState == cbsGrayed) {
      Kind = DFCS_BUTTON3STATE;
      if (A.NullStyle == nssInactive) State |= DFCS_INACTIVE;
      if (A.NullStyle == nssGrayedChecked) State |= DFCS_CHECKED;
    }
    if (A.ButtonState == cbbsPressed) State |= DFCS_PUSHED;
  }
  // The frame control draws its own edge: it sits two pixels out.
  RECT Box = gwGrowRect(Content, 2, 2);
  if (OwnEdge) {
    DrawFrameControl(ACanvas->DeviceHandle(), &Box, DFC_BUTTON, Kind | State);
    return;
  }
  ACanvas->PushDC();
  TryFinally(
      [&] {
        ACanvas->IntersectClip(Content);
        DrawFrameControl(ACanvas->DeviceHandle(), &Box, DFC_BUTTON, Kind | State);
      },
      [&] { ACanvas->PopDC(); });
}

} // namespace

bool gwIsCheckGlyphUsable(TBitmap* AGlyph, Integer AGlyphCount) {
  return AGlyphCount > 0 && AGlyph && !AGlyph->Empty();
}

TSize gwEditCheckSize(TgwLookAndFeelPainterClass APainter, bool ANative, TBitmap* AGlyph,
                      Integer AGlyphCount) {
  if (gwIsCheckGlyphUsable(AGlyph, AGlyphCount))
    return {AGlyph->Width() / AGlyphCount, AGlyph->Height()};
  if (APainter) return APainter->CheckBoxExtent();
  if (ANative && gwIsThemeAvailable(true, totButton)) return ThemedCheckSize(nullptr);
  return SystemCheckSize();
}

Integer gwEditCheckGlyphIndex(TgwCheckBoxState AState, TgwCheckButtonState AButtonState,
                              Integer AImageCount) {
  const Integer PerLook = AImageCount % 3 == 0 || AImageCount % 2 == 1 ? 3 : 2;
  Integer Index = Integer(AState);
  if (AButtonState == cbbsPressed) Index += PerLook;
  if (Index >= AImageCount) Index %= PerLook;
  return Index;
}

Integer gwEditCheckBorderOffset(TgwEditBorderStyle ABorderStyle, bool ANative, bool AHasGlyph,
                                bool AHasPainter) {
  if (ANative || AHasGlyph || AHasPainter) return 0;
  return 2 - gwBorderWidthOf(ABorderStyle);
}

Integer gwEditCheckListBorderOffset(TgwEditBorderStyle ABorderStyle, bool ANative, bool AHasGlyph,
                                    bool AHasPainter) {
  if (ANative || AHasGlyph || AHasPainter) return 0;
  // The list's second table: flat and 3-D frames draw one pixel there.
  static constexpr Integer Widths[] = {0, 1, 2, 1, 1, 1, 1};
  return 2 - Widths[std::size_t(ABorderStyle)];
}

TBitmap* gwCheckMarkMask() {
  return CheckMarkMaskHolder().get();
}

void gwPaintEditCheck(TgwCanvas* ACanvas, const TgwEditCheckPaintArgs& AArgs) {
  TgwEditCheckPaintArgs A = AArgs;
  if (!A.DrawBackground) A.BackgroundColor = clNone;
  TgwCheckBoxState State = A.State;
  if (State == cbsGrayed && A.NullStyle == nssUnchecked) State = cbsUnchecked;
  if (gwIsCheckGlyphUsable(A.Glyph, A.GlyphCount)) {
    const Integer W = A.Glyph->Width() / A.GlyphCount, H = A.Glyph->Height();
    const Integer Index = gwEditCheckGlyphIndex(State, A.ButtonState, A.GlyphCount);
    TBitmap Image(W, H);
    Image.Canvas()->CopyRect({0, 0, W, H}, A.Glyph->Canvas(), {Index * W, 0, Index * W + W, H});
    Image.SetTransparentColor(A.Glyph->TransparentColor());
    Image.SetTransparentMode(tmFixed);
    const Integer Y = A.Rect.Top + (gwHeightOfRect(A.Rect) - H) / 2;
    gwDrawBitmapGlyphOnCanvas(ACanvas, A.Rect.Left, Y, &Image, A.ButtonState != cbbsDisabled,
                              clNone, nullptr);
    return;
  }
  if (A.Painter) {
    if (A.BackgroundColor != clNone) ACanvas->FillArea(A.Rect, A.BackgroundColor);
    const TgwButtonState S = PainterState(A.ButtonState);
    A.Painter->PaintCheckBox(ACanvas, A.Rect, S, State == cbsChecked);
    if (State == cbsGrayed && A.NullStyle == nssGrayedChecked) {
      const Integer Frame = A.Painter->CheckFrameWidth();
      A.Painter->PaintCheckMark(ACanvas, gwGrowRect(A.Rect, -Frame, -Frame), S, true, clBtnShadow);
    }
    return;
  }
  if (A.Native && gwIsThemeAvailable(true, totButton)) return PaintThemedCheck(ACanvas, A, State);
  PaintClassicCheck(ACanvas, A, State);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCheckBoxProperties) {}

GW_DEFINE_CLASS(TgwCheckBoxProperties) {
  using T = TgwCheckBoxProperties;
  Class.Property("Alignment", &T::HorzAlignment, &T::SetHorzAlignment)
      .Stored(&T::IsAlignmentStored);
  Class.Property("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).Default(false);
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwCustomEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("Caption", &T::Caption, &T::SetCaption).Stored(false);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("DisplayChecked", &T::DisplayChecked, &T::SetDisplayChecked)
      .Stored(&T::IsDisplayCheckedStored);
  Class.Property("DisplayUnchecked", &T::DisplayUnchecked, &T::SetDisplayUnchecked)
      .Stored(&T::IsDisplayUncheckedStored);
  Class.Property("DisplayGrayed", &T::DisplayGrayed, &T::SetDisplayGrayed)
      .Stored(&T::IsDisplayGrayedStored);
  Class.Property("FullFocusRect", &T::FullFocusRect, &T::SetFullFocusRect).Default(false);
  Class.Property("Glyph", &T::Glyph, &T::SetGlyph);
  Class.Property("GlyphCount", &T::GlyphCount, &T::SetGlyphCount).Default(6);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("MultiLine", &T::MultiLine, &T::SetMultiLine).Default(false);
  Class.Property("NullStyle", &T::NullStyle, &T::SetNullStyle).Default(nssGrayedChecked);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class
      .Property("UseAlignmentWhenInplace", &T::UseAlignmentWhenInplace,
                &T::SetUseAlignmentWhenInplace)
      .Default(false);
  Class.Property("ValueChecked", &T::ValueChecked, &T::SetValueChecked)
      .Stored(&T::IsValueCheckedStored);
  Class.Property("ValueGrayed", &T::ValueGrayed, &T::SetValueGrayed)
      .Stored(&T::IsValueGrayedStored);
  Class.Property("ValueUnchecked", &T::ValueUnchecked, &T::SetValueUnchecked)
      .Stored(&T::IsValueUncheckedStored);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
}

TgwCustomCheckBoxProperties::TgwCustomCheckBoxProperties(TPersistent* AOwner)
    : TgwCustomEditProperties(AOwner), FDisplayChecked(gwLoadLocalizedString(&sgwCheckBoxChecked)),
      FDisplayGrayed(gwLoadLocalizedString(&sgwCheckBoxGrayed)),
      FDisplayUnchecked(gwLoadLocalizedString(&sgwCheckBoxUnchecked)), FValueChecked(true),
      FValueGrayed(Null()), FValueUnchecked(false) {}

TgwCustomCheckBoxProperties::~TgwCustomCheckBoxProperties() = default;

bool TgwCustomCheckBoxProperties::IsLoading() const {
  for (const TPersistent* P = Owner(); P; P = gwOwnerOfPersistent(P))
    if (auto* Component = dynamic_cast<const TComponent*>(P))
      return Component->ComponentState().Contains(csLoading);
  return false;
}

void TgwCustomCheckBoxProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomCheckBoxProperties*>(Source);
  if (!Other) return TgwCustomEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomEditProperties::Assign(Source);
    SetAllowGrayed(Other->FAllowGrayed);
    SetDisplayChecked(Other->FDisplayChecked);
    SetDisplayGrayed(Other->FDisplayGrayed);
    SetDisplayUnchecked(Other->FDisplayUnchecked);
    SetFullFocusRect(Other->FFullFocusRect);
    SetGlyph(Other->FGlyph.get());
    SetGlyphCount(Other->FGlyphCount);
    SetMultiLine(Other->FMultiLine);
    SetNullStyle(Other->FNullStyle);
    SetUseAlignmentWhenInplace(Other->FUseAlignmentWhenInplace);
    SetValues(Other->FValueChecked, Other->FValueGrayed, Other->FValueUnchecked);
  });
}

namespace {
template <class T> bool StoreChanged(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}
} // namespace

void TgwCustomCheckBoxProperties::SetAllowGrayed(bool Value) {
  if (StoreChanged(FAllowGrayed, Value)) RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetCaption(const String& Value) {
  FCaption = Value;
  FCaptionAssigned = true;
  RaiseChanged();
}

bool TgwCustomCheckBoxProperties::TakeCaption(String& ACaption) {
  if (!FCaptionAssigned) return false;
  FCaptionAssigned = false;
  ACaption = FCaption;
  return true;
}

void TgwCustomCheckBoxProperties::SetDisplayChecked(const String& Value) {
  if (StoreChanged(FDisplayChecked, Value)) RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetDisplayUnchecked(const String& Value) {
  if (StoreChanged(FDisplayUnchecked, Value)) RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetDisplayGrayed(const String& Value) {
  if (StoreChanged(FDisplayGrayed, Value)) RaiseChanged();
}

bool TgwCustomCheckBoxProperties::IsDisplayCheckedStored() const {
  return FDisplayChecked != gwLoadLocalizedString(&sgwCheckBoxChecked);
}

bool TgwCustomCheckBoxProperties::IsDisplayUncheckedStored() const {
  return FDisplayUnchecked != gwLoadLocalizedString(&sgwCheckBoxUnchecked);
}

bool TgwCustomCheckBoxProperties::IsDisplayGrayedStored() const {
  return FDisplayGrayed != gwLoadLocalizedString(&sgwCheckBoxGrayed);
}

void TgwCustomCheckBoxProperties::SetFullFocusRect(bool Value) {
  if (StoreChanged(FFullFocusRect, Value)) RaiseChanged();
}

TBitmap* TgwCustomCheckBoxProperties::GlyphBitmap() {
  if (!FGlyph) {
    FGlyph = std::make_unique<TBitmap>();
    FGlyph->SetOnChange(TNotifyEvent(this, &TgwCustomCheckBoxProperties::GlyphChanged));
  }
  return FGlyph.get();
}

void TgwCustomCheckBoxProperties::GlyphChanged(TObject*) {
  RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetGlyph(TBitmap* Value) {
  if (Value)
    GlyphBitmap()->Assign(Value);
  else
    FGlyph.reset();
  RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetGlyphCount(Integer Value) {
  if (StoreChanged(FGlyphCount, Value) && FGlyph) RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetMultiLine(bool Value) {
  if (StoreChanged(FMultiLine, Value)) RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetNullStyle(TgwCheckBoxNullValueShowingStyle Value) {
  if (StoreChanged(FNullStyle, Value)) RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetUseAlignmentWhenInplace(bool Value) {
  if (StoreChanged(FUseAlignmentWhenInplace, Value)) RaiseChanged();
}

bool TgwCustomCheckBoxProperties::MatchesAnyValue(const Variant& AValue) const {
  return SameTypeAndIdentical(AValue, FValueChecked) ||
         SameTypeAndIdentical(AValue, FValueGrayed) ||
         SameTypeAndIdentical(AValue, FValueUnchecked);
}

void TgwCustomCheckBoxProperties::SetValueChecked(const Variant& Value) {
  if (!IsLoading() && (VarIsNull(Value) || MatchesAnyValue(Value))) return;
  FValueChecked = Value;
  RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetValueGrayed(const Variant& Value) {
  if (!IsLoading() && MatchesAnyValue(Value)) return;
  FValueGrayed = Value;
  RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetValueUnchecked(const Variant& Value) {
  if (!IsLoading() && (VarIsNull(Value) || MatchesAnyValue(Value))) return;
  FValueUnchecked = Value;
  RaiseChanged();
}

void TgwCustomCheckBoxProperties::SetValues(const Variant& AChecked, const Variant& AGrayed,
                                            const Variant& AUnchecked) {
  if (VarIsNull(AChecked) || VarIsNull(AUnchecked) || SameTypeAndIdentical(AChecked, AGrayed) ||
      SameTypeAndIdentical(AChecked, AUnchecked) || SameTypeAndIdentical(AGrayed, AUnchecked))
    return;
  FValueChecked = AChecked;
  FValueGrayed = AGrayed;
  FValueUnchecked = AUnchecked;
  RaiseChanged();
}

bool TgwCustomCheckBoxProperties::IsValueCheckedStored() const {
  return !SameTypeAndIdentical(FValueChecked, Variant(true));
}

bool TgwCustomCheckBoxProperties::IsValueGrayedStored() const {
  return !VarIsNull(FValueGrayed);
}

bool TgwCustomCheckBoxProperties::IsValueUncheckedStored() const {
  return !SameTypeAndIdentical(FValueUnchecked, Variant(false));
}

TAlignment TgwCustomCheckBoxProperties::HorzAlignment() {
  return Alignment()->Horz();
}

void TgwCustomCheckBoxProperties::SetHorzAlignment(TAlignment Value) {
  Alignment()->SetHorz(Value);
}

TgwCheckBoxState TgwCustomCheckBoxProperties::StateOfValue(const Variant& AEditValue) const {
  if (gwVariantsIdentical(AEditValue, FValueChecked)) return cbsChecked;
  if (gwVariantsIdentical(AEditValue, FValueUnchecked)) return cbsUnchecked;
  return cbsGrayed;
}

const Variant& TgwCustomCheckBoxProperties::ValueOfState(TgwCheckBoxState AState) const {
  switch (AState) {
  case cbsChecked:
    return FValueChecked;
  case cbsGrayed:
    return FValueGrayed;
  default:
    return FValueUnchecked;
  }
}

TgwCheckBoxState TgwCustomCheckBoxProperties::NextState(TgwCheckBoxState AState) const {
  switch (AState) {
  case cbsUnchecked:
    return FAllowGrayed ? cbsGrayed : cbsChecked;
  case cbsChecked:
    return cbsUnchecked;
  default:
    return cbsChecked;
  }
}

TClassOf<TgwCustomEdit> TgwCustomCheckBoxProperties::EditorType() const {
  return TgwCheckBox::StaticClass();
}

TClassOf<TgwCustomEditStyle> TgwCustomCheckBoxProperties::StyleType() const {
  return TgwCheckBoxStyle::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomCheckBoxProperties::ViewInfoType() const {
  return TgwCustomCheckBoxViewInfo::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomCheckBoxProperties::ViewDataType() const {
  return TgwCustomCheckBoxViewData::StaticClass();
}

Cardinal TgwCustomCheckBoxProperties::CapabilityFlags() const {
  return TgwCustomEditProperties::CapabilityFlags() | 4;
}

bool TgwCustomCheckBoxProperties::AreValuesEqual(const Variant& AValue1, const Variant& AValue2) {
  return StateOfValue(AValue1) == StateOfValue(AValue2);
}

WideString TgwCustomCheckBoxProperties::ValueToDisplayText(const Variant& AEditValue) {
  switch (StateOfValue(AEditValue)) {
  case cbsChecked:
    return StringToWide(FDisplayChecked);
  case cbsUnchecked:
    return StringToWide(FDisplayUnchecked);
  default:
    return StringToWide(FDisplayGrayed);
  }
}

bool TgwCustomCheckBoxProperties::IsValueShowable(const Variant& AValue) const {
  return MatchesAnyValue(AValue);
}

void TgwCustomCheckBoxProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool) {
  ADisplayValue = Integer(StateOfValue(AEditValue));
}

GW_DEFINE_CLASS(TgwCheckBoxStyle) {}

// --- View data ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCheckBoxViewData) {}

TgwCustomCheckBoxProperties* TgwCustomCheckBoxViewData::CheckProperties() const {
  return static_cast<TgwCustomCheckBoxProperties*>(Properties());
}

Integer TgwCustomCheckBoxViewData::CaptionDrawFlags() const {
  Integer Flags = tfVCentre | tfShowPrefix;
  switch (HorzAlignment()) {
  case taRightJustify:
    Flags |= tfRight;
    break;
  case taCenter:
    Flags |= tfHCentre;
    break;
  default:
    Flags |= tfLeft;
    break;
  }
  return Flags | (!IsInplace() && CheckProperties()->MultiLine() ? tfWordBreak : tfSingleLine);
}

TgwCheckButtonState
TgwCustomCheckBoxViewData::ComputeButtonState(const TPoint& AMousePos, Integer AButton,
                                              TShiftState AShift, bool AIsMouseEvent,
                                              TgwCheckButtonState APrevious) const {
  if (!Enabled()) return cbbsDisabled;
  if (SpacePressed) return cbbsPressed;
  if (IsDesigning() || !gwRectHoldsPoint(Bounds(), AMousePos)) return cbbsNormal;
  const TShiftState Held = AShift * TShiftState{ssLeft, ssRight, ssMiddle, ssShift, ssCtrl, ssAlt};
  if (Held.Empty()) return cbbsHot;
  if (Held == TShiftState{ssLeft}) {
    const bool WentDownNow = AIsMouseEvent && AButton == gwmbLeft;
    return WentDownNow || APrevious == cbbsPressed ? cbbsPressed : cbbsNormal;
  }
  return cbbsNormal;
}

TgwEditBorderStyle
TgwCustomCheckBoxViewData::CheckBorderStyleFor(TgwCustomEditViewInfo* AViewInfo) const {
  const TgwEditBorderStyle Style = this->Style()->BorderStyle();
  const bool Hot =
      !IsInplace() && this->Style()->HotTrack() && (AViewInfo->ContainerState & gwcsfHot) != 0;
  if (!Hot) return Style;
  if (Style == ebsNone) return ebsFlat;
  if (Style == ebsSingle) return ebsThick;
  if (Style == ebsFlat) return ebs3D;
  return Style;
}

void TgwCustomCheckBoxViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                       const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                                       TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  auto* Info = static_cast<TgwCustomCheckBoxViewInfo*>(AViewInfo);
  const TgwCheckButtonState Previous = Info->ButtonState;
  TgwCustomEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                AIsMouseEvent);
  TgwCustomCheckBoxProperties* P = CheckProperties();
  Info->State = State;
  Info->ButtonState = ComputeButtonState(AMousePos, AButton, AShift, AIsMouseEvent, Previous);
  Info->Alignment = IsInplace() && !P->UseAlignmentWhenInplace() ? taCenter : HorzAlignment();
  Info->Text = IsInplace() && !P->ShowsCaptionInplace() ? String() : Caption;
  Info->CheckBorderStyle = CheckBorderStyleFor(AViewInfo);
  // The border style is the check's: the control itself has no frame.
  Info->BorderStyle = ebsNone;
  Info->Glyph = P->HasGlyph() ? P->GlyphBitmap() : nullptr;
  Info->GlyphCount = P->GlyphCount();
  Info->GlyphInUse = gwIsCheckGlyphUsable(Info->Glyph, Info->GlyphCount);
  Info->NullStyle = P->NullStyle();
  Info->TextColorAssigned = Style()->IsStyleValueSet(csvTextColor);
  Info->CheckBorderOffset = gwEditCheckBorderOffset(Info->CheckBorderStyle, Info->NativeStyle,
                                                    Info->GlyphInUse, Info->Painter != nullptr);
  PlaceCheck(ACanvas, Info);
  if (IsInplace() && Info->CheckBorderStyle == ebsSingle)
    Info->BorderColor =
        Info->ButtonState == cbbsHot || (IsDesigning() && Info->ButtonState != cbbsDisabled)
            ? clHighlight
            : clBtnShadow;
}

void TgwCustomCheckBoxViewData::PlaceCheck(TgwCanvas* ACanvas, TgwCustomCheckBoxViewInfo* Info) {
  const TSize Check =
      gwEditCheckSize(Info->Painter, Info->NativeStyle, Info->Glyph, Info->GlyphCount);
  TRect Caption = Info->ClientRect;
  TRect Area = Info->ClientRect;
  if (IsInplace()) {
    if (Info->Alignment == taLeftJustify) Caption.Right -= 2;
    if (Info->Alignment == taRightJustify) Caption.Left += 2;
    TRect Margins;
    GetContentMargins(Margins);
    Caption.Top += Margins.Top;
    Caption.Bottom -= Margins.Bottom;
  } else {
    Caption = gwGrowRect(Caption, -2, -2);
    if (!Info->NativeStyle) Area = gwGrowRect(Area, -2, -2);
  }
  if (gwHeightOfRect(Area) > Check.cy) {
    Area.Top += (gwHeightOfRect(Area) - Check.cy) / 2;
    Area.Bottom = Area.Top + Check.cy;
  }
  if (Check.cx >= gwWidthOfRect(Area)) {
    Caption = {};
  } else if (Info->Alignment == taCenter) {
    Area.Left += (gwWidthOfRect(Area) - Check.cx) / 2;
    Area.Right = Area.Left + Check.cx;
  } else if (Info->Alignment == taRightJustify) {
    Area.Left = Area.Right - Check.cx;
    Caption.Right = Area.Left - 3;
  } else {
    Area.Right = Area.Left + Check.cx;
    Caption.Left = Area.Right + 3;
  }
  if (!Info->Enabled && !Info->Painter) {
    ++Caption.Right;
    ++Caption.Bottom;
  }
  Info->CheckRect = Area;
  Info->TextRect = Caption;
  Info->DrawTextFlags = CaptionDrawFlags();
  Info->DrawsEnabledText =
      Info->IsContainer || Info->Enabled || Info->TextColorAssigned || Info->NativeStyle;
  Info->FocusRect = {};
  if (!Focused()) return;
  if (Info->Alignment == taCenter) {
    if (!IsInplace() || (PaintOptions() & gwepoExternalBorder) != 0)
      Info->FocusRect = gwGrowRect(Info->ClientRect, -1, -1);
  } else if (!Info->Text.empty() && !gwRectHasNoArea(Caption)) {
    TRect Extent = Caption;
    if (!CheckProperties()->FullFocusRect()) {
      ACanvas->AssignFont(Info->Font);
      ACanvas->FitTextRect(Info->Text, Extent, Info->DrawTextFlags);
    }
    Info->FocusRect = gwGrowRect(Extent, 1, 1);
  }
  if (!gwRectHasNoArea(Info->FocusRect)) Info->Bounds = gwUniteRects(Info->Bounds, Info->FocusRect);
}

void TgwCustomCheckBoxViewData::GetClientArea(TRect& AExtent) {
  if (IsInplace()) return TgwCustomEditViewData::GetClientArea(AExtent);
  AExtent = {};
  if (HasOwnerEdit()) {
    AExtent.Right = 3;
    AExtent.Bottom = 3;
  }
}

void TgwCustomCheckBoxViewData::AfterLayOut(TgwCanvas*, const Variant& AValue,
                                            TgwCustomEditViewInfo* AViewInfo) {
  static_cast<TgwCustomCheckBoxViewInfo*>(AViewInfo)->State =
      CheckProperties()->StateOfValue(AValue);
}

void TgwCustomCheckBoxViewData::MeasureTextHeight(TgwCanvas* ACanvas, const Variant&,
                                                  const TgwEditSizeProperties&,
                                                  TSize& AContentSize) {
  TgwCustomCheckBoxProperties* P = CheckProperties();
  TBitmap* Glyph = P->HasGlyph() ? P->GlyphBitmap() : nullptr;
  const bool Native = NativeStyle();
  TgwLookAndFeelPainterClass Painter = Style()->LookAndFeel()->SkinPainter();
  const TSize Check = gwEditCheckSize(Painter, Native, Glyph, P->GlyphCount());
  const Integer Offset =
      gwEditCheckBorderOffset(Style()->BorderStyle(), Native,
                              gwIsCheckGlyphUsable(Glyph, P->GlyphCount()), Painter != nullptr);
  ACanvas->AssignFont(Style()->DirectAccess() ? Style()->Font() : Style()->VisibleFont());
  const bool Centred = HorzAlignment() == taCenter;
  const String Text = IsInplace() ? String() : Caption;
  AContentSize.cx = Check.cx + 4;
  if (!Text.empty() && !Centred) AContentSize.cx += ACanvas->MeasureTextWidth(Text) + 3 + 4;
  AContentSize.cy = Check.cy + (IsInplace() ? 2 * (1 - Offset) : 4);
  const Integer TextHeight =
      ACanvas->MeasureTextHeight(Centred || IsInplace() || Text.empty() ? String("Gg") : Text);
  // Stand-alone the caption area loses 2 pixels at the top and the bottom: a
  // box only as high as its text would cut off the text's lowest rows.
  AContentSize.cy = std::max(AContentSize.cy, TextHeight + (IsInplace() ? 0 : 4));
}

// --- View info ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCheckBoxViewInfo) {}

bool TgwCustomCheckBoxViewInfo::CopyFrom(TgwContainerViewInfo* Other) {
  if (auto* Source = dynamic_cast<TgwCustomCheckBoxViewInfo*>(Other)) {
    ButtonState = Source->ButtonState;
    State = Source->State;
    CheckRect = Source->CheckRect;
    FocusRect = Source->FocusRect;
    CheckBorderStyle = Source->CheckBorderStyle;
  }
  return TgwCustomTextEditViewInfo::CopyFrom(Other);
}

std::unique_ptr<TgwRegion> TgwCustomCheckBoxViewInfo::DiffRegion(TgwContainerViewInfo* Other) {
  std::unique_ptr<TgwRegion> Result = TgwCustomTextEditViewInfo::DiffRegion(Other);
  auto* Old = dynamic_cast<TgwCustomCheckBoxViewInfo*>(Other);
  if (!Old || Old->ButtonState != ButtonState || Old->State != State ||
      Old->CheckBorderStyle != CheckBorderStyle)
    Result->CombineWith(TgwRegion::CreateFromRect(CheckRect), roAdd);
  return Result;
}

bool TgwCustomCheckBoxViewInfo::ClickReachesEditor(const TPoint& APoint) const {
  return gwRectHoldsPoint(CheckRect, {APoint.X - Origin.X, APoint.Y - Origin.Y}) ||
         TgwCustomTextEditViewInfo::ClickReachesEditor(APoint);
}

void TgwCustomCheckBoxViewInfo::ShiftBy(Integer DX, Integer DY) {
  TgwCustomTextEditViewInfo::ShiftBy(DX, DY);
  CheckRect = gwShiftRect(CheckRect, DX, DY);
  FocusRect = gwShiftRect(FocusRect, DX, DY);
}

bool TgwCustomCheckBoxViewInfo::PaintFrame(TWinControl* AControl, const TRect& AInnerRect,
                                           TgwCustomEditViewInfo* AOldViewInfo) {
  bool Result = TgwCustomTextEditViewInfo::PaintFrame(AControl, AInnerRect, AOldViewInfo);
  auto* Old = dynamic_cast<TgwCustomCheckBoxViewInfo*>(AOldViewInfo);
  if (!Old || !AControl->HandleAllocated()) return Result;
  if (Old->ButtonState != ButtonState || Old->State != State ||
      Old->CheckBorderStyle != CheckBorderStyle) {
    gwInvalidateControlRect(AControl, gwShiftRectByPoint(CheckRect, Origin), false);
    Result = true;
  }
  if (Old->FocusRect != FocusRect) {
    gwInvalidateControlRect(
        AControl, gwShiftRectByPoint(gwUniteRects(Old->FocusRect, FocusRect), Origin), false);
    Result = true;
  }
  return Result;
}

void TgwCustomCheckBoxViewInfo::PaintContent(TgwCanvas* Canvas) {
  const bool Themed = NativeStyle && gwIsThemeAvailable(true, totButton);
  const bool CheckOverBackground = GlyphInUse || Themed;
  if (BackgroundMode() == ebmFill) {
    // A plain fill: the check fills its own part again, cheaper than a clip.
    gwFillRectCached(Canvas, Bounds, BackgroundColor);
  } else {
    Canvas->PushDC();
    TryFinally(
        [&] {
          if (!CheckOverBackground) Canvas->ExcludeFromClip(CheckRect);
          PaintClipped(Canvas, Bounds, Bounds, true);
        },
        [&] { Canvas->PopDC(); });
  }
  TgwEditCheckPaintArgs Args;
  Args.Rect = CheckRect;
  Args.State = State;
  Args.NullStyle = NullStyle;
  Args.Painter = Painter;
  Args.Focused = Focused;
  Args.Designing = IsDesigning;
  const TgwEditBackgroundMode Mode = BackgroundMode();
  Args.DrawBackground = !CheckOverBackground && Mode != ebmHook && Mode != ebmNone &&
                        Mode != ebmParentImage && Mode != ebmParentBackdrop;
  Args.BackgroundColor = BackgroundColor;
  Args.BorderColor = BorderColor;
  Args.Native = NativeStyle;
  Args.BorderStyle = CheckBorderStyle;
  Args.GlyphCount = GlyphCount;
  Args.Glyph = Glyph;
  Args.ButtonState = ButtonState;
  gwPaintEditCheck(Canvas, Args);
  if (Alignment != taCenter && !Text.empty() && !gwRectHasNoArea(TextRect)) {
    Canvas->AssignFont(Font);
    Canvas->CurrentFont()->SetColor(TextColor);
    Canvas->CurrentBrush()->SetStyle(bsClear);
    Canvas->PaintText(Text, TextRect, DrawTextFlags, DrawsEnabledText);
  }
  if (!gwRectHasNoArea(FocusRect)) Canvas->PaintFocusRect(FocusRect);
}

// --- Control -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomCheckBox) {
  Class.Message(WM_LBUTTONUP, &TgwCustomCheckBox::WMLButtonUp);
  Class.Message(CM_DIALOGCHAR, &TgwCustomCheckBox::CMDialogCharOfCaption);
}

GW_DEFINE_CLASS(TgwCheckBox) {
  using T = TgwCheckBox;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("State", &T::State, &T::SetState).Default(cbsUnchecked).Stored(&T::IsStateStored);
  Class.Property("Checked", &T::Checked, &T::SetChecked).Stored(false);
}

TgwCustomCheckBox::TgwCustomCheckBox(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
  // A stand-alone box shows its parent's colour unless its style has one.
  if (!AIsInplace && !Style()->IsStyleValueSet(csvColor)) SetParentColor(true);
  SetWidth(121);
  LockValueNotify(true);
  StoreEditValue(ActiveProperties()->ValueUnchecked(), false);
  LockValueNotify(false);
}

TgwCheckBoxProperties* TgwCheckBox::Properties() const {
  return static_cast<TgwCheckBoxProperties*>(TgwCustomEdit::Properties());
}

TgwCustomCheckBoxProperties* TgwCustomCheckBox::ActiveProperties() const {
  return static_cast<TgwCustomCheckBoxProperties*>(
      gwEditActiveProperties(const_cast<TgwCustomCheckBox*>(this)));
}

TgwCheckBoxState TgwCustomCheckBox::State() const {
  return ActiveProperties()->StateOfValue(EditValue());
}

void TgwCustomCheckBox::SetState(TgwCheckBoxState Value) {
  if (ComponentState().Contains(csLoading)) {
    FReadState = Value;
    FStateRead = true;
    return;
  }
  if (Value != State()) StoreEditValueChecked(ActiveProperties()->ValueOfState(Value));
}

TgwCheckButtonState TgwCustomCheckBox::ButtonState() const {
  auto* Info = dynamic_cast<TgwCustomCheckBoxViewInfo*>(ViewInfo());
  return Info ? Info->ButtonState : cbbsNormal;
}

void TgwCustomCheckBox::Toggle() {
  TWeakRef<TgwCustomCheckBox> Self(this);
  LockChangeNotices();
  SetEditingFlag(true);
  TryFinally([&] { SetState(ActiveProperties()->NextState(State())); },
             [&] {
               if (!Self) return;
               SetEditingFlag(false);
               UnlockChangeNotices(true);
             });
  if (!Self || !ActiveProperties()->ImmediatePost()) return;
  if (DataBinding()->IsDataAvailable() && ValidateEdit(true)) PostValue(false);
}

void TgwCustomCheckBox::StoreEditValue(const Variant& AValue, bool AIsUserChange) {
  const TgwCheckBoxState Before = State();
  if (!FireWhileAlive(this, [&] { TgwCustomEdit::StoreEditValue(AValue, AIsUserChange); }) ||
      State() == Before)
    return;
  InvalidateCheck();
  FireWhileAlive(
      this, [&] { Click(); }, [&] { ShowValue(); }, [&] { TrackHotState(false); });
}

void TgwCustomCheckBox::InvalidateCheck() {
  auto* Info = dynamic_cast<TgwCustomCheckBoxViewInfo*>(ViewInfo());
  if (!Info) return;
  Info->State = State();
  if (HandleAllocated()) gwInvalidateControlRect(this, Info->CheckRect, false);
}

void TgwCustomCheckBox::EmptyEditValue() {
  SetChecked(false);
}

void TgwCustomCheckBox::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue,
                                           bool) {
  const Integer Index = VarIsNull(ADisplayValue) ? Integer(cbsGrayed) : ADisplayValue.AsInteger();
  AEditValue = ActiveProperties()->ValueOfState(Index == cbsChecked     ? cbsChecked
                                                : Index == cbsUnchecked ? cbsUnchecked
                                                                        : cbsGrayed);
}

void TgwCustomCheckBox::CollectPaintState(TgwCustomEditViewData* AViewData) {
  TgwCustomEdit::CollectPaintState(AViewData);
  if (auto* Data = dynamic_cast<TgwCustomCheckBoxViewData*>(AViewData)) {
    Data->SpacePressed = FSpacePressed;
    Data->State = State();
    Data->Caption = Caption();
  }
}

bool TgwCustomCheckBox::RefreshView(const TPoint& P, Integer Button, TShiftState Shift,
                                    bool IsMouseEvent) {
  const TgwCheckButtonState Before = ButtonState();
  auto* Info = dynamic_cast<TgwCustomCheckBoxViewInfo*>(ViewInfo());
  const TRect FocusBefore = Info ? Info->FocusRect : TRect{};
  const bool Result = TgwCustomEdit::RefreshView(P, Button, Shift, IsMouseEvent);
  // Only a mouse refresh compares the old view: a focus change moves the
  // focus rectangle with nothing else to repaint it.
  if (!IsMouseEvent && Info && Info == ViewInfo() && Info->FocusRect != FocusBefore &&
      HandleAllocated())
    gwInvalidateControlRect(
        this, gwShiftRectByPoint(gwUniteRects(FocusBefore, Info->FocusRect), Info->Origin), false);
  // The left button released over the check.
  if (IsMouseEvent && Button == gwmbLeft && Before == cbbsPressed && ButtonState() == cbbsHot)
    Toggle();
  return Result;
}

void TgwCustomCheckBox::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  String ReadCaption;
  if (ActiveProperties()->TakeCaption(ReadCaption)) SetCaption(ReadCaption);
  auto* Info = dynamic_cast<TgwCustomCheckBoxViewInfo*>(ViewInfo());
  if (Info && Info->State != State() && !ComponentState().Contains(csLoading)) {
    InvalidateCheck();
    if (!FireWhileAlive(
            this, [&] { Click(); }, [&] { ShowValue(); }))
      return;
  }
  TgwCustomEdit::RespondToPropertiesChange(AProperties);
}

bool TgwCustomCheckBox::ClickChangesValue() const {
  return IsDataBound();
}

void TgwCustomCheckBox::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomCheckBox> Self(this);
  TgwCustomEdit::KeyDown(Key, Shift);
  if (!Self || Key != VK_SPACE) return;
  const TgwCheckButtonState Now = ButtonState();
  if (Now == cbbsPressed || Now == cbbsDisabled) return;
  FSpacePressed = true;
  gwEditRefreshMouseState(this);
  Key = 0;
}

void TgwCustomCheckBox::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_SPACE && FSpacePressed) {
    FSpacePressed = false;
    Key = 0;
    gwEditRefreshMouseState(this);
    Toggle();
    return;
  }
  TgwCustomEdit::KeyUp(Key, Shift);
}

void TgwCustomCheckBox::KeyPress(TKeyChar& Key) {
  if (Key == U' ') {
    // Space toggles on its way up; a host's activation forwards only the character.
    const bool Forwarded = IsInplace() && !FSpacePressed && ButtonState() != cbbsPressed &&
                           ButtonState() != cbbsDisabled;
    Key = 0;
    if (Forwarded) Toggle();
    return;
  }
  TgwCustomEdit::KeyPress(Key);
}

void TgwCustomCheckBox::DoExit() {
  FSpacePressed = false;
  TgwCustomEdit::DoExit();
}

void TgwCustomCheckBox::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
  TWeakRef<TgwCustomCheckBox> Self(this);
  TgwCustomEdit::ActionChange(Sender, CheckDefaults);
  auto* Action = dynamic_cast<TCustomAction*>(Sender);
  if (!Self || !Action) return;
  // A state read from the form description wins over the action's at load.
  if (ComponentState().Contains(csLoading) && FStateRead) return;
  if (CheckDefaults && Checked()) return;
  LockValueNotify(true);
  LockChangeNotices();
  TryFinally([&] { SetChecked(Action->Checked()); },
             [&] {
               if (!Self) return;
               UnlockChangeNotices(false);
               LockValueNotify(false);
             });
}

bool TgwCustomCheckBox::IsStateStored() const {
  auto* Linked = dynamic_cast<TCustomAction*>(Action());
  return !Linked || (Linked->Checked() ? cbsChecked : cbsUnchecked) != State();
}

void TgwCustomCheckBox::Loaded() {
  FLoadingNow = true;
  LockValueNotify(true);
  LockChangeNotices();
  TWeakRef<TgwCustomCheckBox> Self(this);
  TryFinally(
      [&] {
        TgwCustomEdit::Loaded();
        if (FStateRead)
          SetState(FReadState);
        else if (!IsDataBound())
          SetState(cbsUnchecked);
      },
      [&] {
        if (!Self) return;
        FStateRead = false;
        UnlockChangeNotices(false);
        LockValueNotify(false);
        FLoadingNow = false;
      });
}

void TgwCustomCheckBox::WMLButtonUp(TWMMouse& Message) {
  // OnClick fires when the state changes, not for every release.
  SetControlState(ControlState() - TControlState{csClicked});
  DispatchInherited(StaticClass(), Message.Message());
}

void TgwCustomCheckBox::CMDialogCharOfCaption(TWMChar& Message) {
  if (!IsAccelChar(Message.CharCode(), Caption()) || !CanFocus())
    return DispatchInherited(StaticClass(), Message.Message());
  TWeakRef<TgwCustomCheckBox> Self(this);
  SetFocus();
  if (Self && Focused()) Toggle();
  Message.SetResult(1);
}

// --- Filter helper -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterCheckBoxHelper) {}

void TgwFilterCheckBoxHelper::CollectAllowedOperators(TgwCustomEditProperties*, TgwValueTypeClass,
                                                      bool,
                                                      TgwFilterControlOperators& AOperators) const {
  AOperators = {fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank};
}

bool TgwFilterCheckBoxHelper::ListTexts(TgwCustomEditProperties* AProperties,
                                        std::vector<String>& ATexts) const {
  auto* Check = dynamic_cast<TgwCustomCheckBoxProperties*>(AProperties);
  if (Check) ATexts = ItemTexts(Check);
  return Check != nullptr;
}

bool TgwFilterCheckBoxHelper::ListIndexOf(TgwCustomEditProperties* AProperties,
                                          const Variant& AValue, Integer& AIndex) const {
  auto* Check = dynamic_cast<TgwCustomCheckBoxProperties*>(AProperties);
  if (Check) AIndex = ItemOfValue(Check, AValue);
  return Check != nullptr;
}

std::vector<String> TgwFilterCheckBoxHelper::ItemTexts(TgwCustomCheckBoxProperties* AProperties) {
  return {WideToString(AProperties->ValueToDisplayText(AProperties->ValueChecked())),
          WideToString(AProperties->ValueToDisplayText(AProperties->ValueUnchecked()))};
}

void TgwFilterCheckBoxHelper::ValueOfItem(TgwCustomCheckBoxProperties* AProperties,
                                          Integer AItemIndex, Variant& AValue,
                                          String& ADisplayText) {
  if (AItemIndex == 0)
    AValue = AProperties->ValueChecked();
  else if (AItemIndex == 1)
    AValue = AProperties->ValueUnchecked();
  else
    AValue = Null();
  ADisplayText =
      VarIsNull(AValue) ? String() : WideToString(AProperties->ValueToDisplayText(AValue));
}

Integer TgwFilterCheckBoxHelper::ItemOfValue(TgwCustomCheckBoxProperties* AProperties,
                                             const Variant& AValue) {
  switch (AProperties->StateOfValue(AValue)) {
  case cbsChecked:
    return 0;
  case cbsUnchecked:
    return 1;
  default:
    return -1;
  }
}

// --- Unit ----------------------------------------------------------------------------------

namespace {

void InitializeCheckBox() {
  BuildCheckMarkMask();
  gwRegisterEditorKind<TgwCheckBox, TgwCheckBoxProperties, TgwFilterCheckBoxHelper>(
      gwLoadLocalizedString(&sgwCheckBoxDescription));
}

void FinalizeCheckBox() {
  gwUnregisterEditorKind<TgwCheckBox, TgwCheckBoxProperties, TgwFilterCheckBoxHelper>();
  CheckMarkMaskHolder().reset();
}

} // namespace

TUnit gwCheckBoxUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwCheckBox", Counter, InitializeCheckBox, FinalizeCheckBox);
}
