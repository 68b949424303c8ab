#include "editors/gwNavigator.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/Controls.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/SystemInfo.h"

namespace {

constexpr PResStringRec DefaultHints[gwNavigatorButtonCount] = {
    &sgwNavigatorFirstHint,   &sgwNavigatorPriorPageHint,    &sgwNavigatorPriorHint,
    &sgwNavigatorNextHint,    &sgwNavigatorNextPageHint,     &sgwNavigatorLastHint,
    &sgwNavigatorInsertHint,  &sgwNavigatorAppendHint,       &sgwNavigatorDeleteHint,
    &sgwNavigatorEditHint,    &sgwNavigatorPostHint,         &sgwNavigatorCancelHint,
    &sgwNavigatorRefreshHint, &sgwNavigatorSaveBookmarkHint, &sgwNavigatorGotoBookmarkHint,
    &sgwNavigatorFilterHint};

constexpr Integer GlyphWidth = 12;
constexpr Integer GlyphHeight = 11;
constexpr Integer StripWidth = 264;
constexpr TColor StripMaskColor = TColor(0x008080); // clOlive

using TGlyphMap = std::array<const char*, GlyphHeight>;

// '#' black, '.' the strip's mask colour. The forward arrows are the
// backward ones mirrored.
constexpr TGlyphMap FirstGlyph = {"............", "............", "..#.....#...", "..#....##...",
                                  "..#...###...", "..#..####...", "..#...###...", "..#....##...",
                                  "..#.....#...", "............", "............"};
constexpr TGlyphMap PriorPageGlyph = {
    "............", "............", "....#.....#.", "...##....##.", "..###...###.", ".####..####.",
    "..###...###.", "...##....##.", "....#.....#.", "............", "............"};
constexpr TGlyphMap PriorGlyph = {"............", "............", ".......#....", "......##....",
                                  ".....###....", "....####....", ".....###....", "......##....",
                                  ".......#....", "............", "............"};
constexpr TGlyphMap InsertGlyph = {"............", ".....##.....", ".....##.....", ".....##.....",
                                   ".##########.", ".##########.", ".....##.....", ".....##.....",
                                   ".....##.....", "............", "............"};
constexpr TGlyphMap AppendGlyph = {"............", ".....##.....", ".....##.....", "..########..",
                                   ".....##.....", ".....##.....", "............", ".##########.",
                                   ".##########.", "............", "............"};
constexpr TGlyphMap DeleteGlyph = {"............", "............", "............", "............",
                                   ".##########.", ".##########.", "............", "............",
                                   "............", "............", "............"};
constexpr TGlyphMap EditGlyph = {"............", "............", ".....##.....", "....####....",
                                 "...######...", "..########..", ".##########.", "............",
                                 "............", "............", "............"};
constexpr TGlyphMap PostGlyph = {"............", "..........#.", ".........##.", "........##..",
                                 ".#.....##...", ".##...##....", "..##.##.....", "...###......",
                                 "....#.......", "............", "............"};
constexpr TGlyphMap CancelGlyph = {"............", ".##......##.", "..##....##..", "...##..##...",
                                   "....####....", ".....##.....", "....####....", "...##..##...",
                                   "..##....##..", ".##......##.", "............"};
constexpr TGlyphMap RefreshGlyph = {"............", "....####....", "...#....#.#.", "..#......##.",
                                    "..#.....###.", "..#.........", "..#......#..", "...#....#...",
                                    "....####....", "............", "............"};
constexpr TGlyphMap SaveBookmarkGlyph = {
    "............", "..#######...", "..#.....#...", "..#.....#...", "..#.....#...", "..#..#..#...",
    "..#.#.#.#...", "..##...##...", "..#.....#...", "............", "............"};
constexpr TGlyphMap GotoBookmarkGlyph = {
    "............", "..#######...", "..#######...", "..#######...", "..#######...", "..#######...",
    "..###.###...", "..##...##...", "..#.....#...", "............", "............"};
constexpr TGlyphMap FilterGlyph = {"............", ".##########.", "..########..", "...######...",
                                   "....####....", ".....##.....", ".....##.....", ".....##.....",
                                   ".....##.....", "............", "............"};

struct TGlyphCell {
  const TGlyphMap* Map;
  bool Mirrored;
};

constexpr TGlyphCell GlyphCells[gwNavigatorButtonCount] = {
    {&FirstGlyph, false},   {&PriorPageGlyph, false},    {&PriorGlyph, false},
    {&PriorGlyph, true},    {&PriorPageGlyph, true},     {&FirstGlyph, true},
    {&InsertGlyph, false},  {&AppendGlyph, false},       {&DeleteGlyph, false},
    {&EditGlyph, false},    {&PostGlyph, false},         {&CancelGlyph, false},
    {&RefreshGlyph, false}, {&SaveBookmarkGlyph, false}, {&GotoBookmarkGlyph, false},
    {&FilterGlyph, false}};

std::unique_ptr<TCustomImageList>& SharedImages() {
  static std::unique_ptr<TCustomImageList> Images;
  return Images;
}

bool LeftButtonDown() {
  return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
}

} // namespace

TBitmap* gwLoadNavigatorButtonsBitmap() {
  auto* Strip = new TBitmap(StripWidth, GlyphHeight);
  TCanvas* C = Strip->Canvas();
  C->Brush()->SetColor(StripMaskColor);
  C->FillRect({0, 0, StripWidth, GlyphHeight});
  C->Brush()->SetColor(clBlack);
  for (Integer Cell = 0; Cell < gwNavigatorButtonCount; ++Cell) {
    const TGlyphCell& G = GlyphCells[Cell];
    for (Integer Y = 0; Y < GlyphHeight; ++Y)
      for (Integer X = 0; X < GlyphWidth; ++X) {
        const Integer Source = G.Mirrored ? GlyphWidth - 1 - X : X;
        if ((*G.Map)[std::size_t(Y)][Source] != '#') continue;
        const Integer Left = Cell * GlyphWidth + X;
        C->FillRect({Left, Y, Left + 1, Y + 1});
      }
  }
  return Strip;
}

TCustomImageList* gwNavigatorImages() {
  std::unique_ptr<TCustomImageList>& Images = SharedImages();
  if (!Images) {
    Images = std::make_unique<TCustomImageList>(GlyphWidth, GlyphHeight);
    const std::unique_ptr<TBitmap> Strip(gwLoadNavigatorButtonsBitmap());
    Images->AddMasked(Strip.get(), StripMaskColor);
  }
  return Images.get();
}

// --- One button --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwNavigatorButton) {
  using T = TgwNavigatorButton;
  Class.Property("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
  Class.Property("Hint", &T::Hint, &T::SetHint);
  Class.Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Stored(&T::IsVisibleStored);
}

TgwNavigatorButton::TgwNavigatorButton(TgwCustomNavigatorButtons* AButtons, Integer ADefaultIndex,
                                       bool ADefaultVisible)
    : FButtons(AButtons), FDefaultIndex(ADefaultIndex), FDefaultVisible(ADefaultVisible),
      FVisible(ADefaultVisible) {}

TPersistent* TgwNavigatorButton::GetOwner() const {
  return FButtons;
}

void TgwNavigatorButton::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwNavigatorButton*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  SetEnabled(Other->FEnabled);
  SetHint(Other->FHint);
  SetImageIndex(Other->FImageIndex);
  SetVisible(Other->FVisible);
  FVisibleAssigned = Other->FVisibleAssigned;
  FOnClick = Other->FOnClick;
}

void TgwNavigatorButton::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  IgwNavigatorOwner* Owner = FButtons->Owner();
  if (FVisible) Owner->NavigatorStateChanged();
  Owner->NavigatorChanged(nctAppearance);
}

void TgwNavigatorButton::SetHint(const String& Value) {
  if (FHint == Value) return;
  FHint = Value;
  FButtons->Owner()->NavigatorChanged(nctProperties);
}

void TgwNavigatorButton::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  IgwNavigatorOwner* Owner = FButtons->Owner();
  if (FVisible) Owner->NavigatorStateChanged();
  Owner->NavigatorChanged(nctAppearance);
}

void TgwNavigatorButton::SetVisible(bool Value) {
  FVisibleAssigned = true;
  if (FVisible == Value) return;
  FVisible = Value;
  FButtons->Owner()->NavigatorStateChanged();
  FButtons->Owner()->NavigatorChanged(nctLayout);
}

String TgwNavigatorButton::EffectiveHint() const {
  return FHint.empty() ? FButtons->GetButtonHint(FDefaultIndex) : FHint;
}

bool TgwNavigatorButton::HasOwnImage() const {
  return FButtons->Images() && FImageIndex >= 0;
}

TCustomImageList* TgwNavigatorButton::ImageList() const {
  return HasOwnImage() ? FButtons->Images() : gwNavigatorImages();
}

Integer TgwNavigatorButton::ImageListIndex() const {
  return HasOwnImage() ? FImageIndex : FDefaultIndex;
}

TPoint TgwNavigatorButton::ImageSize() const {
  TgwLookAndFeel* LookAndFeel = FButtons->Owner()->GetNavigatorLookAndFeel();
  if (LookAndFeel && LookAndFeel->SkinPainter() && !HasOwnImage())
    return LookAndFeel->SkinPainter()->SpareExtentA();
  TCustomImageList* Images = ImageList();
  return {Images->Width(), Images->Height()};
}

bool TgwNavigatorButton::IsEnabled() const {
  return FEnabled && FButtons->IsButtonEnabled(FDefaultIndex);
}

void TgwNavigatorButton::DoClick() {
  if (FOnClick) return FOnClick(this);
  bool Done = false;
  TWeakRef<TgwCustomNavigatorButtons> Buttons(FButtons);
  const Integer Index = FDefaultIndex;
  if (FButtons->OnButtonClick()) FButtons->OnButtonClick()(FButtons, Index, Done);
  if (!Done && Buttons) Buttons.Get()->DoButtonClick(Index);
}

// --- The buttons -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomNavigatorButtons) {}

TgwCustomNavigatorButtons::TgwCustomNavigatorButtons(IgwNavigatorOwner* AOwner)
    : FOwner(AOwner), FImageChangeLink(std::make_unique<TChangeLink>()) {
  FImageChangeLink->SetOnChange(TNotifyEvent(this, &TgwCustomNavigatorButtons::ImagesChanged));
  for (Integer I = 0; I < gwNavigatorButtonCount; ++I)
    FButtons[std::size_t(I)] = std::make_unique<TgwNavigatorButton>(this, I, I != gwnbAppend);
}

TgwCustomNavigatorButtons::~TgwCustomNavigatorButtons() {
  FImageChangeLink->SetOnChange(nullptr);
}

TPersistent* TgwCustomNavigatorButtons::GetOwner() const {
  return FOwner ? FOwner->GetNavigatorOwner() : nullptr;
}

void TgwCustomNavigatorButtons::ImagesChanged(TObject*) {
  FOwner->NavigatorStateChanged();
}

void TgwCustomNavigatorButtons::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomNavigatorButtons*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  for (Integer I = 0; I < gwNavigatorButtonCount; ++I)
    Button(I)->Assign(Other->Button(I));
  SetConfirmDelete(Other->FConfirmDelete);
  SetImages(Other->FImages);
  SetOnButtonClick(Other->FOnButtonClick);
}

void TgwCustomNavigatorButtons::SetImages(TCustomImageList* Value) {
  auto* Notifier = FOwner ? FOwner->GetNavigatorOwner() : nullptr;
  if (Value == FImages) return;
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink.get());
    if (Notifier) FImages->RemoveFreeNotification(Notifier);
  }
  FImages = Value;
  if (FImages) {
    FImages->RegisterChanges(FImageChangeLink.get());
    if (Notifier) FImages->FreeNotification(Notifier);
  }
  FOwner->NavigatorStateChanged();
}

bool TgwCustomNavigatorButtons::IsButtonEnabled(Integer) {
  TWinControl* Control = FOwner->GetNavigatorControl();
  return Control && Control->Enabled();
}

String TgwCustomNavigatorButtons::GetButtonHint(Integer AIndex) {
  if (AIndex < 0 || AIndex >= gwNavigatorButtonCount) return String();
  return gwLoadLocalizedString(DefaultHints[AIndex]);
}

// --- Buttons of a data host --------------------------------------------------------------

GW_DEFINE_CLASS(TgwNavigatorControlButtons) {
  using T = TgwNavigatorControlButtons;
  Class.Property("ConfirmDelete", &T::ConfirmDelete, &T::SetConfirmDelete).Default(true);
  Class.Property("Images", &T::Images, &T::SetImages);
  Class.Property("First", &T::ButtonOf<gwnbFirst>, &T::SetButtonOf<gwnbFirst>);
  Class.Property("PriorPage", &T::ButtonOf<gwnbPriorPage>, &T::SetButtonOf<gwnbPriorPage>);
  Class.Property("Prior", &T::ButtonOf<gwnbPrior>, &T::SetButtonOf<gwnbPrior>);
  Class.Property("Next", &T::ButtonOf<gwnbNext>, &T::SetButtonOf<gwnbNext>);
  Class.Property("NextPage", &T::ButtonOf<gwnbNextPage>, &T::SetButtonOf<gwnbNextPage>);
  Class.Property("Last", &T::ButtonOf<gwnbLast>, &T::SetButtonOf<gwnbLast>);
  Class.Property("Insert", &T::ButtonOf<gwnbInsert>, &T::SetButtonOf<gwnbInsert>);
  Class.Property("Append", &T::ButtonOf<gwnbAppend>, &T::SetButtonOf<gwnbAppend>);
  Class.Property("Delete", &T::ButtonOf<gwnbDelete>, &T::SetButtonOf<gwnbDelete>);
  Class.Property("Edit", &T::ButtonOf<gwnbEdit>, &T::SetButtonOf<gwnbEdit>);
  Class.Property("Post", &T::ButtonOf<gwnbPost>, &T::SetButtonOf<gwnbPost>);
  Class.Property("Cancel", &T::ButtonOf<gwnbCancel>, &T::SetButtonOf<gwnbCancel>);
  Class.Property("Refresh", &T::ButtonOf<gwnbRefresh>, &T::SetButtonOf<gwnbRefresh>);
  Class.Property("SaveBookmark", &T::ButtonOf<gwnbSaveBookmark>, &T::SetButtonOf<gwnbSaveBookmark>);
  Class.Property("GotoBookmark", &T::ButtonOf<gwnbGotoBookmark>, &T::SetButtonOf<gwnbGotoBookmark>);
  Class.Property("Filter", &T::ButtonOf<gwnbFilter>, &T::SetButtonOf<gwnbFilter>);
}

void TgwNavigatorControlButtons::SetConfirmDelete(bool Value) {
  if (Value == ConfirmDelete()) return;
  TgwCustomNavigatorButtons::SetConfirmDelete(Value);
  Owner()->NavigatorChanged(nctProperties);
}

void TgwNavigatorControlButtons::SetImages(TCustomImageList* Value) {
  TgwCustomNavigatorButtons::SetImages(Value);
  Owner()->NavigatorChanged(nctAppearance);
}

void TgwNavigatorControlButtons::SetOnButtonClick(const TgwNavigatorButtonClickEvent& Value) {
  TgwCustomNavigatorButtons::SetOnButtonClick(Value);
  Owner()->NavigatorChanged(nctProperties);
}

void TgwNavigatorControlButtons::DoButtonClick(Integer AIndex) {
  TWeakRef<TgwNavigatorControlButtons> Self(this);
  IgwNavigatorOwner* Host = Owner();
  if (IgwNavigator* Target = Navigator()) Target->DoAction(AIndex);
  if (Self) Host->RefreshNavigator();
}

bool TgwNavigatorControlButtons::IsButtonEnabled(Integer AIndex) {
  IgwNavigator* Target = Navigator();
  if (!Target || !TgwCustomNavigatorButtons::IsButtonEnabled(AIndex)) return false;
  if (AIndex == gwnbFilter) return true;
  if (!Target->IsActive()) return false;
  switch (AIndex) {
  case gwnbFirst:
  case gwnbPriorPage:
  case gwnbPrior:
    return !Target->IsBof();
  case gwnbNext:
  case gwnbNextPage:
  case gwnbLast:
    return !Target->IsEof();
  case gwnbInsert:
    return Target->CanInsert();
  case gwnbAppend:
    return Target->CanAppend();
  case gwnbDelete:
    return Target->CanDelete();
  case gwnbEdit:
    return Target->CanEdit() && !Target->IsEditing();
  case gwnbPost:
  case gwnbCancel:
    return Target->IsEditing();
  case gwnbGotoBookmark:
    return Target->IsBookmarkAvailable();
  default:
    return true;
  }
}

void TgwNavigatorControlButtons::ReleaseBookmark() {
  IgwNavigator* Target = Navigator();
  if (Target && Target->IsBookmarkAvailable()) Target->ClearBookmark();
}

// --- View info ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwNavigatorViewInfo) {}

TgwNavigatorViewInfo::TgwNavigatorViewInfo(IgwNavigatorOwner* AOwner, bool AInplace)
    : FOwner(AOwner), FInplace(AInplace),
      FPressTimer(std::make_unique<TgwPressRepeatTimer>(nullptr, 400, 100)),
      FHintTimer(std::make_unique<TgwTimer>(nullptr)) {
  FPressTimer->SetOnTimer(TNotifyEvent(this, &TgwNavigatorViewInfo::PressTimerTick));
  FHintTimer->SetEnabled(false);
  FHintTimer->SetInterval(500);
  FHintTimer->SetOnTimer(TNotifyEvent(this, &TgwNavigatorViewInfo::HintTimerTick));
}

TgwNavigatorViewInfo::~TgwNavigatorViewInfo() {
  FPressTimer->Stop();
  FHintTimer->SetEnabled(false);
}

TgwLookAndFeelPainterClass TgwNavigatorViewInfo::Painter() const {
  TgwLookAndFeel* LookAndFeel = FOwner->GetNavigatorLookAndFeel();
  return LookAndFeel ? LookAndFeel->PainterForThemePart(totButton)
                     : gwPainterClass<TgwStandardLookAndFeelPainter>();
}

bool TgwNavigatorViewInfo::HostEnabled() const {
  TWinControl* Control = FOwner->GetNavigatorControl();
  return Control && Control->Enabled();
}

TPoint TgwNavigatorViewInfo::ButtonSize(TgwNavigatorButton* AButton, Integer,
                                        bool AUseImageHeight) const {
  const TRect Frame = Painter()->GroupedButtonFrameWidths(3, 1);
  const TPoint Image = AButton->ImageSize();
  const Integer Height = Frame.Top + Frame.Bottom + 1 + (AUseImageHeight ? Image.Y : 0);
  return {Image.X + Frame.Left + Frame.Right + 1, Height};
}

void TgwNavigatorViewInfo::CalculateButtonsLayout(Integer& AWidth, Integer& AHeight,
                                                  bool AUseImageHeight) {
  const TRect R = FOwner->GetNavigatorBounds();
  FDirty = true;
  TgwNavigatorButton* Hot = FHot;
  TgwNavigatorButton* Pressed = FPressed;
  FHot = FPressed = nullptr;
  TgwCustomNavigatorButtons* Buttons = FOwner->GetNavigatorButtons();
  std::vector<TgwNavigatorButton*> Visible;
  for (Integer I = 0; I < gwNavigatorButtonCount; ++I)
    if (Buttons->Button(I)->Visible()) Visible.push_back(Buttons->Button(I));
  FButtons.resize(Visible.size());
  Integer Sum = 0, Tallest = 0;
  for (std::size_t I = 0; I < Visible.size(); ++I) {
    TgwNavigatorButton* Button = Visible[I];
    FButtons[I].Button = Button;
    if (Button == Hot) FHot = Button;
    if (Button == Pressed) FPressed = Button;
    const TPoint Size = ButtonSize(Button, Integer(I), AUseImageHeight);
    Sum += Size.X;
    Tallest = std::max(Tallest, Size.Y);
  }
  AHeight = std::max(AHeight, Tallest);
  const Integer Count = Integer(Visible.size());
  Integer Spare = 0;
  if (AWidth < Sum)
    AWidth = Sum;
  else {
    Spare = Count > 0 ? (AWidth - Sum) / Count : 0;
    AWidth = Spare * Count + Sum;
  }
  Integer Left = R.Left;
  for (std::size_t I = 0; I < Visible.size(); ++I) {
    const Integer Width = ButtonSize(Visible[I], Integer(I), false).X + Spare;
    FButtons[I].Bounds = {Left, R.Top, Left + Width, R.Top + AHeight};
    Left += Width;
  }
}

void TgwNavigatorViewInfo::Calculate() {
  const TRect R = FOwner->GetNavigatorBounds();
  Integer Width = R.Width(), Height = R.Height();
  CalculateButtonsLayout(Width, Height, false);
  for (TgwNavigatorButtonViewInfo& Info : FButtons) {
    Info.Enabled = Info.Button->IsEnabled();
    Info.Hint = Info.Button->EffectiveHint();
  }
  FDirty = false;
}

Integer TgwNavigatorViewInfo::ButtonAt(const TPoint& P) const {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (gwRectHoldsPoint(FButtons[std::size_t(I)].Bounds, P)) return I;
  return -1;
}

Integer TgwNavigatorViewInfo::IndexOfButton(TgwNavigatorButton* AButton) const {
  for (Integer I = 0; I < ButtonCount(); ++I)
    if (FButtons[std::size_t(I)].Button == AButton) return I;
  return -1;
}

TgwNavigatorButton* TgwNavigatorViewInfo::FocusedButton() const {
  if (FFocused && IndexOfButton(FFocused) >= 0) return FFocused;
  return FButtons.empty() ? nullptr : FButtons.front().Button;
}

TgwButtonState TgwNavigatorViewInfo::ButtonState(Integer AIndex) const {
  const TgwNavigatorButtonViewInfo& Info = FButtons[std::size_t(AIndex)];
  if (!Info.Enabled) return gwbsDisabled;
  if (Info.Button == FPressed && Info.Button == FHot) return gwbsPressed;
  if (Info.Button == FHot) return gwbsHot;
  return gwbsNormal;
}

void TgwNavigatorViewInfo::Paint() {
  FCanvas = std::make_unique<TgwCanvas>(FOwner->GetNavigatorCanvas());
  if (FDirty) Calculate();
  for (Integer I = 0; I < ButtonCount(); ++I)
    PaintButton(I);
  TWinControl* Control = FOwner->GetNavigatorControl();
  const bool Enabled = HostEnabled();
  const bool Designing = Control && Control->ComponentState().Contains(csDesigning);
  const TRect R = FOwner->GetNavigatorBounds();
  Painter()->PaintButtonOutline(FCanvas.get(), R, FSelected || (!FInplace && Designing && Enabled),
                                FInplace && Enabled);
  if (FInplace) FCanvas->ExcludeFromClip(R);
}

void TgwNavigatorViewInfo::PaintButton(Integer AIndex) {
  const TgwNavigatorButtonViewInfo& Info = FButtons[std::size_t(AIndex)];
  if (!FCanvas->IsAreaVisible(Info.Bounds)) return;
  TgwLookAndFeelPainterClass P = Painter();
  const Integer Count = ButtonCount();
  const TRect B = P->AdjustGroupedButtonRect(Info.Bounds, Count, AIndex);
  const TRect Frame = P->GroupedButtonFrameWidths(Count, AIndex);
  TRect G{B.Left + Frame.Left, B.Top + Frame.Top, B.Right - Frame.Right, B.Bottom - Frame.Bottom};
  const TPoint Image = Info.Button->ImageSize();
  G.Left += (G.Width() - Image.X) / 2;
  G.Top += (G.Height() - Image.Y) / 2;
  G.Right = G.Left + Image.X;
  G.Bottom = G.Top + Image.Y;
  const TgwButtonState State = ButtonState(AIndex);
  if (State == gwbsPressed) G = gwShiftRect(G, 1, 1);
  TBitmap Face;
  Face.SetPixelFormat(pf32bit);
  Face.SetSize(B.Width(), B.Height());
  Face.Canvas()->Brush()->SetColor(clBtnFace);
  Face.Canvas()->FillRect({0, 0, B.Width(), B.Height()});
  {
    TgwCanvas FaceCanvas(Face.Canvas());
    P->PaintPlainButton(&FaceCanvas, {0, 0, B.Width(), B.Height()}, State, Count, AIndex, clWindow);
    P->PaintListImage(&FaceCanvas, Info.Button->ImageList(), Info.Button->ImageListIndex(),
                      G.Left - B.Left, G.Top - B.Top, State != gwbsDisabled);
  }
  FCanvas->PlatformCanvas()->Draw(B.Left, B.Top, &Face);
  if (FOwner->GetNavigatorTabStop() && FOwner->GetNavigatorFocused() &&
      Info.Button == FocusedButton())
    FCanvas->PaintFocusRect(G);
  TgwLookAndFeel* LookAndFeel = FOwner->GetNavigatorLookAndFeel();
  if (LookAndFeel && P == LookAndFeel->PainterForThemePart(totButton) &&
      P == gwPainterClass<TgwWinXPLookAndFeelPainter>())
    FCanvas->ExcludeFromClip(B);
}

void TgwNavigatorViewInfo::InvalidateButton(TgwNavigatorButton* AButton) {
  const Integer Index = IndexOfButton(AButton);
  TWinControl* Control = FOwner->GetNavigatorControl();
  if (Index < 0 || !Control || !Control->HandleAllocated()) return;
  gwInvalidateArea(Control->Handle(), FButtons[std::size_t(Index)].Bounds, false);
}

void TgwNavigatorViewInfo::MouseDown(Integer X, Integer Y) {
  UpdateHint(false);
  const Integer Index = ButtonAt({X, Y});
  if (Index >= 0 && FButtons[std::size_t(Index)].Enabled) {
    FPressTimer->Start();
    TgwNavigatorButton* Button = FButtons[std::size_t(Index)].Button;
    FPressed = Button;
    if (FocusedButton() != Button) {
      InvalidateButton(FocusedButton());
      FFocused = Button;
    }
    InvalidateButton(Button);
  }
  UpdateSelected();
}

void TgwNavigatorViewInfo::MouseUp(Integer X, Integer Y) {
  FPressTimer->Stop();
  TgwNavigatorButton* Pressed = FPressed;
  FPressed = nullptr;
  InvalidateButton(Pressed);
  FHintTimer->SetEnabled(true);
  UpdateSelected();
  const Integer Index = IndexOfButton(Pressed);
  if (Pressed && Index >= 0 && gwRectHoldsPoint(FButtons[std::size_t(Index)].Bounds, {X, Y}))
    Pressed->DoClick();
}

void TgwNavigatorViewInfo::PressTimerTick(TObject*) {
  if (!LeftButtonDown()) {
    FPressTimer->Stop();
    return MouseUp(-1, -1);
  }
  const Integer Index = IndexOfButton(FPressed);
  if (Index < 0 || FPressed != FHot || !FButtons[std::size_t(Index)].Enabled) return;
  const Integer Default = FPressed->DefaultIndex();
  if (Default != gwnbPrior && Default != gwnbNext) return;
  TWeakRef<TgwNavigatorViewInfo> Self(this);
  try {
    FPressed->DoClick();
  } catch (...) {
    if (Self) FPressTimer->Stop();
    throw;
  }
}

void TgwNavigatorViewInfo::UpdateHotTrack(Integer X, Integer Y) {
  const Integer Index = ButtonAt({X, Y});
  TgwNavigatorButton* Hot = Index >= 0 ? FButtons[std::size_t(Index)].Button : nullptr;
  if (Hot != FHot) {
    TgwNavigatorButton* Old = FHot;
    FHot = Hot;
    if (Old && Old->IsEnabled()) InvalidateButton(Old);
    if (Hot && Hot->IsEnabled()) InvalidateButton(Hot);
    if (FHintShowing)
      UpdateHint(true);
    else {
      FHintTimer->SetEnabled(false);
      FHintTimer->SetEnabled(true);
    }
  }
  if (!FHot) UpdateHint(false);
  UpdateSelected();
}

void TgwNavigatorViewInfo::RefreshButtonsEnabled() {
  for (TgwNavigatorButtonViewInfo& Info : FButtons) {
    const bool Enabled = Info.Button->IsEnabled();
    if (Enabled == Info.Enabled) continue;
    Info.Enabled = Enabled;
    InvalidateButton(Info.Button);
  }
}

void TgwNavigatorViewInfo::UpdateSelected() {
  if (!Painter()->HasHotButtons()) return;
  const bool Selected = FHot || FPressed || FOwner->GetNavigatorFocused();
  if (Selected == FSelected) return;
  FSelected = Selected;
  TWinControl* Control = FOwner->GetNavigatorControl();
  if (!Control || !Control->HandleAllocated()) return;
  const TRect R = FOwner->GetNavigatorBounds();
  gwInvalidateArea(Control->Handle(), {R.Left, R.Top, R.Right, R.Top + 1}, false);
  gwInvalidateArea(Control->Handle(), {R.Left, R.Bottom - 1, R.Right, R.Bottom}, false);
  gwInvalidateArea(Control->Handle(), {R.Left, R.Top, R.Left + 1, R.Bottom}, false);
  gwInvalidateArea(Control->Handle(), {R.Right - 1, R.Top, R.Right, R.Bottom}, false);
}

void TgwNavigatorViewInfo::HintTimerTick(TObject*) {
  UpdateHint(true);
}

void TgwNavigatorViewInfo::UpdateHint(bool AShow) {
  FHintWindow.reset();
  FHintTimer->SetEnabled(false);
  FHintShowing = false;
  if (!AShow || !FHot) return;
  String Text = FHot->EffectiveHint();
  Text = Text.substr(0, Text.find('|'));
  TWinControl* Control = FOwner->GetNavigatorControl();
  if (Text.empty() || !FOwner->GetNavigatorShowHint() || !gwIsMouseOverControl(Control)) return;
  POINT Cursor{};
  GetCursorPos(&Cursor);
  FHintWindow = std::make_unique<THintWindow>(nullptr);
  FHintWindow->SetColor(Application->HintColor());
  TRect R = FHintWindow->CalcHintRect(Screen->Width(), Text, nullptr);
  R = gwShiftRect(R, Cursor.X, Cursor.Y + gwCursorHeightBelowHotSpot(GetCursor()));
  FHintWindow->ActivateHint(R, Text);
  FHintShowing = true;
}

// --- Notifier ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwNavigatorControlNotifier) {}

void TgwNavigatorControlNotifier::AddNavigator(IgwNavigatorOwner* ANavigator) {
  FList.push_back(ANavigator);
}

void TgwNavigatorControlNotifier::RemoveNavigator(IgwNavigatorOwner* ANavigator) {
  std::erase(FList, ANavigator);
}

void TgwNavigatorControlNotifier::RefreshNavigators() {
  const std::vector<IgwNavigatorOwner*> List = FList;
  for (IgwNavigatorOwner* Each : List)
    Each->RefreshNavigator();
}

// --- Unit --------------------------------------------------------------------------------

TUnit gwNavigatorUnit() {
  static Integer Counter = 0;
  return gwCountedUnit(
      "gwNavigator", Counter, [] {}, [] { SharedImages().reset(); });
}
