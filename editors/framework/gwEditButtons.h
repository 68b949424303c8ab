#pragma once
// The buttons of an editor kind: one button's settings (TgwEditButton), the
// collection its properties own (TgwEditButtons), and the laid-out, painted
// state of one visible button in an editor or a cell (TgwEditButtonViewInfo).
// The same settings serve a stand-alone editor and every cell that uses the
// properties.

#include <memory>

#include "core/gwRegion.h"
#include "platform/classes/Alignment.h"
#include "platform/classes/Collections.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/WinTypes.h"

class TBitmap;
class TWinControl;

GW_ENUM(TgwEditButtonKind, bkEllipsis, bkDown, bkGlyph, bkText);
// How buttons are drawn; btsDefault lets the style and the look decide.
GW_ENUM(TgwEditButtonStyle, btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat,
        btsOffice11);
// The state of a laid-out button.
GW_ENUM(TgwEditButtonState, ebstDisabled, ebstNormal, ebstPressed, ebstHot);

class TgwEditButton : public TCollectionItem {
  GW_CLASS(TgwEditButton, TCollectionItem)

public:
  explicit TgwEditButton(TCollection* ACollection);
  ~TgwEditButton() override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TAlignment ContentAlignment() const { return FContentAlignment; }
  void SetContentAlignment(TAlignment Value);
  // The button that the click key presses; at most one per collection.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Made on first read; editing it reports a change of the button.
  TBitmap* Glyph();
  // Nil frees the bitmap, anything else is copied into it.
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const { return FGlyph != nullptr; }
  TgwEditButtonKind Kind() const { return FKind; }
  void SetKind(TgwEditButtonKind Value);
  bool LeftAlignment() const { return FLeftAlignment; }
  void SetLeftAlignment(bool Value);
  bool Stretchable() const { return FStretchable; }
  void SetStretchable(bool Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Below 1 the layout chooses; every value is taken, negative ones too.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);

  // The caption without its hot-key prefix.
  const String& VisibleCaption() const { return FVisibleCaption; }
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor Value);
  bool IsGlyphStored() const;

private:
  void GlyphChanged(TObject* Sender);
  template <class T> void Store(T& Field, const T& Value);

  String FCaption;
  String FVisibleCaption;
  TAlignment FContentAlignment = taCenter;
  bool FDefault = false;
  bool FEnabled = true;
  std::unique_ptr<TBitmap> FGlyph;
  TgwEditButtonKind FKind = bkDown;
  bool FLeftAlignment = false;
  bool FStretchable = true;
  Integer FTag = 0;
  bool FVisible = true;
  Integer FWidth = 0;
  TColor FTextColor = clBtnText;
};

class TgwEditButtons : public TCollection {
  GW_CLASS(TgwEditButtons, TCollection)

public:
  using TCreateArgs = std::tuple<TPersistent*, TCollectionItemClass>;

  TgwEditButtons(TPersistent* AOwner, TCollectionItemClass AItemClass);

  TPersistent* GetOwner() const override { return FOwner; }
  TgwEditButton* AddButton();
  TgwEditButton* ButtonAt(Integer Index) const;
  Integer VisibleCount() const;

  // Told of every change of a button or of the collection.
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

protected:
  void Update(TCollectionItem* Item) override;

private:
  TPersistent* FOwner;
  TNotifyEvent FOnChange;
};

using TgwEditButtonsClass = TClassOf<TgwEditButtons>;

// One visible button as laid out and painted: view data fill the fields,
// view infos paint them and compare them with an earlier state.
class TgwEditButtonViewInfo : public TPersistent {
  GW_CLASS(TgwEditButtonViewInfo, TPersistent)

public:
  TgwEditButtonViewInfo() = default;
  // Theme state, background colour, bounds, style and state.
  void Assign(TPersistent* Source) override;

  // Empty when nothing painted changed since Old, else the bounds.
  virtual std::unique_ptr<TgwRegion> RepaintRegionSince(const TgwEditButtonViewInfo* Old) const;
  // Invalidates the bounds moved by Origin in Control's window when
  // something painted changed since Old; answers whether it did.
  virtual bool HitTest(TWinControl* Control, const TgwEditButtonViewInfo* Old,
                       const TPoint& Origin) const;
  bool LooksLike(const TgwEditButtonViewInfo* Old) const;

  TRect Bounds;
  TColor BackgroundColor = clBtnFace;
  String Caption;
  TAlignment ContentAlignment = taCenter;
  bool Default = false;
  bool Gradient = false;
  bool Inplace = false;
  TgwEditButtonKind Kind = bkDown;
  bool LeftAlignment = false;
  bool LeftEdge = false;
  bool Native = false;
  bool RightEdge = false;
  TgwEditButtonState State = ebstNormal;
  TgwEditButtonStyle Style = btsDefault;
  TColor TextColor = clBtnText;
  bool Transparent = false;
  String VisibleCaption;
  bool PartiallyTransparent = false;
  // The only visible button is a bkDown one.
  bool ComboBoxStyle = false;
  Integer ThemePart = 0;
  Integer ThemeState = 0;
  TBitmap* Glyph = nullptr; // not owned
  bool OwnerErases = false;
  // The collection index of the button shown.
  Integer Index = -1;
  bool Stretchable = true;
  // The part of the bounds that fits in the editor.
  TRect VisibleBounds;
  Integer Width = 0;
};

using TgwEditButtonViewInfoClass = TClassOf<TgwEditButtonViewInfo>;
