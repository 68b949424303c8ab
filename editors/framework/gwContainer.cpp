#include "editors/framework/gwContainer.h"

#include <algorithm>
#include <unordered_map>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/gwGraphics.h"
#include "core/gwRegion.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Regions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowTree.h"

// ---- Container styles ----

namespace {

TgwStyleController* DefaultController = nullptr;

constexpr std::array<const char*, 10> StyleValueNames = {
    "BorderColor", "BorderStyle", "Color",     "Edges",     "Font",
    "HotTrack",    "Shadow",      "TextColor", "TextStyle", "TransparentBorder"};

// Border styles by state row (0 without hot tracking) and normal border style.
constexpr TgwContainerBorderStyle StateBorderStyles[4][7] = {
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11},
    {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11},
};

std::unique_ptr<TFont> DefaultFont() {
  return std::make_unique<TFont>();
}

// Assigning a font always tells its listeners: only do it for a change.
bool SameFont(const TFont* A, const TFont* B) {
  return A && B && A->Color() == B->Color() && A->Height() == B->Height() &&
         A->Name() == B->Name() && A->Style() == B->Style() && A->Pitch() == B->Pitch() &&
         A->Charset() == B->Charset() && A->Orientation() == B->Orientation() &&
         A->Quality() == B->Quality();
}

void AssignFont(TFont* Target, const TFont* Source) {
  if (!SameFont(Target, Source)) Target->Assign(const_cast<TFont*>(Source));
}

} // namespace

TgwStyleController* gwDefaultStyleController() {
  return DefaultController;
}

void gwSetDefaultStyleController(TgwStyleController* Controller) {
  DefaultController = Controller;
}

GW_DEFINE_CLASS(TgwContainerStyle) {
  // Read but never written: each stored value brings its own bit back (the
  // font through "IsFontAssigned"), so a description read and written again
  // comes out as it went in.
  Class
      .Property("AssignedValues", &TgwContainerStyle::AssignedValues,
                &TgwContainerStyle::SetAssignedValues)
      .Stored(false);
  Class.Property("BorderColor", &TgwContainerStyle::BorderColor, &TgwContainerStyle::SetBorderColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvBorderColor, "BorderColor"); });
  Class.Property("BorderStyle", &TgwContainerStyle::BorderStyle, &TgwContainerStyle::SetBorderStyle)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvBorderStyle, "BorderStyle"); });
  Class.Property("Color", &TgwContainerStyle::Color, &TgwContainerStyle::SetColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvColor, "Color"); });
  Class.Property("Edges", &TgwContainerStyle::Edges, &TgwContainerStyle::SetEdges)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvEdges, "Edges"); });
  Class.Property("Font", &TgwContainerStyle::Font, &TgwContainerStyle::SetFont)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvFont, "Font"); });
  Class.Property("HotTrack", &TgwContainerStyle::HotTrack, &TgwContainerStyle::SetHotTrack)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvHotTrack, "HotTrack"); });
  Class.Property("LookAndFeel", &TgwContainerStyle::LookAndFeel, &TgwContainerStyle::SetLookAndFeel)
      .Stored([](TgwContainerStyle* S) { return S->IsBaseStyle(); });
  Class.Property("Shadow", &TgwContainerStyle::Shadow, &TgwContainerStyle::SetShadow)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvShadow, "Shadow"); });
  Class
      .Property("StyleController", &TgwContainerStyle::StyleController,
                &TgwContainerStyle::SetStyleController)
      .Stored(
          [](TgwContainerStyle* S) { return S->IsBaseStyle() && S->StyleController() != nullptr; });
  Class.Property("TextColor", &TgwContainerStyle::TextColor, &TgwContainerStyle::SetTextColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvTextColor, "TextColor"); });
  Class.Property("TextStyle", &TgwContainerStyle::TextStyle, &TgwContainerStyle::SetTextStyle)
      .Stored([](TgwContainerStyle* S) { return S->StoresValue(csvTextStyle, "TextStyle"); });
  Class
      .Property("TransparentBorder", &TgwContainerStyle::TransparentBorder,
                &TgwContainerStyle::SetTransparentBorder)
      .Stored([](TgwContainerStyle* S) {
        return S->StoresValue(csvTransparentBorder, "TransparentBorder");
      });
}

TgwContainerStyle::TgwContainerStyle(TPersistent* AOwner, bool ADirectAccess,
                                     TgwContainerStyle* AParentStyle, Integer AState)
    : TgwInterfacedPersistent(AOwner), FParentStyle(AParentStyle), FState(Byte(AState)),
      FDirectAccess(ADirectAccess) {
  if (FDirectAccess) {
    FAssignedValues = {csvColor, csvFont, csvTextColor, csvTextStyle};
  } else if (IsBaseStyle()) {
    FOwnFont = DefaultFont();
    FOwnFont->SetOnChange(TNotifyEvent(this, &TgwContainerStyle::OnFontAltered));
    FFont = FOwnFont.get();
  }
  FVisibleFont = DefaultFont();
  if (IsBaseStyle()) {
    FLookAndFeel = std::make_unique<TgwLookAndFeel>(this);
    FLookAndFeel->SetOnChanged(
        TgwLookAndFeelChangedEvent(this, &TgwContainerStyle::LookAndFeelChanged));
    FollowFallbackController();
  }
}

void TgwContainerStyle::FollowFallbackController() {
  // The default controller's own styles follow no controller.
  if (!IsBaseStyle() || Owner() == gwDefaultStyleController()) return;
  TgwStyleController* Fallback = FallbackController();
  if (Fallback == FStyleController) return;
  if (FStyleController) FStyleController->DetachListener(this);
  FStyleController = Fallback;
  if (FStyleController) FStyleController->AttachListener(this);
}

TgwContainerStyle::~TgwContainerStyle() {
  BeginDestruction();
}

void TgwContainerStyle::BeforeDestruction() {
  FDestroying = true;
  if (IsBaseStyle() && FStyleController) {
    FStyleController->DetachListener(this);
    FStyleController = nullptr;
  }
  TgwInterfacedPersistent::BeforeDestruction();
}

TgwContainer* TgwContainerStyle::Container() const {
  return dynamic_cast<TgwContainer*>(Owner());
}

TgwStyleController* TgwContainerStyle::ActiveController() const {
  return BaseStyle()->FStyleController;
}

// ---- Lookup ----

const TgwContainerStyle* TgwContainerStyle::AssignedHolder(TgwContainerStyleValue Value) const {
  if (FAssignedValues.Contains(Value)) return this;
  const TgwStyleController* Controller = ActiveController();
  if (!Controller || !Controller->Styles()) return nullptr;
  const TgwContainerStyle* Next = Controller->Styles()->Styles(FState);
  return Next == this ? nullptr : Next->AssignedHolder(Value);
}

TgwContainerStyleValues TgwContainerStyle::AssignedValues() const {
  if (!FDirectAccess) return FAssignedValues;
  TgwContainerStyleValues All;
  for (Integer I = 0; I < CountStyleValues(); ++I)
    All.Include(I);
  return All;
}

TColor TgwContainerStyle::BorderColor() const {
  if (FDirectAccess) return clDefault;
  const TgwContainerStyle* Holder = AssignedHolder(csvBorderColor);
  return Holder ? Holder->FBorderColor : FallbackBorderColor();
}

TgwContainerBorderStyle TgwContainerStyle::BorderStyle() const {
  if (FDirectAccess)
    return FAssignedValues.Contains(csvBorderStyle) ? FBorderStyle : FallbackBorderStyle();
  const TgwContainerStyle* Holder = AssignedHolder(csvBorderStyle);
  return Holder ? Holder->FBorderStyle : FallbackBorderStyle();
}

bool TgwContainerStyle::ParentColorApplies() const {
  const TgwContainer* C = Container();
  return IsBaseStyle() && C && C->ParentColor() && C->Parent();
}

TColor TgwContainerStyle::Color() const {
  if (FDirectAccess) return FColor;
  if (ParentColorApplies()) return Container()->Parent()->Color();
  const TgwContainerStyle* Holder = AssignedHolder(csvColor);
  return Holder ? Holder->FColor : FallbackColor();
}

TColor TgwContainerStyle::EffectiveColor() const {
  if (FDirectAccess) return FColor;
  if (const TgwContainerStyle* Holder = AssignedHolder(csvColor)) return Holder->FColor;
  if (ParentColorApplies() && !Container()->IsHostedInplace())
    return Container()->Parent()->Color();
  return FallbackColor();
}

TgwBorders TgwContainerStyle::Edges() const {
  if (FDirectAccess) return {};
  if (!IsBaseStyle()) return FParentStyle->Edges();
  const TgwContainerStyle* Holder = AssignedHolder(csvEdges);
  return Holder ? Holder->FEdges : FallbackEdges();
}

bool TgwContainerStyle::HotTrack() const {
  if (FDirectAccess) return FAssignedValues.Contains(csvHotTrack) ? FHotTrack : FallbackHotTrack();
  if (!IsBaseStyle()) return FParentStyle->HotTrack();
  const TgwContainerStyle* Holder = AssignedHolder(csvHotTrack);
  return Holder ? Holder->FHotTrack : FallbackHotTrack();
}

bool TgwContainerStyle::Shadow() const {
  if (FDirectAccess) return false;
  if (!IsBaseStyle()) return FParentStyle->Shadow();
  const TgwContainerStyle* Holder = AssignedHolder(csvShadow);
  return Holder ? Holder->FShadow : FallbackShadow();
}

bool TgwContainerStyle::TransparentBorder() const {
  if (FDirectAccess) return true;
  if (!IsBaseStyle()) return FParentStyle->TransparentBorder();
  const TgwContainerStyle* Holder = AssignedHolder(csvTransparentBorder);
  return Holder ? Holder->FTransparentBorder : FallbackTransparentBorder();
}

TColor TgwContainerStyle::TextColor() const {
  if (FDirectAccess) return FTextColor;
  const TgwContainerStyle* Holder = AssignedHolder(csvTextColor);
  return Holder ? Holder->FTextColor : FallbackTextColor();
}

TFontStyles TgwContainerStyle::TextStyle() const {
  if (FDirectAccess) return FFont ? FFont->Style() : TFontStyles();
  const TgwContainerStyle* Holder = AssignedHolder(csvTextStyle);
  return Holder ? Holder->FTextStyle : FallbackTextStyle();
}

TFont* TgwContainerStyle::Font() const {
  return BaseStyle()->FFont;
}

TgwLookAndFeel* TgwContainerStyle::LookAndFeel() const {
  return BaseStyle()->FLookAndFeel.get();
}

TgwStyleController* TgwContainerStyle::StyleController() const {
  TgwStyleController* Controller = ActiveController();
  return Controller == gwDefaultStyleController() ? nullptr : Controller;
}

// ---- Fallbacks ----

TColor TgwContainerStyle::FallbackBorderColor() const {
  if (FState == gwcsDisabled) return clBtnShadow;
  return IsBaseStyle() ? clWindowFrame : FParentStyle->BorderColor();
}

TgwContainerBorderStyle TgwContainerStyle::FallbackBorderStyle() const {
  if (IsBaseStyle()) {
    switch (LookAndFeel()->Kind()) {
    case lfFlat:
      return cbsFlat;
    case lfStandard:
      return cbs3D;
    case lfOffice11:
      return cbsOffice11;
    default:
      return cbsUltraFlat;
    }
  }
  const Integer Row = HotTrack() || FState == gwcsDisabled ? FState : 0;
  return StateBorderStyles[Row][Integer(FParentStyle->BorderStyle())];
}

TColor TgwContainerStyle::FallbackColor() const {
  const TgwContainer* C = Container();
  const bool Plain = !C || C->UsesParentBackground();
  if (IsBaseStyle()) return Plain ? clBtnFace : clWindow;
  if (FState == gwcsDisabled && !Plain) return clBtnFace;
  return FParentStyle->Color();
}

TgwBorders TgwContainerStyle::FallbackEdges() const {
  return gwAllBorders;
}

bool TgwContainerStyle::FallbackHotTrack() const {
  return true;
}

bool TgwContainerStyle::FallbackShadow() const {
  return false;
}

TColor TgwContainerStyle::FallbackTextColor() const {
  if (FState == gwcsDisabled) return clBtnShadow;
  if (IsBaseStyle()) return FFont ? FFont->Color() : clWindowText;
  return FParentStyle->TextColor();
}

TFontStyles TgwContainerStyle::FallbackTextStyle() const {
  if (IsBaseStyle()) return FFont ? FFont->Style() : TFontStyles();
  return FParentStyle->TextStyle();
}

bool TgwContainerStyle::FallbackTransparentBorder() const {
  return true;
}

TgwStyleController* TgwContainerStyle::FallbackController() const {
  return gwDefaultStyleController();
}

// ---- Setters ----

void TgwContainerStyle::IncludeValue(TgwContainerStyleValue Value) {
  FAssignedValues.Include(Value);
}

void TgwContainerStyle::SetAssignedValues(TgwContainerStyleValues Value) {
  if (FAssignedValues == Value) return;
  FAssignedValues = Value;
  if (IsBaseStyle()) RefreshFontFromController();
  NoteChange();
}

void TgwContainerStyle::SetBorderColor(TColor Value) {
  if (FAssignedValues.Contains(csvBorderColor) && FBorderColor == Value) return;
  FBorderColor = Value;
  IncludeValue(csvBorderColor);
  NoteChange();
}

void TgwContainerStyle::SetBorderStyle(TgwContainerBorderStyle Value) {
  if (FAssignedValues.Contains(csvBorderStyle) && FBorderStyle == Value) return;
  FBorderStyle = Value;
  IncludeValue(csvBorderStyle);
  NoteChange();
}

void TgwContainerStyle::SetColor(TColor Value) {
  if (FAssignedValues.Contains(csvColor) && FColor == Value) return;
  FColor = Value;
  IncludeValue(csvColor);
  NoteChange();
}

void TgwContainerStyle::SetTextColor(TColor Value) {
  if (FAssignedValues.Contains(csvTextColor) && TextColor() == Value) return;
  FTextColor = Value;
  IncludeValue(csvTextColor);
  NoteChange();
}

void TgwContainerStyle::SetTextStyle(TFontStyles Value) {
  if (FAssignedValues.Contains(csvTextStyle) && TextStyle() == Value) return;
  FTextStyle = Value;
  IncludeValue(csvTextStyle);
  NoteChange();
}

void TgwContainerStyle::SetEdges(TgwBorders Value) {
  if (!IsBaseStyle()) return FParentStyle->SetEdges(Value);
  if (FAssignedValues.Contains(csvEdges) && FEdges == Value) return;
  FEdges = Value;
  IncludeValue(csvEdges);
  NoteChange();
}

void TgwContainerStyle::SetHotTrack(bool Value) {
  if (!IsBaseStyle()) return FParentStyle->SetHotTrack(Value);
  if (FAssignedValues.Contains(csvHotTrack) && FHotTrack == Value) return;
  FHotTrack = Value;
  IncludeValue(csvHotTrack);
  NoteChange();
}

void TgwContainerStyle::SetShadow(bool Value) {
  if (!IsBaseStyle()) return FParentStyle->SetShadow(Value);
  if (FAssignedValues.Contains(csvShadow) && FShadow == Value) return;
  FShadow = Value;
  IncludeValue(csvShadow);
  NoteChange();
}

void TgwContainerStyle::SetTransparentBorder(bool Value) {
  if (!IsBaseStyle()) return FParentStyle->SetTransparentBorder(Value);
  if (FAssignedValues.Contains(csvTransparentBorder) && FTransparentBorder == Value) return;
  FTransparentBorder = Value;
  IncludeValue(csvTransparentBorder);
  NoteChange();
}

void TgwContainerStyle::SetFont(TFont* Value) {
  if (FDirectAccess) {
    FFont = Value;
    return;
  }
  if (!IsBaseStyle()) return FParentStyle->SetFont(Value);
  // One notice, though the font's own change notes one too.
  LockChanges();
  TryFinally(
      [&] {
        FOwnFont->Assign(Value);
        IncludeValue(csvFont);
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

void TgwContainerStyle::SetLookAndFeel(TgwLookAndFeel* Value) {
  LookAndFeel()->Assign(Value);
}

bool TgwContainerStyle::ControllerChainReaches(TgwStyleController* Value) const {
  // Bounded by the number of controllers a chain can pass without a cycle.
  for (Integer Steps = 0; Value && Steps < 100000; ++Steps) {
    TgwContainerStyle* Normal = Value->Style();
    if (Normal == this) return true;
    Value = Normal->StyleController();
  }
  return Value != nullptr;
}

void TgwContainerStyle::SetStyleController(TgwStyleController* Value) {
  if (!IsBaseStyle()) return FParentStyle->SetStyleController(Value);
  if (Owner() && Owner() == gwDefaultStyleController()) return;
  if (!Value) Value = gwDefaultStyleController();
  if (ControllerChainReaches(Value)) return;
  if (Value == FStyleController) return;
  if (FStyleController) FStyleController->DetachListener(this);
  FStyleController = Value;
  if (FStyleController) FStyleController->AttachListener(this);
  OnControllerAltered(FStyleController);
}

// ---- Notices ----

void TgwContainerStyle::NoteChange() {
  FModified = true;
  if (FUpdateCount > 0) return;
  FModified = false;
  if (!FDestroying && !FDirectAccess && FOnChanged) FOnChanged(this);
}

void TgwContainerStyle::LockChanges() {
  ++FUpdateCount;
}

void TgwContainerStyle::UnlockChanges() {
  if (FUpdateCount > 0) --FUpdateCount;
  if (FModified && FUpdateCount == 0) NoteChange();
}

void TgwContainerStyle::OnFontAltered(TObject* /*Sender*/) {
  if (FFontAssignedLock == 0) IncludeValue(csvFont);
  NoteChange();
}

void TgwContainerStyle::LookAndFeelChanged(TgwLookAndFeel* /*Sender*/,
                                           TgwLookAndFeelValues /*Values*/) {
  NoteChange();
}

void TgwContainerStyle::OnControllerAltered(TgwStyleController* /*Controller*/) {
  // One notice, whether the font changed with it or not.
  LockChanges();
  TryFinally(
      [&] {
        RefreshFontFromController();
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

void TgwContainerStyle::OnControllerReleased(TgwStyleController* Controller) {
  if (Controller == ActiveController()) SetStyleController(nullptr);
}

// ---- Fonts ----

void TgwContainerStyle::RefreshFontFromController() {
  if (FDirectAccess || !IsBaseStyle() || FAssignedValues.Contains(csvFont)) return;
  ++FFontAssignedLock;
  TryFinally(
      [&] {
        if (const TgwContainerStyle* Holder = AssignedHolder(csvFont)) {
          AssignFont(FOwnFont.get(), Holder->Font());
        } else {
          const TgwContainer* C = Container();
          if (!C || !C->ParentFont()) AssignFont(FOwnFont.get(), DefaultFont().get());
        }
      },
      [&] { --FFontAssignedLock; });
}

TFont* TgwContainerStyle::VisibleFont() {
  if (Font()) FVisibleFont->Assign(Font());
  FVisibleFont->SetColor(TextColor());
  FVisibleFont->SetStyle(TextStyle());
  return FVisibleFont.get();
}

// ---- Values by name ----

Integer TgwContainerStyle::CountStyleValues() const {
  return Integer(StyleValueNames.size());
}

bool TgwContainerStyle::StyleValueCaption(TgwContainerStyleValue Index, String& Name) const {
  if (Index < 0 || Index >= Integer(StyleValueNames.size())) {
    Name.clear();
    return false;
  }
  Name = StyleValueNames[std::size_t(Index)];
  return true;
}

bool TgwContainerStyle::FindStyleValue(const String& Name, TgwContainerStyleValue& Index) const {
  const String Wanted = AnsiUpperCase(Name);
  for (Integer I = 0; I < CountStyleValues(); ++I) {
    String Caption;
    if (StyleValueCaption(I, Caption) && AnsiUpperCase(Caption) == Wanted) {
      Index = I;
      return true;
    }
  }
  return false;
}

TgwContainerStyleValues TgwContainerStyle::HiddenStyleValues() const {
  return {csvEdges, csvFont, csvHotTrack, csvShadow, csvTransparentBorder};
}

bool TgwContainerStyle::IsPublishedInStateStyles(const String& Name) const {
  const String Upper = AnsiUpperCase(Name);
  if (Upper == "LOOKANDFEEL" || Upper == "STYLECONTROLLER") return false;
  TgwContainerStyleValue Index = 0;
  if (!FindStyleValue(Name, Index)) return true;
  return !HiddenStyleValues().Contains(Index);
}

bool TgwContainerStyle::IsBorderShown() const {
  return IsBaseStyle() || FParentStyle->IsBorderShown();
}

bool TgwContainerStyle::IsStyleValueSet(TgwContainerStyleValue Index) const {
  if (Index < 0 || Index >= CountStyleValues()) return false;
  return AssignedHolder(Index) != nullptr;
}

// ---- Streaming ----

bool TgwContainerStyle::StoresValue(TgwContainerStyleValue Index, const String& Name) const {
  if (!FAssignedValues.Contains(Index)) return false;
  const TgwContainer* C = Container();
  if (!C) return true;
  if (!IsBaseStyle() && !IsPublishedInStateStyles(Name)) return false;
  return !C->StyleValueMask().Contains(Index);
}

void TgwContainerStyle::DefineProperties(TFiler* Filer) {
  TgwInterfacedPersistent::DefineProperties(Filer);
  Filer->DefineProperty(
      "IsFontAssigned", [this](TReader& Reader) { ReadFontAssigned(Reader); },
      [](TWriter& Writer) { Writer.WriteBoolean(true); }, StoresValue(csvFont, "Font"));
}

void TgwContainerStyle::ReadFontAssigned(TReader& Reader) {
  Reader.ReadBoolean(); // whatever was written, the font counts as assigned
  IncludeValue(csvFont);
}

// ---- Assign and reset ----

void TgwContainerStyle::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwContainerStyle*>(Source);
  if (!From) return TgwInterfacedPersistent::Assign(Source);
  LockChanges();
  TryFinally(
      [&] {
        if (IsBaseStyle()) {
          SetStyleController(From->StyleController());
          SetLookAndFeel(From->LookAndFeel());
        }
        FBorderColor = From->FBorderColor;
        FBorderStyle = From->FBorderStyle;
        FEdges = From->FEdges;
        FHotTrack = From->FHotTrack;
        FShadow = From->FShadow;
        FTransparentBorder = From->FTransparentBorder;
        FColor = From->FColor;
        if (FDirectAccess) {
          FFont = From->Font();
          FTextColor = From->TextColor();
        } else {
          if (FOwnFont) {
            FOwnFont->Assign(From->Font());
            if (From->FDirectAccess) FOwnFont->SetColor(From->TextColor());
          }
          FTextColor = From->TextColor();
          FTextStyle = From->TextStyle();
        }
        FAssignedValues = From->FAssignedValues;
        NoteChange();
      },
      [&] { UnlockChanges(); });
}

void TgwContainerStyle::ResetToFallbacks() {
  LockChanges();
  TryFinally(
      [&] {
        SetAssignedValues({});
        if (!IsBaseStyle()) return;
        LookAndFeel()->ClearAssignedValues();
        if (TgwContainer* C = Container()) {
          C->SetParentColor(false);
          C->SetParentFont(true);
          if (C->UsesParentBackground()) {
            const TgwStyleController* Controller = ActiveController();
            if (!Controller || !Controller->Style()->IsStyleValueSet(csvColor))
              C->SetParentColor(true);
          }
        } else if (!FDirectAccess) {
          FOwnFont->Assign(DefaultFont().get());
        }
      },
      [&] { UnlockChanges(); });
}

// ---- Style sets ----

GW_DEFINE_CLASS(TgwContainerStyles) {}

TgwContainerStyles::TgwContainerStyles(TPersistent* AOwner, TgwContainerStyleClass AStyleClass) {
  for (Integer State = gwcsNormal; State <= gwcsHot; ++State)
    FStyles[std::size_t(State)].reset(AStyleClass.Create(
        AOwner, false, State == gwcsNormal ? nullptr : FStyles[0].get(), Integer(State)));
}

TgwContainerStyles::~TgwContainerStyles() {
  for (Integer State = gwcsHot; State >= gwcsNormal; --State)
    FStyles[std::size_t(State)].reset();
}

void TgwContainerStyles::SetStyles(Integer State, TgwContainerStyle* Value) {
  Styles(State)->Assign(Value);
}

void TgwContainerStyles::SetOnChanged(const TgwContainerStyleChangedEvent& Value) {
  for (auto& Style : FStyles)
    Style->SetOnChanged(Value);
}

// ---- Style controller ----

GW_DEFINE_CLASS(TgwStyleController) {
  Class
      .Property("FakeStyleController", &TgwStyleController::FakeStyleController,
                &TgwStyleController::SetFakeStyleController)
      .Stored(false);
}

TgwStyleController::TgwStyleController(TComponent* AOwner) : TComponent(AOwner) {
  CreateStyles();
}

TgwStyleController::~TgwStyleController() {
  BeginDestruction();
}

void TgwStyleController::BeforeDestruction() {
  FDestroying = true;
  // Each listener goes back to the default controller, last first.
  ForEachListed(
      FListeners, [this](TgwContainerStyle* Style) { Style->OnControllerReleased(this); },
      TWalkOrder::LastToFirst);
  FStyles.reset();
  FListeners.clear();
  TComponent::BeforeDestruction();
}

void TgwStyleController::CreateStyles() {
  FStyles.reset();
  FStyles.reset(StylesType().Create(this, StyleType()));
  FStyles->SetOnChanged(TgwContainerStyleChangedEvent(this, &TgwStyleController::StylesChanged));
}

TgwContainerStyleClass TgwStyleController::StyleType() const {
  return TgwContainerStyleClass::Of();
}

TgwContainerStylesClass TgwStyleController::StylesType() const {
  return TgwContainerStylesClass::Of();
}

TgwStyleController* TgwStyleController::FakeStyleController() const {
  return Style()->StyleController();
}

void TgwStyleController::AttachListener(TgwContainerStyle* Style) {
  if (!Style || std::ranges::find(FListeners, Style) != FListeners.end()) return;
  FListeners.push_back(Style);
  Style->LookAndFeel()->AttachMaster(this->Style()->LookAndFeel());
}

void TgwStyleController::DetachListener(TgwContainerStyle* Style) {
  auto At = std::ranges::find(FListeners, Style);
  if (At == FListeners.end()) return;
  FListeners.erase(At);
  Style->LookAndFeel()->AttachMaster(nullptr);
}

void TgwStyleController::StylesChanged(TgwContainerStyle* /*Sender*/) {
  NotifyListeners();
}

void TgwStyleController::NotifyListeners() {
  TWeakRef<TgwStyleController> Self(this);
  if (FOnStyleChanged) FOnStyleChanged(this);
  if (!Self || FDestroying) return;
  ForEachListed(FListeners, [&](TgwContainerStyle* Style) {
    Style->OnControllerAltered(this);
    return bool(Self);
  });
}

void TgwStyleController::Loaded() {
  TComponent::Loaded();
  NotifyListeners();
}

void TgwStyleController::ScaleFont(Integer M, Integer D) {
  TgwContainerStyle* Normal = Style();
  if (Normal->AssignedValues().Contains(csvFont)) {
    if (FFontScaled) return;
    Normal->Font()->SetSize(MulDiv(Normal->Font()->Size(), M, D));
    FFontScaled = true;
  } else if (TgwStyleController* Next = Normal->ActiveController()) {
    if (Next != this) Next->ScaleFont(M, D);
  }
}

// ---- Container view info ----

GW_DEFINE_CLASS(TgwContainerViewInfo) {}

TgwContainerViewInfo::TgwContainerViewInfo() = default;

bool TgwContainerViewInfo::CopyFrom(TgwContainerViewInfo* Other) {
  if (!Other) return false;
  ClientRect = Other->ClientRect;
  return true;
}

TgwContainerViewInfo::TgwContainerViewInfo(const TgwContainerViewInfo& From)
    : BackgroundColor(From.BackgroundColor), BorderColor(From.BorderColor),
      BorderRect(From.BorderRect), BorderStyle(From.BorderStyle), BorderWidth(From.BorderWidth),
      Bounds(From.Bounds), ClientRect(From.ClientRect), ContainerState(From.ContainerState),
      Edges(From.Edges), HotState(From.HotState), NativePart(From.NativePart),
      NativeState(From.NativeState), ThemedObjectType(From.ThemedObjectType), Painter(From.Painter),
      NativeStyle(From.NativeStyle), Shadow(From.Shadow) {}

std::unique_ptr<TgwRegion> TgwContainerViewInfo::DiffRegion(TgwContainerViewInfo* /*Other*/) {
  return std::unique_ptr<TgwRegion>(TgwRegion::CreateEmpty());
}

void TgwContainerViewInfo::ShiftBy(Integer DX, Integer DY) {
  for (TRect* R : {&BorderRect, &Bounds, &ClientRect})
    *R = {R->Left + DX, R->Top + DY, R->Right + DX, R->Bottom + DY};
}

void TgwContainerViewInfo::DrawBorder(TgwCanvas* Canvas, const TRect& R) {
  const TRect Inner{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  if (Painter || BorderStyle == cbsSingle || BorderStyle == cbsThick) {
    Canvas->PaintFrameSides(R, BorderColor, BorderWidth);
  } else if (BorderStyle == cbsFlat) {
    Canvas->PaintTwoToneFrame(R, clBtnShadow, clBtnHighlight, Integer(Edges.Bits()));
    Canvas->PaintFrameSides(Inner, clBtnFace);
  } else if (BorderStyle == cbs3D) {
    Canvas->PaintTwoToneFrame(R, clBtnShadow, clBtnHighlight, Integer(Edges.Bits()));
    Canvas->PaintTwoToneFrame(Inner, cl3DDkShadow, cl3DLight, Integer(Edges.Bits()));
  }
}

void TgwContainerViewInfo::PaintContent(TgwCanvas* Canvas) {
  if (!NativeStyle) {
    const Integer W = BorderWidth;
    TRect F{BorderRect.Left - W, BorderRect.Top - W,
            BorderRect.Right + (Edges.Contains(bRight) ? W : 0),
            BorderRect.Bottom + (Edges.Contains(bBottom) ? W : 0)};
    if (Shadow) gwPaintShadowStrips(Canvas, F);
    if (!Edges.Contains(bRight)) F.Right += W;
    if (!Edges.Contains(bBottom)) F.Bottom += W;
    DrawBorder(Canvas, F);
    Canvas->FillArea(BorderRect, BackgroundColor);
    return;
  }
  if (BorderStyle == cbsNone) {
    Canvas->FillArea(Bounds, BackgroundColor);
    return;
  }
  HDC DC = Canvas->DeviceHandle();
  RECT Content = Bounds;
  if (HTHEME Theme = zbOpenThemeHandle(ThemedObjectType)) {
    const RECT Whole = Bounds;
    GetThemeBackgroundContentRect(Theme, DC, NativePart, NativeState, &Whole, &Content);
  }
  Canvas->FillArea(TRect(Content), BackgroundColor);
  // The border colour of the edit frame, of the composited look when on.
  COLORREF Border = ColorToRGB(clWindowFrame);
  const bool Composed = gwIsDesktopCompositionOn();
  if (HTHEME Frame = zbOpenThemeHandle(Composed ? totWindow : totComboBox))
    GetThemeColor(Frame, Composed ? 3 : 1, 1, TMT_BORDERCOLOR, &Border);
  gwFillFrameBetween(Canvas, Bounds, TRect(Content), TColor(Border));
}

// ---- Container ----

GW_DEFINE_CLASS(TgwContainer) {
  Class.Property("Style", &TgwContainer::Style, &TgwContainer::SetStyle);
  Class.Property("StyleDisabled", &TgwContainer::StyleDisabled, &TgwContainer::SetStyleDisabled);
  Class.Property("StyleFocused", &TgwContainer::StyleFocused, &TgwContainer::SetStyleFocused);
  Class.Property("StyleHot", &TgwContainer::StyleHot, &TgwContainer::SetStyleHot);
  Class
      .Property("FakeStyleController", &TgwContainer::FakeStyleController,
                &TgwContainer::SetFakeStyleController)
      .Stored(false);
  Class.Message(WM_KEYDOWN, &TgwContainer::WMKeyMessage);
  Class.Message(WM_KEYUP, &TgwContainer::WMKeyMessage);
  Class.Message(WM_CHAR, &TgwContainer::WMKeyMessage);
  Class.Message(WM_SYSKEYDOWN, &TgwContainer::WMKeyMessage);
  Class.Message(WM_SYSKEYUP, &TgwContainer::WMKeyMessage);
  Class.Message(WM_SYSCHAR, &TgwContainer::WMKeyMessage);
  Class.Message(CN_KEYDOWN, &TgwContainer::WMKeyMessage);
  Class.Message(CN_KEYUP, &TgwContainer::WMKeyMessage);
  Class.Message(CN_CHAR, &TgwContainer::WMKeyMessage);
  Class.Message(CN_SYSKEYDOWN, &TgwContainer::WMKeyMessage);
  Class.Message(CN_SYSCHAR, &TgwContainer::WMKeyMessage);
  Class.Message(WM_SETFOCUS, &TgwContainer::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &TgwContainer::WMKillFocus);
  Class.Message(WM_WINDOWPOSCHANGING, &TgwContainer::WMWindowPosChanging);
  Class.Message(WM_WINDOWPOSCHANGED, &TgwContainer::WMWindowPosChanged);
  Class.Message(WM_SETCURSOR, &TgwContainer::WMSetCursor);
  Class.Message(WM_NCPAINT, &TgwContainer::WMNCPaint);
  Class.Message(WM_CONTEXTMENU, &TgwContainer::WMContextMenu);
  Class.Message(CM_COLORCHANGED, &TgwContainer::CMColorChanged);
  Class.Message(CM_FONTCHANGED, &TgwContainer::CMFontChanged);
  Class.Message(CM_PARENTCOLORCHANGED, &TgwContainer::CMParentColorChanged);
  Class.Message(CM_PARENTFONTCHANGED, &TgwContainer::CMParentFontChanged);
  Class.Message(CM_ENABLEDCHANGED, &TgwContainer::CMEnabledChanged);
  Class.Message(CM_ENTER, &TgwContainer::CMRefreshNeeded);
  Class.Message(CM_EXIT, &TgwContainer::CMRefreshNeeded);
  Class.Message(CM_CTL3DCHANGED, &TgwContainer::CMRefreshNeeded);
  Class.Message(CM_SYSCOLORCHANGE, &TgwContainer::CMRefreshNeeded);
  Class.Message(GW_CONTAINER_DEFERRED_UPDATE, &TgwContainer::DeferredUpdateMessage);
  Class.Message(GW_CONTAINER_FIRST_LAYOUT, &TgwContainer::FirstLayoutMessage);
}

TgwContainer::TgwContainer(TComponent* AOwner) : TgwControl(AOwner) {
  FCreating = true;
  CreateStyles();
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse, csSetCaption});
  SetTabStop(true);
  SetParentColor(UsesParentBackground() && !IsHostedInplace() &&
                 !Style()->IsStyleValueSet(csvColor));
  if (!ParentColor()) SetColor(clWindow);
  ResetInnerControlBounds();
  FCreating = false;
}

TgwContainer::~TgwContainer() {
  BeginDestruction();
}

void TgwContainer::BeforeDestruction() {
  gwStopHoverWatch(this);
  FDestroying = true;
  if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
  FInnerControl = nullptr;
  TgwControl::BeforeDestruction();
  FViewInfo.reset();
  if (FStyles) FStyles->SetOnChanged(nullptr);
  FStyles.reset();
}

void TgwContainer::CreateStyles() {
  if (FStyles) FStyles->SetOnChanged(nullptr);
  FStyles.reset();
  FStyles.reset(StylesType().Create(this, StyleType()));
  FStyles->SetOnChanged(TgwContainerStyleChangedEvent(this, &TgwContainer::ApplyStyleChange));
  FCachedState = gwcsfNormal;
  FCachedStyle = Style();
  FViewInfo.reset(ViewInfoType().Create());
  LookAndFeel()->AttachMaster(Style()->LookAndFeel());
}

TgwContainerStyleClass TgwContainer::StyleType() const {
  return TgwContainerStyleClass::Of();
}

TgwContainerStylesClass TgwContainer::StylesType() const {
  return TgwContainerStylesClass::Of();
}

TgwContainerViewInfoClass TgwContainer::ViewInfoType() const {
  return TgwContainerViewInfoClass::Of();
}

bool TgwContainer::IsBeingDestroyed() const {
  return FDestroying || ComponentState().Contains(csDestroying);
}

void TgwContainer::Loaded() {
  // A font read with the control is its own: the parent's must not replace
  // it before the style is applied.
  if (Style()->IsStyleValueSet(csvFont)) SetParentFont(false);
  TgwControl::Loaded();
  ApplyStyleChange(Style());
}

void TgwContainer::Notification(TComponent* AComponent, TOperation Operation) {
  TgwControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FInnerControl) FInnerControl = nullptr;
}

void TgwContainer::SetInnerControl(TWinControl* Control) {
  if (Control == FInnerControl) return;
  if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
  FInnerControl = Control;
  if (FInnerControl) FInnerControl->FreeNotification(this);
  ResetInnerControlBounds();
  if (!FCreating) TrackHotState();
}

// ---- Styles and state ----

void TgwContainer::ApplyStyleChange(TgwContainerStyle* /*Sender*/) {
  if (FCreating || ComponentState().Contains(csLoading)) return;
  TrackHotState();
  TgwContainerStyle* Normal = Style();
  const bool WasInternal = FInternalSetting;
  FInternalSetting = true;
  TryFinally(
      [&] {
        if (!ParentColor() || Normal->AssignedValues().Contains(csvColor))
          SetColor(Normal->EffectiveColor());
        if (Normal->Font() && !SameFont(Font(), Normal->Font())) SetFont(Normal->Font());
      },
      [&] { FInternalSetting = WasInternal; });
  if (Normal->IsStyleValueSet(csvFont)) SetParentFont(false);
}

TgwContainerStyle* TgwContainer::CurrentStateStyle() {
  return CachedStyleFor(FViewInfo->ContainerState);
}

TgwContainerStyle* TgwContainer::CachedStyleFor(TgwContainerState State) {
  if (State != FCachedState || !FCachedStyle) {
    FCachedState = State;
    FCachedStyle = SelectStateStyle();
  }
  return FCachedStyle;
}

TgwContainerStyle* TgwContainer::SelectStateStyle() {
  const TgwContainerState State = FCachedState;
  if (State & gwcsfDisabled) return StyleDisabled();
  if (State & gwcsfFocused) return StyleFocused();
  if ((State & gwcsfHot) && Style()->HotTrack()) return StyleHot();
  return Style();
}

bool TgwContainer::IsNativeLookAvailable() const {
  return Style()->LookAndFeel()->NativeStyle() && gwIsThemeAvailable(true, GetThemePartKind());
}

Integer TgwContainer::ComputeVisualState() {
  if (!Enabled()) return 4;
  if (IsInReadOnlyState()) return 6;
  if (Focused()) return 5;
  if (FViewInfo->ContainerState & gwcsfHot) return 2;
  return 1;
}

bool TgwContainer::HasShadow() {
  return CurrentStateStyle()->Shadow() && !FViewInfo->NativeStyle;
}

void TgwContainer::StateStep(const TPoint& P, bool HotTracking) {
  TgwContainerViewInfo& V = *FViewInfo;
  TgwContainerState State;
  if (!Enabled())
    State = gwcsfDisabled;
  else if (InDesignMode())
    State = gwcsfNormal;
  else
    State = Focused() ? gwcsfFocused : gwcsfNormal;
  if (HotTracking && !(State & gwcsfDisabled) && !InDesignMode()) {
    TRect Inner;
    GetInnerAreaRect(Inner);
    if (PtInRect(&Inner, P)) State |= gwcsfHot;
  }
  V.ContainerState = State;
  TgwContainerStyle* Current = CurrentStateStyle();
  V.HotState = !Current->HotTrack() ? 0 : (State & (gwcsfFocused | gwcsfHot)) ? 2 : 1;
  TgwContainerBorderStyle Border = V.NativeStyle ? Style()->BorderStyle() : Current->BorderStyle();
  if (Border == cbsUltraFlat || Border == cbsOffice11) Border = cbsSingle;
  V.BorderStyle = Border;
}

void TgwContainer::ComputeViewLayout(const TPoint& P, bool HotTracking) {
  TgwContainerViewInfo& V = *FViewInfo;
  V.NativeStyle = IsNativeLookAvailable();
  V.Painter = Style()->LookAndFeel()->SkinPainter();
  const Integer PreviousWidth = gwBorderWidthOf(V.BorderStyle);
  StateStep(P, HotTracking);
  // A thinner border may take the hot point out of the area: once more.
  if (!V.NativeStyle && gwBorderWidthOf(V.BorderStyle) < PreviousWidth) StateStep(P, HotTracking);
  if (V.NativeStyle) {
    V.ThemedObjectType = GetThemePartKind();
    V.NativePart = GetDefaultStateIndex();
    V.NativeState = ComputeVisualState();
  }
  V.Bounds = {0, 0, Width(), Height()};
  TRect Extent;
  GetBorderExtent(Extent);
  V.BorderRect = V.Bounds;
  gwShrinkRectBySides(V.BorderRect, Extent);
  V.ClientRect = V.BorderRect;
  TgwContainerStyle* Current = CurrentStateStyle();
  V.BorderWidth = V.Painter ? 1 : gwBorderWidthOf(V.BorderStyle);
  V.Edges = Current->Edges();
  V.Shadow = HasShadow();

  const bool Highlighted = (V.ContainerState & gwcsfFocused) ||
                           ((V.ContainerState & gwcsfHot) && HotTracking) ||
                           (InDesignMode() && Enabled());
  if (V.Painter) {
    V.BorderColor = V.Painter->ContainerFrameColor(Highlighted);
  } else {
    const TgwContainerBorderStyle Border = Current->BorderStyle();
    if (Border == cbsUltraFlat || Border == cbsOffice11)
      V.BorderColor = Highlighted ? gwHotTrackColor(Border == cbsOffice11) : clBtnShadow;
    else
      V.BorderColor = Current->BorderColor();
  }
  TColor Background = Current->Color();
  if (V.NativeStyle && !Enabled() && !Current->IsStyleValueSet(csvColor))
    if (HTHEME Theme = zbOpenThemeHandle(V.ThemedObjectType)) {
      COLORREF Fill = 0;
      if (GetThemeColor(Theme, V.NativePart, V.NativeState, TMT_FILLCOLOR, &Fill) == S_OK)
        Background = TColor(Fill);
    }
  V.StoreBackgroundColor(Background);
}

void TgwContainer::GetBorderExtent(TRect& R) {
  TgwContainerStyle* Current = CurrentStateStyle();
  const TgwContainerViewInfo& V = *FViewInfo;
  if (Current->TransparentBorder() && !V.Painter) {
    R = {2, 2, 2, 2};
  } else if (!Current->IsBorderShown() || (V.NativeStyle && Style()->BorderStyle() == cbsNone)) {
    R = {0, 0, 0, 0};
  } else if (V.NativeStyle) {
    R = {2, 2, 2, 2};
  } else {
    const Integer W = gwBorderWidthOf(V.BorderStyle);
    const TgwBorders Edges = Current->Edges();
    R = {Edges.Contains(bLeft) ? W : 0, Edges.Contains(bTop) ? W : 0,
         Edges.Contains(bRight) ? W : 0, Edges.Contains(bBottom) ? W : 0};
  }
  if (HasShadow()) {
    R.Right += 3;
    R.Bottom += 3;
  }
}

void TgwContainer::GetInnerAreaRect(TRect& R) {
  R = {0, 0, Width(), Height()};
  if (IsHostedInplace()) return;
  const TgwContainerViewInfo& V = *FViewInfo;
  if (V.Shadow) {
    R.Right -= 3;
    R.Bottom -= 3;
  }
  TgwContainerStyle* Normal = Style();
  const auto Shrink = [&R](Integer D) { R = {R.Left + D, R.Top + D, R.Right - D, R.Bottom - D}; };
  if (Normal->IsBorderShown()) {
    if (V.NativeStyle) {
      if (Normal->TransparentBorder() && Normal->BorderStyle() == cbsNone) Shrink(2);
    } else if (Normal->TransparentBorder()) {
      const Integer W = gwBorderWidthOf(V.BorderStyle);
      Shrink(2 - W);
      R = gwShrinkRectByMissingEdges(R, W, V.Edges);
    }
  } else if (Normal->TransparentBorder()) {
    Shrink(2);
  }
  if (R.Bottom < R.Top) R = {R.Left, 0, R.Right, 0};
}

void TgwContainer::GetOuterFrameRect(TRect& R) {
  R = FViewInfo->Bounds;
  TRect Extent;
  GetBorderExtent(Extent);
  gwShrinkRectBySides(R, Extent);
  const Integer W = gwBorderWidthOf(FViewInfo->EffectiveBorderStyle());
  R = gwShrinkRectByMissingEdges({R.Left - W, R.Top - W, R.Right + W, R.Bottom + W}, W,
                                 CurrentStateStyle()->Edges());
}

bool TgwContainer::NeedsFrameRegion() const {
  return !(FViewInfo->NativeStyle && FViewInfo->BorderStyle != cbsNone);
}

void TgwContainer::UpdateWindowShape() {
  if (!HandleAllocated()) return;
  TRect Frame;
  GetOuterFrameRect(Frame);
  gwSetWindowShape(Handle(), Frame, !NeedsFrameRegion(), FViewInfo->Shadow, TRect());
}

void TgwContainer::ApplyShapeClip(TgwCanvas* Canvas) {
  TRect Frame;
  GetOuterFrameRect(Frame);
  if (auto Region = gwBuildShapeRegion(Frame, !NeedsFrameRegion(), FViewInfo->Shadow, TRect()))
    Canvas->ApplyClipRegion(Region.release(), roIntersect);
}

// ---- Refreshing ----

bool TgwContainer::TrackHotState(bool IsMouseEvent) {
  if (!HandleAllocated() || IsBeingDestroyed() || FTrackingHotState) return false;
  FTrackingHotState = true;
  return TryFinally(
      [&] {
        TPoint P{-1, -1};
        const TPoint Cursor = gwGetCursorPos();
        const HWND Under = WindowFromPoint(Cursor);
        if (Under && (Under == Handle() || IsChild(Handle(), Under))) P = ScreenToClient(Cursor);
        return RefreshView(P, 0, gwCurrentShiftState(), IsMouseEvent);
      },
      [&] { FTrackingHotState = false; });
}

bool TgwContainer::RefreshView(const TPoint& P, Integer /*Button*/, TShiftState Shift,
                               bool /*IsMouseEvent*/) {
  if (FRefreshLocked || IsBeingDestroyed()) return true;
  FViewInfoComputed = true;
  const bool HotTracking = Shift.Empty() && CurrentStateStyle()->HotTrack();
  ComputeViewLayout(P, HotTracking);
  PlaceInnerControl();
  SyncInnerControlLook();
  UpdateWindowShape();
  if (HandleAllocated()) {
    if (FInnerControl)
      gwInvalidateRectExcluding(Handle(), FViewInfo->Bounds, FViewInfo->BorderRect, false);
    else
      InvalidateRect(Handle(), nullptr, false);
  }
  if (FViewInfo->ContainerState & gwcsfHot) {
    TRect Inner;
    GetInnerAreaRect(Inner);
    gwStartHoverWatch(this, Inner, this);
  }
  return true;
}

void TgwContainer::PlaceInnerControl() {
  if (!FInnerControl || FInnerControl->BoundsRect() == FViewInfo->ClientRect) return;
  const bool WasLocked = FRefreshLocked;
  FRefreshLocked = true;
  TryFinally(
      [&] {
        const TRect& R = FViewInfo->ClientRect;
        FInnerControl->SetBounds(R.Left, R.Top, R.Width(), R.Height());
      },
      [&] { FRefreshLocked = WasLocked; });
}

void TgwContainer::SyncInnerControlLook() {
  if (!FInnerControl) return;
  FInnerControl->SetColor(FViewInfo->BackgroundColor);
  TFont* Visible = CurrentStateStyle()->VisibleFont();
  if (!SameFont(FInnerControl->Font(), Visible)) FInnerControl->SetFont(Visible);
}

void TgwContainer::ResetInnerControlBounds() {
  FInnerClip = TgwInnerControlClip();
}

void TgwContainer::MeasureInnerBounds(const TRect& Available, TControl* Control,
                                      TgwInnerControlClip& Clip) {
  Clip = TgwInnerControlClip();
  if (!Control) return;
  const TRect B = Control->BoundsRect();
  Clip.Rect = {0, 0, Control->Width(), Control->Height()};
  Clip.Rect.Left += std::max(0, Available.Left - B.Left);
  Clip.Rect.Top += std::max(0, Available.Top - B.Top);
  Clip.Rect.Right -= std::max(0, B.Right - Available.Right);
  Clip.Rect.Bottom -= std::max(0, B.Bottom - Available.Bottom);
  Clip.NoClip = Clip.Rect == TRect{0, 0, Control->Width(), Control->Height()};
}

void TgwContainer::AlignControls(TControl* AControl, TRect& Rect) {
  if (HostsChildControls()) return TgwControl::AlignControls(AControl, Rect);
  if (FAlignLockCount > 0 || (AControl && IsInternalScrollControl(AControl))) return;
  if (!AControl) return TgwControl::AlignControls(AControl, Rect);
  auto* Windowed = dynamic_cast<TWinControl*>(AControl);
  if (FCreating || (Windowed && Windowed->HandleAllocated() && Windowed != FInnerControl)) return;
  TgwInnerControlClip Clip;
  MeasureInnerBounds(Rect, AControl, Clip);
  if (AControl == FInnerControl && !(Clip.NoClip && FInnerClip.NoClip) && Clip != FInnerClip) {
    gwSetRegionOfChild(FInnerControl, Clip);
    FInnerClip = Clip;
  }
}

void TgwContainer::AdjustClientRect(TRect& Rect) {
  if (IsBeingDestroyed()) return;
  Rect = FViewInfo->ClientRect;
}

void TgwContainer::InnerClientBounds(TRect& Rect) const {
  Rect = FViewInfo->ClientRect;
}

void TgwContainer::ShowInnerControl(TControl* Control, bool Visible) {
  Control->SetVisible(Visible);
  if (!Visible) return;
  Control->SetCtl3D(false);
  Control->BringToFront();
}

void TgwContainer::FocusInnerControl() {
  if (FInnerControl) FInnerControl->SetFocus();
}

LRESULT TgwContainer::CallInnerDefaultWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!FInnerControl) return 0;
  return FInnerControl->Perform(Msg, WParam, LParam);
}

void TgwContainer::Invalidate() {
  TgwControl::Invalidate();
  if (FInnerControl) FInnerControl->Invalidate();
}

void TgwContainer::SetDragMode(TDragMode Value) {
  TgwControl::SetDragMode(Value);
  if (FInnerControl) FInnerControl->SetDragMode(Value);
}

void TgwContainer::SetDragKind(TDragKind Value) {
  TgwControl::SetDragKind(Value);
  if (FInnerControl) FInnerControl->SetDragKind(Value);
}

void TgwContainer::Update() {
  TgwControl::Update();
  if (FInnerControl) FInnerControl->Update();
}

void TgwContainer::Resize() {
  if (!FCreating) FTrackingHotState = false;
  TgwControl::Resize();
  if (!FCreating) TrackHotState();
}

void TgwContainer::ChangeScale(Integer M, Integer D) {
  const bool WasInternal = FInternalSetting;
  FInternalSetting = !ParentFont();
  TryFinally([&] { TgwControl::ChangeScale(M, D); }, [&] { FInternalSetting = WasInternal; });
  if (M == D || !Style()->IsStyleValueSet(csvFont)) return;
  TgwContainerStyle* Normal = Style();
  if (Normal->AssignedValues().Contains(csvFont))
    Normal->Font()->SetSize(MulDiv(Normal->Font()->Size(), M, D));
  else if (ComponentState().Contains(csLoading))
    if (TgwStyleController* Controller = Normal->ActiveController()) Controller->ScaleFont(M, D);
}

// ---- Painting ----

void TgwContainer::CreateParams(TCreateParams& Params) {
  TgwControl::CreateParams(Params);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TgwContainer::CreateWnd() {
  // The window starts with no caption; the text follows through the
  // default procedure.
  const String Text = this->Text();
  TgwControl::CreateWnd();
  if (!Text.empty()) {
    TMessage SetText = TWMSetText::Make(Text.c_str());
    DefWindowProc(Handle(), SetText.Msg, SetText.WParam, SetText.LParam);
  }
  PostMessage(Handle(), GW_CONTAINER_FIRST_LAYOUT, 0, 0);
}

void TgwContainer::Paint() {
  TgwCanvas* Canvas = GwCanvas();
  if (!Canvas->IsAreaVisible(FViewInfo->Bounds)) return;
  if (ControlState().Contains(csPaintCopy)) ApplyShapeClip(Canvas);
  if (!FViewInfoComputed) TrackHotState();
  if (FViewInfo->Painter) {
    Canvas->PushClipRegion();
    Canvas->ExcludeFromClip(FViewInfo->BorderRect);
    gwPaintParentImage(this, Canvas, FViewInfo->Bounds, false);
    Canvas->PopClipRegion();
  }
  FViewInfo->PaintOn(Canvas);
}

// ---- Mouse ----

void TgwContainer::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwContainer> Self(this);
  TgwControl::MouseDown(Button, Shift, X, Y);
  if (Self) RefreshView({X, Y}, gwMouseButtonCode(Button), Shift, true);
}

void TgwContainer::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwContainer> Self(this);
  TgwControl::MouseUp(Button, Shift, X, Y);
  if (Self) RefreshView({X, Y}, gwMouseButtonCode(Button), Shift, true);
}

void TgwContainer::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwContainer> Self(this);
  TgwControl::MouseMove(Shift, X, Y);
  if (!Self) return;
  RefreshView({X, Y}, 0, Shift, true);
  TRect Inner;
  GetInnerAreaRect(Inner);
  gwStartHoverWatch(this, Inner, this);
}

void TgwContainer::FirePointerEnter(TControl* Control) {
  TWeakRef<TgwContainer> Self(this);
  TgwControl::FirePointerEnter(Control);
  if (!Self) return;
  TrackHotState(true);
  TRect Inner;
  GetInnerAreaRect(Inner);
  gwStartHoverWatch(this, Inner, this);
}

void TgwContainer::FirePointerLeave(TControl* Control) {
  TWeakRef<TgwContainer> Self(this);
  TgwControl::FirePointerLeave(Control);
  if (!Self) return;
  TrackHotState(true);
  gwStopHoverWatch(this);
}

void TgwContainer::NotifyMouseLeft() {
  FirePointerLeave(nullptr);
  gwStopHoverWatch(this);
}

bool TgwContainer::ShouldFocusOnClick() const {
  return TgwControl::ShouldFocusOnClick() && !(FInnerControl && FInnerControl->Focused()) &&
         !FInnerControlMouseDown;
}

bool TgwContainer::AcceptsFocus() const {
  return !(FInnerControl && FInnerControl->Focused());
}

// ---- Keys and focus ----

bool TgwContainer::IsSelfFocused() const {
  return TgwControl::Focused();
}

bool TgwContainer::Focused() const {
  if (InDesignMode() || (HandleAllocated() && ControlState().Contains(csDestroyingHandle)))
    return false;
  return IsSelfFocused() || (FInnerControl && FInnerControl->Focused());
}

void TgwContainer::SetFocus() {
  if (InDesignMode() || IsSelfFocused()) return;
  TWeakRef<TgwContainer> Self(this); // its enter handling may free it
  TgwControl::SetFocus();
  if (!Self) return;
  if (FInnerControl && FInnerControl->HandleAllocated() && IsSelfFocused()) {
    FocusInnerControl();
    if (!Self || !FInnerControl) return;
    if (TCustomForm* Form = GetParentForm(this)) Form->FocusControl(FInnerControl);
  }
}

void TgwContainer::GetTabOrderList(std::vector<TWinControl*>& List) const {
  if (HostsChildControls()) return TgwControl::GetTabOrderList(List);
  TCustomForm* Form = GetParentForm(const_cast<TgwContainer*>(this));
  if (Form && FInnerControl && Form->ActiveControl() == FInnerControl && CanFocus() &&
      !List.empty() && List.back() == this)
    List.back() = FInnerControl;
}

void TgwContainer::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwContainer> Self(this);
  TgwControl::KeyDown(Key, Shift);
  if (!Self || Key != VK_TAB || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return;
  if (!Focused() || !WantsTabNavigation()) return;
  Key = 0;
  if (TCustomForm* Form = GetParentForm(this))
    Form->SelectNext(Form->ActiveControl(), !Shift.Contains(ssShift), true);
  if (Self && IsSelfFocused() && FInnerControl) FInnerControl->SetFocus();
}

void TgwContainer::WMKeyMessage(TMessage& Message) {
  if (FInnerControl && FInnerControl->HandleAllocated())
    Message.Result =
        SendMessage(FInnerControl->Handle(), Message.Msg, Message.WParam, Message.LParam);
  else
    DispatchInherited(StaticClass(), Message);
}

void TgwContainer::WMSetFocus(TWMSetFocus& Message) {
  if (!Visible()) return;
  const HWND From = Message.FocusedWnd();
  if (FInnerControl && FInnerControl->HandleAllocated() && HandleAllocated() &&
      !IsBeingDestroyed()) {
    if (From == FInnerControl->Handle()) return;
    TWeakRef<TgwContainer> Self(this);
    DispatchInherited(StaticClass(), Message);
    if (Self && FInnerControl && FInnerControl->CanFocus()) FInnerControl->SetFocus();
    return;
  }
  DispatchInherited(StaticClass(), Message);
}

void TgwContainer::WMKillFocus(TWMKillFocus& Message) {
  if (FInnerControl && FInnerControl->HandleAllocated() &&
      Message.FocusedWnd() == FInnerControl->Handle())
    return;
  DispatchInherited(StaticClass(), Message);
}

void TgwContainer::WMWindowPosChanging(TMessage& Message) {
  if (IsBeingDestroyed()) {
    Message.Result = 0;
    return;
  }
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || !FInnerControl || !HandleAllocated()) return;
  if (GetFocus() == Handle() && FInnerControl->CanFocus())
    if (TCustomForm* Form = GetParentForm(this)) Form->FocusControl(FInnerControl);
}

void TgwContainer::WMWindowPosChanged(TMessage& Message) {
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self && NeedsParentRedraw()) TrackHotState();
}

void TgwContainer::WMSetCursor(TWMSetCursor& Message) {
  if (FInnerControl && HandleAllocated() && Message.CursorWnd() == Handle()) {
    const TPoint P = ScreenToClient(gwGetCursorPos());
    if (!PtInRect(&FViewInfo->ClientRect, P)) {
      ::SetCursor(Screen->Cursors(crArrow));
      Message.SetResult(1);
      return;
    }
  }
  DispatchInherited(StaticClass(), Message);
}

void TgwContainer::WMNCPaint(TMessage& Message) {
  Message.Result = 0;
}

void TgwContainer::WMContextMenu(TWMContextMenu& Message) {
  const TPoint P = Message.Pos();
  const bool Other = P.X != -1 || P.Y != -1;
  if (FPopupMenuLockCount > 0 || (Other && !AcceptsContextPopupAt(ScreenToClient(P)))) {
    Message.SetResult(1);
    return;
  }
  DispatchInherited(StaticClass(), Message);
}

bool TgwContainer::PreviewInnerMessage(TMessage& Message) {
  if (Message.Msg != WM_CONTEXTMENU) return false;
  Message.Result = Perform(Message.Msg, Message.WParam, Message.LParam);
  return Message.Result != 0;
}

bool TgwContainer::HandleInnerKeyNotify(TMessage& Message) {
  if (Message.Msg != CN_KEYDOWN && Message.Msg != CN_SYSKEYDOWN) return false;
  TWMKey Key(Message);
  if (!HandlePopupShortcut(Key)) return false;
  Message.Result = 1;
  return true;
}

// ---- Notices ----

void TgwContainer::CMColorChanged(TMessage& Message) {
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || FCreating) return;
  if (FInternalSetting)
    TrackHotState();
  else
    Style()->SetColor(Color());
}

void TgwContainer::CMFontChanged(TMessage& Message) {
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || FCreating) return;
  if (FInternalSetting) {
    PlaceInnerControl();
    UpdateScrollBarsFromInner(false);
    TrackHotState();
    return;
  }
  TgwContainerStyle* Normal = Style();
  const bool WasAssigned = Normal->AssignedValues().Contains(csvFont);
  Normal->SetFont(Font());
  if (!WasAssigned) Normal->DropAssignedValue(csvFont);
}

void TgwContainer::CMParentColorChanged(TMessage& Message) {
  TgwContainerStyle* Normal = Style();
  const bool WasSet = Normal->AssignedValues().Contains(csvColor);
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  if (!WasSet || ParentColor()) Normal->DropAssignedValue(csvColor);
  if (Normal->EffectiveColor() != Color()) ApplyStyleChange(Normal);
  if (NeedsParentRedraw() && !ParentColor()) Invalidate();
}

void TgwContainer::CMParentFontChanged(TMessage& Message) {
  TgwContainerStyle* Normal = Style();
  const bool WasSet = Normal->AssignedValues().Contains(csvFont);
  // A parent that settles its font while this control is still being read
  // leaves the font read so far alone: Loaded settles ParentFont from it.
  if (WasSet && ComponentState().Contains(csLoading)) return;
  if (!ParentFont()) Normal->RefreshFontFromController();
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  if (!WasSet || ParentFont()) Normal->DropAssignedValue(csvFont);
}

void TgwContainer::CMEnabledChanged(TMessage& Message) {
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) PropagateEnabled();
}

void TgwContainer::PropagateEnabled() {
  for (Integer I = 0; I < ControlCount(); ++I)
    if (auto* Bar = dynamic_cast<TgwScrollBar*>(Controls(I))) Bar->SetEnabled(Enabled());
  TrackHotState();
}

void TgwContainer::CMRefreshNeeded(TMessage& Message) {
  TWeakRef<TgwContainer> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) TrackHotState();
}

void TgwContainer::FirstLayoutMessage(TMessage&) {
  TrackHotState();
}

void TgwContainer::DeferredUpdateMessage(TMessage&) {
  UpdateScrollBarsFromInner(false);
}

void TgwContainer::PostDeferredUpdate() {
  if (IsBeingDestroyed() || !HandleAllocated() || !FInnerControl) return;
  PostMessage(Handle(), GW_CONTAINER_DEFERRED_UPDATE, 0, 0);
}

// ---- Scroll-bar mirroring ----

bool TgwContainer::QueryInnerScrollBarInfo(SCROLLBARINFO& Info, TScrollBarKind Kind) {
  if (IsBeingDestroyed() || !Parent() || !FInnerControl || !HandleAllocated() ||
      !FInnerControl->HandleAllocated())
    return false;
  return gwQueryScrollBarInfo(FInnerControl->Handle(),
                              Kind == sbHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL, Info);
}

bool TgwContainer::IsScrollBarInfoVisible(const SCROLLBARINFO& Info) const {
  return (Info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0;
}

bool TgwContainer::IsScrollBarUsable(TgwControlScrollBar* Bar, const SCROLLBARINFO& Info) const {
  return Bar->Parent() && Bar->Parent()->Enabled() &&
         (Info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0;
}

void TgwContainer::ScreenRectToClient(const TRect& ScreenRect, TRect& R) const {
  const TPoint TopLeft = ScreenToClient(ScreenRect.TopLeft());
  R = Bounds(TopLeft.X, TopLeft.Y, ScreenRect.Width(), ScreenRect.Height());
  if (R.Left < 0 || R.Top < 0 || R.Width() > Width() || R.Height() > Height()) R = TRect();
}

void TgwContainer::AdjustScrollBarFromInner(TgwControlScrollBar* Bar) {
  SCROLLBARINFO Info;
  const bool Shown = QueryInnerScrollBarInfo(Info, Bar->Kind()) && IsScrollBarInfoVisible(Info);
  if (!Shown) {
    ShowInnerControl(Bar, false);
    return;
  }
  Bar->SetEnabled(IsScrollBarUsable(Bar, Info));
  TRect R;
  ScreenRectToClient(TRect(Info.rcScrollBar), R);
  Bar->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  ShowInnerControl(Bar, R.Width() > 0 && R.Height() > 0);
}

void TgwContainer::UpdateScrollBarsFromInner(bool SkipBarPlacement) {
  if (!FInnerControl || !UsesScrollBars() || IsBeingDestroyed() || !gwIsScrollMirroringEnabled() ||
      FComputingScrollBars)
    return;
  FComputingScrollBars = true;
  TryFinally(
      [&] {
        for (TgwControlScrollBar* Bar : {HorzScrollBar(), VertScrollBar()}) {
          if (!Bar) continue;
          if (!SkipBarPlacement) AdjustScrollBarFromInner(Bar);
          if (!Bar->Visible()) continue;
          SCROLLINFO Info;
          Info.fMask = SIF_ALL;
          if (!FInnerControl->HandleAllocated() ||
              !GetScrollInfo(FInnerControl->Handle(),
                             Bar->Kind() == sbHorizontal ? SB_HORZ : SB_VERT, &Info))
            continue;
          Bar->AssignRange(Info.nMin, Info.nMax, Info.nPos,
                           std::min<Integer>(Integer(Info.nPage), Info.nMax), true);
        }
        TgwControlScrollBar* H = HorzScrollBar();
        TgwControlScrollBar* V = VertScrollBar();
        const bool Grip = H && V && H->Visible() && V->Visible() &&
                          FInnerControl->HandleAllocated() &&
                          Supports<IgwContainerInnerControl>(FInnerControl);
        TRect GripRect;
        if (Grip) {
          RECT Window;
          GetWindowRect(FInnerControl->Handle(), &Window);
          const TPoint Corner = ClientToScreen({V->Left(), H->Top()});
          GripRect = Bounds(Corner.X - Window.Left, Corner.Y - Window.Top, V->Width(), H->Height());
        }
        if (Grip && (!FSizeGripVisible || GripRect != FSizeGripRect)) {
          // The whole frame: the corner is in it.
          SendMessage(FInnerControl->Handle(), WM_NCPAINT, 1, 0);
        }
        FSizeGripVisible = Grip;
        FSizeGripRect = GripRect;
      },
      [&] { FComputingScrollBars = false; });
}

// ---- Popup windows ----

namespace {

std::vector<TgwCustomPopupWindow*>* ShownPopups = nullptr;
Integer PopupOperationCount = 0;
// Set while a popup is being shown or closed by a click.
bool PopupShowing = false;
HHOOK CallWndProcHook = nullptr;
HHOOK GetMessageHook = nullptr;
HHOOK MouseHook = nullptr;

// Runs Body with Target set to Value and puts the old value back however
// Body ends.
template <class T, class B> void WithValue(T& Target, T Value, B&& Body) {
  const T Old = Target;
  Target = Value;
  TryFinally(std::forward<B>(Body), [&] { Target = Old; });
}

// Runs Body as a popup operation: the activation notices it causes do not
// reach the forms.
template <class B> auto InPopupOperation(B&& Body) {
  ++PopupOperationCount;
  return TryFinally(std::forward<B>(Body), [] { --PopupOperationCount; });
}

std::vector<TgwCustomPopupWindow*>& Shown() {
  static std::vector<TgwCustomPopupWindow*> Empty;
  return ShownPopups ? *ShownPopups : Empty;
}

bool IsListed(const TgwCustomPopupWindow* Popup) {
  const auto& List = Shown();
  return std::ranges::find(List, Popup) != List.end();
}

void Unlist(const TgwCustomPopupWindow* Popup) {
  auto& List = Shown();
  if (auto At = std::ranges::find(List, Popup); At != List.end()) List.erase(At);
}

bool IsGoing(TComponent* Component) {
  return !Component || Component->ComponentState().Contains(csDestroying);
}

TCustomForm* OwnerForm(const TgwCustomPopupWindow* Popup) {
  return Popup->PopupOwner() ? GetParentForm(Popup->PopupOwner()) : nullptr;
}

// The window's procedure, through one conversion for the program.
WNDPROC WindowProcedure(HWND Wnd) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtr(Wnd, GWL_WNDPROC));
}

void SetWindowProcedure(HWND Wnd, WNDPROC Proc) {
  SetWindowLongPtr(Wnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
}

// Each window gwSwallowNextMessage holds, with the procedure it gives back.
std::unordered_map<HWND, WNDPROC>& SwallowedProcedures() {
  static std::unordered_map<HWND, WNDPROC> Procedures;
  return Procedures;
}

LRESULT SwallowingProcedure(HWND Wnd, UINT, WPARAM, LPARAM) {
  auto& Procedures = SwallowedProcedures();
  if (auto At = Procedures.find(Wnd); At != Procedures.end()) {
    SetWindowProcedure(Wnd, At->second);
    Procedures.erase(At);
  }
  return 1;
}

// Wnd lies in the owner's form: the form window, its children and popups,
// or, for a form parented inside another window, its top-level frame and
// that frame's children.
bool IsWindowOfOwnerForm(const TgwCustomPopupWindow* Popup, HWND Wnd) {
  TCustomForm* Form = OwnerForm(Popup);
  if (!Form || !Form->HandleAllocated()) return false;
  if (gwIsControlWindow(Form, Wnd, true)) return true;
  if (Form->Parent() || GetParent(Form->Handle())) {
    const HWND Frame = GetAncestor(Form->Handle(), GA_ROOT);
    return Frame && (Frame == Wnd || IsChild(Frame, Wnd));
  }
  return false;
}

bool AskPopupOwnsClick(TgwCustomPopupWindow* Popup, HWND Wnd, UINT Msg, const TPoint& P) {
  return Popup->OwnsMouseTarget(Wnd, Msg, P, gwCurrentShiftState());
}

bool IsButtonDown(UINT Msg) {
  switch (Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONDOWN:
  case WM_NCRBUTTONDBLCLK:
  case WM_NCMBUTTONDOWN:
  case WM_NCMBUTTONDBLCLK:
    return true;
  default:
    return false;
  }
}

// Walks the shown popups as listed when the walk starts, skipping those no
// longer listed when their turn comes; Visit answers false to stop.
template <class F> void WalkShown(F&& Visit, TWalkOrder Order = TWalkOrder::FirstToLast) {
  ForEachListed(
      Shown(), [&](TgwCustomPopupWindow* Popup) -> bool { return Visit(Popup); }, Order);
}

// Closes the shown popups that the hook's message concerns; true when the
// walk is to start again from the first popup.
bool CloseOnSentMessage(HWND W, UINT Msg, WPARAM WParam) {
  switch (Msg) {
  case WM_DESTROY:
    WalkShown([&](TgwCustomPopupWindow* Popup) {
      if (IsGoing(Popup) || !Popup->HandleAllocated() || Popup->Handle() != W) return true;
      TWeakRef<TgwCustomPopupWindow> Alive(Popup);
      Popup->Close();
      if (Alive && !IsListed(Popup) && !IsGoing(Popup) && Popup->EndsApplication() && Application)
        Application->Terminate();
      return false;
    });
    return false;
  case WM_CLOSE:
    WalkShown([&](TgwCustomPopupWindow* Popup) {
      if (IsGoing(Popup)) return true;
      if (Popup->HandleAllocated() && Popup->Handle() == W) {
        TWeakRef<TgwCustomPopupWindow> Alive(Popup);
        if (Popup->CloseQuery() && Alive) Popup->ClosePopup();
        if (Alive && !IsListed(Popup) && Popup->TakesFocus() && !IsGoing(Popup->PopupOwner()))
          if (const HWND Top = gwTopLevelAncestor(Popup->PopupOwner()))
            SendMessage(Top, WM_CLOSE, 0, 0);
        return false;
      }
      if (Popup->TakesFocus() || IsGoing(Popup->PopupOwner())) return true;
      TCustomForm* Form = OwnerForm(Popup);
      if (!Form || !Form->HandleAllocated() || Form->Handle() == W) Popup->ClosePopup();
      return false;
    });
    return false;
  case WM_SHOWWINDOW: {
    if (WParam != 0) return false;
    // The topmost popup whose owner's window hides; it and every popup shown
    // after it close, topmost first.
    TgwCustomPopupWindow* Found = nullptr;
    WalkShown(
        [&](TgwCustomPopupWindow* Popup) {
          TWinControl* Owner = Popup->PopupOwner();
          if (IsGoing(Popup) || IsGoing(Owner) || !Owner->HandleAllocated() || Owner->Handle() != W)
            return true;
          Found = Popup;
          return false;
        },
        TWalkOrder::LastToFirst);
    if (Found)
      WalkShown(
          [&](TgwCustomPopupWindow* Popup) {
            const bool Last = Popup == Found;
            Popup->ClosePopup();
            return !Last && IsListed(Found);
          },
          TWalkOrder::LastToFirst);
    return false;
  }
  case WM_WINDOWPOSCHANGED: {
    bool Closed = false;
    WalkShown([&](TgwCustomPopupWindow* Popup) {
      TWinControl* Owner = Popup->PopupOwner();
      if (IsGoing(Popup) || !Popup->HandleAllocated() || IsGoing(Owner) ||
          !Owner->HandleAllocated() || Owner->Handle() != W || IsWindowVisible(W))
        return true;
      Popup->ClosePopup();
      Closed = true;
      return false;
    });
    return Closed;
  }
  case WM_ACTIVATEAPP: {
    if (WParam != 0) return false;
    bool Closed = false;
    WalkShown([&](TgwCustomPopupWindow* Popup) {
      if (TCustomForm* Form = OwnerForm(Popup); Form && Form->HandleAllocated())
        PostMessage(Form->Handle(), WM_NCACTIVATE, 0, 0);
      const bool ActiveForm = Screen && Screen->ActiveForm() == Popup;
      if ((Popup->TakesFocus() && ActiveForm) || !Popup->HandleAllocated() ||
          !IsWindowEnabled(Popup->Handle()))
        return true;
      TWeakRef<TWinControl> Owner(Popup->PopupOwner());
      Popup->ClosePopup();
      if (auto* Container = dynamic_cast<TgwContainer*>(Owner.Get())) Container->FireFocusChanged();
      Closed = true;
      return false;
    });
    return Closed;
  }
  case WM_NCACTIVATE:
    if (WParam != 0) return false;
    if (PopupShowing) {
      gwSwallowNextMessage(W);
      return false;
    }
    WalkShown([&](TgwCustomPopupWindow* Popup) {
      TCustomForm* Form = OwnerForm(Popup);
      if (IsGoing(Popup) || !Form || !Form->HandleAllocated() || Form->Handle() != W) return true;
      gwSwallowNextMessage(W);
      return false;
    });
    return false;
  default:
    return false;
  }
}

LRESULT PopupCallWndProcHook(Integer Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION) {
    const CWPSTRUCT& Info = *THookParams::CallWndProc(LParam);
    try {
      if ((Info.message == CM_ACTIVATE || Info.message == CM_DEACTIVATE) && PopupOperationCount > 0)
        gwSwallowNextMessage(Info.hwnd);
      else if (!Shown().empty())
        while (CloseOnSentMessage(Info.hwnd, Info.message, Info.wParam) && !Shown().empty()) {
        }
    } catch (...) {
      // A handler's failure goes to the application, not through the sender.
      if (Application) Application->HandleException(nullptr);
    }
  }
  return CallNextHookEx(CallWndProcHook, Code, WParam, LParam);
}

LRESULT PopupGetMessageHook(Integer Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && WParam == PM_REMOVE && !Shown().empty()) {
    MSG& Msg = *THookParams::Msg(LParam);
    TgwCustomPopupWindow* Top = Shown().back();
    if (Msg.message == WM_SYSKEYDOWN && !(Top->TakesFocus() && Top->RunsLocalLoop()) &&
        !Top->AcceptsSysKey(Word(Msg.wParam)))
      Msg.message = WM_NULL;
  }
  return CallNextHookEx(GetMessageHook, Code, WParam, LParam);
}

LRESULT PopupMouseHook(Integer Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && !Shown().empty() && IsButtonDown(UINT(WParam))) {
    const MOUSEHOOKSTRUCT& Info = *THookParams::Mouse(LParam);
    bool Deliver = true;
    try {
      Deliver = gwClosePopupsOnClick(Info.hwnd, UINT(WParam), Info.pt);
    } catch (...) {
      if (Application) Application->HandleException(nullptr);
    }
    if (!Deliver) return 1;
  }
  return CallNextHookEx(MouseHook, Code, WParam, LParam);
}

} // namespace

const std::vector<TgwCustomPopupWindow*>& gwShownPopups() {
  return Shown();
}

bool gwIsPopupShown(TControl* Control) {
  return IsListed(dynamic_cast<TgwCustomPopupWindow*>(Control));
}

Integer gwPopupOperationCount() {
  return PopupOperationCount;
}

HWND gwTopLevelAncestor(TWinControl* Control) {
  if (!Control || !Control->HandleAllocated()) return nullptr;
  return GetAncestor(Control->Handle(), GA_ROOT);
}

HWND gwPopupOwnerWindow(HWND Wnd) {
  for (TgwCustomPopupWindow* Popup : Shown())
    if (gwIsControlWindow(Popup, Wnd, false) ||
        (Popup->HandleAllocated() && IsChild(Popup->Handle(), Wnd)))
      if (Popup->PopupOwner() && Popup->PopupOwner()->HandleAllocated())
        return Popup->PopupOwner()->Handle();
  return Wnd;
}

void gwSwallowNextMessage(HWND Wnd) {
  if (!Wnd || WindowProcedure(Wnd) == &SwallowingProcedure) return;
  SwallowedProcedures()[Wnd] = WindowProcedure(Wnd);
  SetWindowProcedure(Wnd, &SwallowingProcedure);
}

bool gwClosePopupsOnClick(HWND Wnd, UINT Msg, const TPoint& P) {
  bool Deliver = true;
  for (bool Again = true; Again;) {
    Again = false;
    WalkShown([&](TgwCustomPopupWindow* Popup) {
      const bool ActiveForm = Screen && Screen->ActiveForm() == Popup;
      if ((Popup->TakesFocus() && !ActiveForm) || gwIsControlWindow(Popup, Wnd, true)) return true;
      TCustomForm* Form = OwnerForm(Popup);
      auto* FormPopup = dynamic_cast<TgwCustomPopupWindow*>(Form);
      if (IsWindowOfOwnerForm(Popup, Wnd) || (FormPopup && !IsListed(FormPopup))) {
        TWinControl* Owner = Popup->PopupOwner();
        bool OnOwner = false;
        if (gwIsControlWindow(Owner, Wnd, true) &&
            (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK)) {
          TRect Bounds;
          Popup->OwnerScreenBounds(Bounds);
          if (PtInRect(&Bounds, P)) {
            OnOwner = true;
            if (AskPopupOwnsClick(Popup, Wnd, Msg, P)) Popup->SetClosedByOwnerClick(true);
          }
        }
        TWeakRef<TWinControl> OwnerAlive(Owner);
        WithValue(PopupShowing, true, [&] {
          Popup->LockDeactivation();
          TWeakRef<TgwCustomPopupWindow> Alive(Popup);
          TryFinally(
              [&] {
                if (!OnOwner) Deliver = Deliver && !AskPopupOwnsClick(Popup, Wnd, Msg, P);
                Popup->ClosePopup();
              },
              [&] {
                if (Alive) Popup->UnlockDeactivation();
              });
        });
        if (OnOwner && (!OwnerAlive || IsGoing(OwnerAlive.Get()) || !OwnerAlive->Visible()))
          Deliver = false;
        Again = true;
        return false;
      }
      // Multiple-document forms do not exist here: no neighbours to test.
      return true;
    });
  }
  return Deliver;
}

GW_DEFINE_CLASS(TgwCustomPopupWindow) {
  Class.Message(WM_ERASEBKGND, &TgwCustomPopupWindow::WMEraseBkgnd);
  Class.Message(WM_ACTIVATEAPP, &TgwCustomPopupWindow::WMActivateApp);
  Class.Message(WM_ACTIVATE, &TgwCustomPopupWindow::WMActivate);
  Class.Message(CM_MOUSEENTER, &TgwCustomPopupWindow::CMMouseEnter);
  Class.Message(CM_MOUSELEAVE, &TgwCustomPopupWindow::CMMouseLeave);
  Class.Message(GW_POPUP_CLOSE_REQUEST, &TgwCustomPopupWindow::CloseRequestMessage);
  Class.Message(GW_POPUP_OPEN_REQUEST, &TgwCustomPopupWindow::OpenRequestMessage);
}

TgwCustomPopupWindow::TgwCustomPopupWindow(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
  SetFormStyle(fsNormal);
  SetVisible(false);
  FStyle.reset(StyleType().Create(this, false, nullptr, gwcsNormal));
  FStyle->SetOnChanged(
      TgwContainerStyleChangedEvent(this, &TgwCustomPopupWindow::HandleStyleChange));
  FViewInfo.reset(ViewInfoType().Create());
  FPopupOwner = dynamic_cast<TWinControl*>(AOwner);
  if (FPopupOwner) FPopupOwner->FreeNotification(this);
  SetKeyPreview(true);
}

TgwCustomPopupWindow::~TgwCustomPopupWindow() {
  BeginDestruction();
}

void TgwCustomPopupWindow::BeforeDestruction() {
  gwInvalidateObjectLinks(this);
  SetPopupMode(pmNone);
  Unlist(this); // no closing events
  if (FPopupOwner) FPopupOwner->RemoveFreeNotification(this);
  FPopupOwner = nullptr;
  TgwPopupWindow::BeforeDestruction();
  FViewInfo.reset();
  if (FStyle) FStyle->SetOnChanged(nullptr);
  FStyle.reset();
}

void TgwCustomPopupWindow::Notification(TComponent* AComponent, TOperation Operation) {
  TgwPopupWindow::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPopupOwner) FPopupOwner = nullptr;
  if (AComponent == FFocusTarget) FFocusTarget = nullptr;
}

TgwContainerStyleClass TgwCustomPopupWindow::StyleType() const {
  return TgwContainerStyleClass::Of();
}

TgwContainerViewInfoClass TgwCustomPopupWindow::ViewInfoType() const {
  return TgwContainerViewInfoClass::Of();
}

bool TgwCustomPopupWindow::Focused() const {
  if (!IsListed(this) || !FTakesFocus) return false;
  return gwIsControlWindow(const_cast<TgwCustomPopupWindow*>(this), GetFocus(), true);
}

bool TgwCustomPopupWindow::IsShortCut(TWMKey& Message) {
  if (TgwPopupWindow::IsShortCut(Message)) return true;
  TCustomForm* Form = OwnerForm(this);
  return Form && Form != this && Form->IsShortCut(Message);
}

bool TgwCustomPopupWindow::SetFocusedControl(TWinControl* Control) {
  return InPopupOperation([&] { return TgwPopupWindow::SetFocusedControl(Control); });
}

bool TgwCustomPopupWindow::HoldsCapture() const {
  return IsListed(this) &&
         gwIsControlWindow(const_cast<TgwCustomPopupWindow*>(this), GetCapture(), true);
}

void TgwCustomPopupWindow::AdjustClientRect(TRect& Rect) {
  // Descendants lay the view info out; until one has, the children get the
  // whole client area rather than none.
  if (FViewInfo->Bounds.Width() <= 0 || FViewInfo->Bounds.Height() <= 0)
    TgwPopupWindow::AdjustClientRect(Rect);
  else
    Rect = FViewInfo->ClientRect;
}

void TgwCustomPopupWindow::PaintFrame() {
  FViewInfo->PaintOn(FrameCanvas());
}

void TgwCustomPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  if (HoldsCapture() && Key == VK_ESCAPE) {
    ReleaseCapture();
    Key = 0;
    return;
  }
  TWinControl::KeyDown(Key, Shift);
}

bool TgwCustomPopupWindow::AcceptsSysKey(Word Key) const {
  return (Key >= VK_PRIOR && Key <= VK_DOWN) || Key == VK_F4;
}

void TgwCustomPopupWindow::RequestClose(TModalResult /*Result*/) {
  ClosePopup();
}

bool TgwCustomPopupWindow::OwnsMouseTarget(HWND, UINT, const TPoint&, TShiftState) {
  return false;
}

void TgwCustomPopupWindow::FireClosed() {
  if (FOnClosed) FOnClosed(this);
}

void TgwCustomPopupWindow::FireClosing() {
  if (FOnClosing) FOnClosing(this);
}

void TgwCustomPopupWindow::FireShown() {
  if (FOnShown) FOnShown(this);
}

void TgwCustomPopupWindow::FireShowing() {
  if (FOnShowing) FOnShowing(this);
}

void TgwCustomPopupWindow::OwnerScreenBounds(TRect& Rect) const {
  Rect = AnchorBounds;
  TWinControl* Parent = FPopupOwner ? FPopupOwner->Parent() : nullptr;
  if (!FPopupOwner || !FPopupOwner->HandleAllocated() ||
      !gwIsChildStyleWindow(FPopupOwner->Handle()) || !Parent)
    return;
  const TPoint TopLeft = Parent->ClientToScreen(Rect.TopLeft());
  Rect = Bounds(TopLeft.X, TopLeft.Y, Rect.Width(), Rect.Height());
}

void TgwCustomPopupWindow::SetTakesFocus(bool Value) {
  if (Value == FTakesFocus) return;
  FTakesFocus = Value;
  Reshow();
}

void TgwCustomPopupWindow::SetTopMostState(bool Value) {
  if (Value == FTopMost) return;
  FTopMost = Value;
  Reshow();
}

void TgwCustomPopupWindow::Reshow() {
  if (HandleAllocated()) RecreateWnd();
  if (!IsListed(this)) return;
  TWeakRef<TgwCustomPopupWindow> Self(this);
  ClosePopup();
  if (Self) PopupFor(FFocusTarget);
}

void TgwCustomPopupWindow::CreateParams(TCreateParams& Params) {
  TgwPopupWindow::CreateParams(Params);
  TCustomForm* Form = OwnerForm(this);
  if (FTakesFocus) {
    if (Form && Form->HandleAllocated()) Params.WndParent = Form->Handle();
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    if (FTopMost && (!Form || Form->FormStyle() == fsStayOnTop))
      Params.ExStyle |= WS_EX_TOPMOST;
    else
      Params.ExStyle &= ~WS_EX_TOPMOST;
  } else {
    Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (!Params.WndParent) Params.WndParent = gwSharedMessageWindow()->Handle();
  }
  Params.Style |= WS_CLIPCHILDREN;
}

void TgwCustomPopupWindow::CreateWnd() {
  const bool WasListed = IsListed(this);
  if (!WasListed && ShownPopups) ShownPopups->push_back(this);
  TryFinally([&] { TgwPopupWindow::CreateWnd(); },
             [&] {
               if (!WasListed) Unlist(this);
             });
  // A popup that does not take the focus leaves its creation parent.
  if (!FTakesFocus) ::SetParent(Handle(), nullptr);
}

void TgwCustomPopupWindow::HandleVisibilityChange() {
  if (!FTakesFocus || !FPopupOwner || !HandleAllocated() || IsWindowVisible(Handle())) return;
  TCustomForm* Form = OwnerForm(this);
  if (!Form || !Form->HandleAllocated() || GetFocus() != Form->Handle()) return;
  if (FPopupOwner->CanFocus() && !Form->ComponentState().Contains(csDesigning))
    FPopupOwner->SetFocus();
}

void TgwCustomPopupWindow::FitToWorkArea(TPoint& P) {
  if (!IsResizable()) return;
  const TRect Area = gwWorkAreaAtPoint(P);
  Integer W = Width();
  Integer H = Height();
  if (P.X < Area.Left) {
    W -= Area.Left - P.X;
    P.X = Area.Left;
  }
  if (P.Y < Area.Top) {
    H -= Area.Top - P.Y;
    P.Y = Area.Top;
  }
  W = std::min(W, Area.Right - P.X);
  H = std::min(H, Area.Bottom - P.Y);
  const Integer Asked = H;
  SetWidth(W);
  SetHeight(H);
  if (Height() != Asked && P.Y == Area.Top) P.Y += Asked - Height();
}

void TgwCustomPopupWindow::PopupFor(TWinControl* FocusControl) {
  if (IsListed(this)) return;
  if (!FPopupOwner || !FPopupOwner->HandleAllocated() || !IsWindowVisible(FPopupOwner->Handle()))
    return;
  TWeakRef<TgwCustomPopupWindow> Self(this);
  AdoptOwnerFont();
  FitToChildren();
  TPoint P;
  ComputePlacement(P);
  FitToWorkArea(P);
  WithValue(PopupShowing, true, [&] {
    if (ShownPopups) ShownPopups->push_back(this);
    FireWhileAlive(
        this, [&] { FireShowing(); },
        [&] {
          SetBounds(P.X, P.Y, Width(), Height());
          Show();
        },
        [&] { SetBounds(P.X, P.Y, Width(), Height()); });
  });
  if (!Self) return;
  // The focus target.
  TWinControl* Target = FocusControl;
  if (FTakesFocus) {
    if (!Target || !Target->CanFocus() || !Target->TabStop()) {
      Target = FindNextControl(nullptr, true, true, false);
      if (!Target) Target = this;
    }
  }
  FFocusTarget = Target;
  if (FFocusTarget && FFocusTarget != this) FFocusTarget->FreeNotification(this);
  if (Target && Target->CanFocus()) Target->SetFocus();
  if (!Self) return;
  TCustomForm* Form = OwnerForm(this);
  const bool AtTop = !FTakesFocus || !Form || Form->FormStyle() == fsStayOnTop;
  SetWindowPos(Handle(), AtTop ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetModalResult(mrNone);
  FireShown();
  if (!Self || !FTakesFocus || !FRunsLocalLoop) return;
  while (Self && Visible() && Application && !Application->Terminated()) {
    MSG Msg;
    if (PeekMessage(&Msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
        (Msg.wParam == VK_RETURN || Msg.wParam == VK_MENU || Msg.wParam == VK_SPACE))
      PeekMessage(&Msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
    if (ModalResult() != mrNone) {
      if (CloseQuery())
        RequestClose(ModalResult());
      else
        SetModalResult(mrNone);
      if (!Self || !Visible()) break;
    }
    Application->HandleMessage();
  }
}

void TgwCustomPopupWindow::ClosePopup() {
  if (!IsListed(this)) return;
  InPopupOperation([&] {
    Unlist(this);
    FireWhileAlive(
        this, [&] { FireClosing(); },
        // Hiding the window gives the focus back, whose handlers may free
        // the popup with its owner: each step is taken only while it lives.
        [&] {
          if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
        },
        [&] { Hide(); }, [&] { FireClosed(); },
        [&] {
          if (HandleAllocated() && gwIsControlWindow(this, GetCapture(), true)) ReleaseCapture();
        });
  });
}

void TgwCustomPopupWindow::Deactivate() {
  TWeakRef<TgwCustomPopupWindow> Self(this);
  // The form's notice, not the plain popup's closing.
  TCustomForm::Deactivate();
  if (!Self || DeactivationLocked()) return;
  // The form is told while the window losing the activation still has it:
  // the newly active window is the one the activation message names. With
  // none the application lost the activation, which the hooks handle.
  if (FDeactivating && !FNewlyActive) return;
  const HWND Active = FDeactivating ? FNewlyActive : GetActiveWindow();
  bool Reached = false;
  WalkShown(
      [&](TgwCustomPopupWindow* Popup) {
        if (Popup->HandleAllocated() && Popup->Handle() == Active) {
          Reached = true;
          return false;
        }
        if (Popup->HandleAllocated() && IsWindowEnabled(Popup->Handle()) &&
            !Popup->DeactivationLocked())
          Popup->ClosePopup();
        return true;
      },
      TWalkOrder::LastToFirst);
  if (Self && !Reached && !Shown().empty()) ClosePopup();
}

void TgwCustomPopupWindow::PostCloseAndRefocus() {
  if (HandleAllocated()) PostMessage(Handle(), GW_POPUP_CLOSE_REQUEST, 0, 0);
}

void TgwCustomPopupWindow::CloseRequestMessage(TMessage&) {
  TWeakRef<TgwCustomPopupWindow> Self(this);
  LockDeactivation();
  TryFinally([&] { ClosePopup(); },
             [&] {
               if (Self) UnlockDeactivation();
             });
  if (Self && FPopupOwner && FPopupOwner->HandleAllocated())
    SendMessage(FPopupOwner->Handle(), WM_SETFOCUS, 0, 0);
}

void TgwCustomPopupWindow::OpenRequestMessage(TMessage&) {
  PopupFor(FFocusTarget);
}

void TgwCustomPopupWindow::WMEraseBkgnd(TMessage& Message) {
  if (ErasesBackground())
    DispatchInherited(StaticClass(), Message);
  else
    Message.Result = 1;
}

void TgwCustomPopupWindow::WMActivateApp(TMessage&) {}

void TgwCustomPopupWindow::WMActivate(TWMActivate& Message) {
  if (Message.Active() != WA_INACTIVE) {
    DispatchInherited(StaticClass(), Message.Message());
    return;
  }
  TWeakRef<TgwCustomPopupWindow> Self(this);
  FDeactivating = true;
  FNewlyActive = Message.ActiveWindow();
  TryFinally([&] { DispatchInherited(StaticClass(), Message.Message()); },
             [&] {
               if (!Self) return;
               FDeactivating = false;
               FNewlyActive = nullptr;
             });
}

void TgwCustomPopupWindow::CMMouseEnter(TCMMouseEnter& Message) {
  TWeakRef<TgwCustomPopupWindow> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  auto* Control = dynamic_cast<TControl*>(Message.Control());
  PointerEntered(Control ? Control : this);
}

void TgwCustomPopupWindow::CMMouseLeave(TCMMouseLeave& Message) {
  TWeakRef<TgwCustomPopupWindow> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  auto* Control = dynamic_cast<TControl*>(Message.Control());
  PointerLeft(Control ? Control : this);
}

// ---- Routines of the unit ----

namespace {

bool ScrollMirroring = false;
Integer ContainerUnitCounter = 0;

} // namespace

TgwContainer* gwFindContainer(TControl* Control) {
  if (auto* Container = dynamic_cast<TgwContainer*>(Control)) return Container;
  IgwContainerInnerControl* Inner = nullptr;
  if (Control && Supports(Control, Inner)) return Inner->InnerControlContainer();
  return nullptr;
}

bool gwContainerHasOpenPopup(TControl* Control) {
  TgwContainer* Container = gwFindContainer(Control);
  return Container && Container->HasOpenPopup();
}

TgwContainerStyle* gwContainerCurrentStyle(TgwContainer* Container) {
  return Container ? Container->CurrentStateStyle() : nullptr;
}

bool gwIsControlWindow(TControl* Control, HWND Wnd, bool Deep) {
  auto* Windowed = dynamic_cast<TWinControl*>(Control);
  if (!Windowed || !Wnd) return false;
  if (Windowed->HandleAllocated() && Windowed->Handle() == Wnd) return true;
  if (!Deep) return false;
  if (Windowed->HandleAllocated() && IsChild(Windowed->Handle(), Wnd)) return true;
  // The popups shown for it, and those whose owner's form it is.
  for (TgwCustomPopupWindow* Popup : gwShownPopups())
    if (Popup != Windowed &&
        (Popup->PopupOwner() == Windowed ||
         (Popup->PopupOwner() && GetParentForm(Popup->PopupOwner()) == Windowed)) &&
        gwIsControlWindow(Popup, Wnd, true))
      return true;
  return false;
}

bool gwIsMouseOverControl(TControl* Control) {
  auto* Windowed = dynamic_cast<TWinControl*>(Control);
  if (!Application || !Application->Active() || !Windowed || !Windowed->HandleAllocated() ||
      !IsWindowVisible(Windowed->Handle()))
    return false;
  const HWND Under = WindowFromPoint(gwGetCursorPos());
  if (!Under || TWinControl::FindControl(Under) != Windowed) return false;
  // The form it is in: the first MDI child above it, else its top ancestor.
  TWinControl* Top = Windowed;
  while (Top->Parent()) {
    if (auto* Form = dynamic_cast<TCustomForm*>(Top); Form && Form->FormStyle() == fsMDIChild)
      break;
    Top = Top->Parent();
  }
  auto* Form = dynamic_cast<TCustomForm*>(Top);
  if (!Form || Form->Active() || Form->FormStyle() == fsMDIForm || !Form->HandleAllocated())
    return true;
  // An inactive form counts only inside the window of a shown popup's owner.
  const HWND FormWnd = Form->Handle();
  return std::ranges::any_of(gwShownPopups(), [&](TgwCustomPopupWindow* Popup) {
    TWinControl* Owner = Popup->PopupOwner();
    return Owner && Owner->HandleAllocated() &&
           (Owner->Handle() == FormWnd || IsChild(Owner->Handle(), FormWnd));
  });
}

Integer gwBorderWidthOf(TgwContainerBorderStyle Style) {
  switch (Style) {
  case cbsNone:
    return 0;
  case cbsThick:
  case cbsFlat:
  case cbs3D:
    return 2;
  default:
    return 1;
  }
}

Integer gwBorderExtraWidthOf(TgwLookAndFeelKind Kind) {
  return Kind == lfFlat || Kind == lfStandard ? 2 : 1;
}

Integer gwMouseButtonCode(TMouseButton Button) {
  return Button == mbLeft ? 1 : Button == mbRight ? 2 : 3;
}

void gwPaintShadowStrips(TgwCanvas* Canvas, const TRect& R) {
  for (const TRect& Strip : {TRect{R.Left + 3, R.Bottom, R.Right, R.Bottom + 3},
                             TRect{R.Right, R.Top + 3, R.Right + 3, R.Bottom + 3}}) {
    Canvas->FillArea(Strip, clBtnShadow);
    Canvas->ExcludeFromClip(Strip);
  }
}

TRect gwExtendRectByEdges(const TRect& R, Integer W, TgwBorders Edges) {
  return {R.Left - (Edges.Contains(bLeft) ? W : 0), R.Top - (Edges.Contains(bTop) ? W : 0),
          R.Right + (Edges.Contains(bRight) ? W : 0), R.Bottom + (Edges.Contains(bBottom) ? W : 0)};
}

TRect gwShrinkRectByMissingEdges(const TRect& R, Integer W, TgwBorders Edges) {
  return {R.Left + (Edges.Contains(bLeft) ? 0 : W), R.Top + (Edges.Contains(bTop) ? 0 : W),
          R.Right - (Edges.Contains(bRight) ? 0 : W), R.Bottom - (Edges.Contains(bBottom) ? 0 : W)};
}

TRect gwControlClientRect(TControl* Control) {
  return {0, 0, Control->Width(), Control->Height()};
}

std::unique_ptr<TgwRegion> gwBuildShapeRegion(const TRect& R, bool NoRegion, bool Shadow,
                                              const TRect& Hole) {
  if (NoRegion) return nullptr;
  std::unique_ptr<TgwRegion> Region(TgwRegion::CreateFromRect(R));
  if (Shadow)
    Region->CombineWith(
        TgwRegion::CreateFromRect({R.Left + 3, R.Top + 3, R.Right + 3, R.Bottom + 3}), roAdd);
  if (!IsRectEmpty(&Hole)) Region->CombineWith(TgwRegion::CreateFromRect(Hole), roSubtract);
  return Region;
}

void gwSetWindowShape(HWND Wnd, const TRect& R, bool NoRegion, bool Shadow, const TRect& Hole) {
  std::unique_ptr<TgwRegion> Built = gwBuildShapeRegion(R, NoRegion, Shadow, Hole);
  std::unique_ptr<TgwRegion> Current(TgwRegion::CreateEmpty());
  const bool HasRegion = GetWindowRgn(Wnd, Current->Handle()) != ERROR;
  if (!Built && !HasRegion) return;
  if (Built && HasRegion && Built->SameAs(Current.get())) return;
  // The window takes over a copy.
  HRGN Region = nullptr;
  if (Built) {
    Region = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(Region, Built->Handle(), nullptr, RGN_COPY);
  }
  SetWindowRgn(Wnd, Region, true);
}

void gwSetRegionOfChild(TWinControl* Control, const TgwInnerControlClip& Clip) {
  if (!Control->HandleAllocated()) return;
  const TRect& R = Clip.Rect;
  SetWindowRgn(Control->Handle(),
               Clip.NoClip ? nullptr : CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom), true);
}

void gwTellContainerMouseDown(TgwContainer* Container, TControl* Inner, TMouseButton Button,
                              TShiftState Shift, Integer X, Integer Y) {
  Container->SetInnerControlMouseDown(true);
  TWeakRef<TgwContainer> Alive(Container);
  TryFinally(
      [&] {
        Container->Perform(TCMInnerMouse::Make(CM_INNERMOUSEDOWN, Button, Shift,
                                               SmallInt(X + Inner->Left()),
                                               SmallInt(Y + Inner->Top())));
      },
      [&] {
        if (Alive) Alive->SetInnerControlMouseDown(false);
      });
}

void gwTellContainerMouseMove(TgwContainer* Container, TControl* Inner, TShiftState Shift,
                              Integer X, Integer Y) {
  Container->Perform(TCMInnerMouse::Make(CM_INNERMOUSEMOVE, mbLeft, Shift,
                                         SmallInt(X + Inner->Left()), SmallInt(Y + Inner->Top())));
}

void gwTellContainerMouseUp(TgwContainer* Container, TControl* Inner, TMouseButton Button,
                            TShiftState Shift, Integer X, Integer Y) {
  Container->Perform(TCMInnerMouse::Make(CM_INNERMOUSEUP, Button, Shift,
                                         SmallInt(X + Inner->Left()), SmallInt(Y + Inner->Top())));
}

void gwFillFrameBetween(TgwCanvas* Canvas, const TRect& R, const TRect& Inner, TColor Color) {
  if (IsRectEmpty(&R) || R == Inner) return;
  if (IsRectEmpty(&Inner)) return Canvas->FillArea(R, Color);
  Canvas->FillArea({R.Left, R.Top, Inner.Left, R.Bottom}, Color);
  Canvas->FillArea({Inner.Left, R.Top, Inner.Right, Inner.Top}, Color);
  Canvas->FillArea({Inner.Left, Inner.Bottom, Inner.Right, R.Bottom}, Color);
  Canvas->FillArea({Inner.Right, R.Top, R.Right, R.Bottom}, Color);
}

void gwInvalidateRectExcluding(HWND Wnd, const TRect& R, const TRect& Inner, bool Erase) {
  if (IsRectEmpty(&Inner)) {
    InvalidateRect(Wnd, &R, Erase);
    return;
  }
  for (const TRect& Band : {TRect{R.Left, R.Top, Inner.Left, R.Bottom},
                            TRect{Inner.Left, R.Top, Inner.Right, Inner.Top},
                            TRect{Inner.Left, Inner.Bottom, Inner.Right, R.Bottom},
                            TRect{Inner.Right, R.Top, R.Right, R.Bottom}})
    if (!IsRectEmpty(&Band)) InvalidateRect(Wnd, &Band, Erase);
}

void gwInvalidateControlRect(TWinControl* Control, const TRect& R, bool Erase) {
  if (Control && Control->HandleAllocated()) InvalidateRect(Control->Handle(), &R, Erase);
}

bool gwTextsEqual(const String& A, const String& B, bool CaseSensitive) {
  return CaseSensitive ? AnsiCompareStr(A, B) == 0 : AnsiUpperCase(A) == AnsiUpperCase(B);
}

TPoint gwGetCursorPos() {
  POINT P{0, 0};
  GetCursorPos(&P);
  return P;
}

TShiftState gwCurrentShiftState() {
  return KeyboardStateToShiftState();
}

bool gwDrainMessages(HWND Wnd, UINT First, UINT Last, bool All) {
  bool Removed = false;
  MSG Msg;
  while (PeekMessage(&Msg, Wnd, First, Last, PM_REMOVE)) {
    if (Msg.message == WM_QUIT) {
      PostQuitMessage(Integer(Msg.wParam));
      break;
    }
    Removed = true;
    if (!All) break;
  }
  return Removed;
}

bool gwIsThemeAvailable(bool Native, TzbThemeObjectKind Kind) {
  return Native && zbOpenThemeHandle(Kind) != nullptr;
}

bool gwQueryScrollBarInfo(HWND Wnd, LONG Object, SCROLLBARINFO& Info) {
  Info.cbSize = sizeof(SCROLLBARINFO);
  return GetScrollBarInfo(Wnd, Object, &Info) != 0;
}

bool gwIsScrollMirroringEnabled() {
  return ScrollMirroring;
}

void gwRecreateControlWindow(TWinControl* Control) {
  if (Control && Control->HandleAllocated()) Control->RecreateWnd();
}

TUnit gwContainerUnit() {
  return gwCountedUnit(
      "gwContainer", ContainerUnitCounter,
      [] {
        ShownPopups = new std::vector<TgwCustomPopupWindow*>;
        ScrollMirroring = true;
        RegisterClasses({TgwStyleController::StaticClass()});
        const DWORD Thread = GetCurrentThreadId();
        CallWndProcHook = SetWindowsHookEx(WH_CALLWNDPROC, &PopupCallWndProcHook, nullptr, Thread);
        GetMessageHook = SetWindowsHookEx(WH_GETMESSAGE, &PopupGetMessageHook, nullptr, Thread);
        MouseHook = SetWindowsHookEx(WH_MOUSE, &PopupMouseHook, nullptr, Thread);
      },
      [] {
        for (HHOOK* Hook : {&MouseHook, &GetMessageHook, &CallWndProcHook}) {
          UnhookWindowsHookEx(*Hook);
          *Hook = nullptr;
        }
        UnRegisterClasses({TgwStyleController::StaticClass()});
        ScrollMirroring = false;
        delete ShownPopups;
        ShownPopups = nullptr;
      });
}
