#pragma once
// Styles: per-part colours, text colours, fonts and background bitmaps of
// the grids, each value only where it is set. Styles live in a repository;
// a styles collection maps part indexes to styles; a style sheet is a named
// collection that other collections fall back on.

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "platform/classes/Sets.h"
#include "platform/graphics/Colors.h"

class TBitmap;
class TFont;
class TgwCustomStyle;
class TgwCustomStyleSheet;
class TgwStyleRepository;

// What a view paints one part with; nothing here is owned.
struct TgwViewParams {
  TBitmap* Bitmap = nullptr;
  TColor Color = clDefault;
  TFont* Font = nullptr;
  TColor TextColor = clDefault;
};

GW_ENUM(TgwStyleValue, svBitmap, svColor, svFont, svTextColor);
using TgwStyleValues = TSet<TgwStyleValue>;
inline constexpr TgwStyleValues gwAllStyleValues{svBitmap, svColor, svFont, svTextColor};

// What a style tells the collections that use it.
class IgwStyleListener {
public:
  virtual void StyleChanged(TgwCustomStyle* AStyle) = 0;
  // The style is being destroyed: drop every use of it (and stop listening).
  virtual void StyleRemoved(TgwCustomStyle* AStyle) = 0;

protected:
  ~IgwStyleListener() = default;
};

// Told when the default font of a styles collection's owner changed.
class IgwFontListener {
public:
  virtual void FontChanged(TFont* AFont) = 0;

protected:
  ~IgwFontListener() = default;
};

class TgwCustomStyle : public TComponent {
  GW_CLASS(TgwCustomStyle, TComponent)

public:
  explicit TgwCustomStyle(TComponent* AOwner) : TComponent(AOwner) {}
  // Every listener drops the style (while the style is still whole), then
  // the style leaves its repository.
  void BeforeDestruction() override;
  ~TgwCustomStyle() override;

  // The change operation of every listener, last first.
  virtual void NotifyListeners();
  virtual void AttachListener(IgwStyleListener* AListener);
  virtual void DetachListener(IgwStyleListener* AListener);
  virtual void ResetValues() {}

  TgwStyleValues AssignedValues() const { return FAssignedValues; }
  bool IsValueAssigned(TgwStyleValue Value) const { return FAssignedValues.Contains(Value); }
  Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }

  TgwStyleRepository* StyleRepository() const { return FStyleRepository; }
  void SetStyleRepository(TgwStyleRepository* Value);

  // The repository is the style's parent for the form designer and streams.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

protected:
  TgwStyleValues FAssignedValues;

private:
  void DropListeners();

  std::vector<IgwStyleListener*> FListeners;
  TgwStyleRepository* FStyleRepository = nullptr;
};

using TgwCustomStyleClass = TClassOf<TgwCustomStyle>;

// Nil-safe: the style exists and has Value assigned.
inline bool gwStyleHasValue(const TgwCustomStyle* AStyle, TgwStyleValue Value) {
  return AStyle && AStyle->IsValueAssigned(Value);
}

class TgwStyle : public TgwCustomStyle {
  GW_CLASS(TgwStyle, TgwCustomStyle)

public:
  explicit TgwStyle(TComponent* AOwner);
  ~TgwStyle() override;

  void Assign(TPersistent* Source) override;
  void ResetValues() override;
  void Loaded() override;

  void SetAssignedValues(TgwStyleValues Value);
  TColor Color() const { return FColor; }
  // clDefault unassigns the colour, any other colour assigns it.
  void SetColor(TColor Value);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor Value);
  TBitmap* Bitmap() const { return FBitmap.get(); }
  // Copies Value into the owned bitmap.
  void SetBitmap(TBitmap* Value);
  TFont* Font() const { return FFont.get(); }
  // Copies Value into the owned font.
  void SetFont(TFont* Value);

private:
  void SetColorValue(TColor& Field, TgwStyleValue Value, TColor NewColor);
  void BitmapChanged(TObject* Sender);
  void FontChanged(TObject* Sender);

  TColor FColor = clDefault;
  TColor FTextColor = clDefault;
  std::unique_ptr<TBitmap> FBitmap;
  std::unique_ptr<TFont> FFont;
};

struct TgwCustomStylesItem {
  Integer Index = 0;
  TgwCustomStyle* Style = nullptr;
};

// Part indexes mapped to styles, sorted by index; unset indexes fall back
// on the style sheet chain.
class TgwCustomStyles : public TgwInterfacedPersistent, public IgwStyleListener {
  GW_CLASS(TgwCustomStyles, TgwInterfacedPersistent)

public:
  explicit TgwCustomStyles(TPersistent* AOwner) : TgwInterfacedPersistent(AOwner) {}
  ~TgwCustomStyles() override;

  void Assign(TPersistent* Source) override;

  // The own style at Index, else the sheet chain's (not while the owner is
  // being written, so sheet styles are not stored twice), else nil.
  TgwCustomStyle* StyleAt(Integer Index) const;
  void SetStyle(Integer Index, TgwCustomStyle* Style);
  Integer ItemCount() const { return static_cast<Integer>(FItems.size()); }
  const TgwCustomStylesItem& ItemAt(Integer Index) const { return FItems.at(Index); }
  void DeleteItem(Integer ItemIndex);
  void ClearItems();

  TgwCustomStyleSheet* StyleSheet() const { return FStyleSheet; }
  // Ignored for a sheet of another styles class or one that would close a
  // cycle; every index the old or new chain defines is announced.
  void SetStyleSheet(TgwCustomStyleSheet* Value);
  TgwCustomStyleSheet* OwningStyleSheet() const { return FOwningStyleSheet; }

  virtual void NotifyIndexChanged(Integer Index);

  void StyleChanged(TgwCustomStyle* AStyle) override;
  void StyleRemoved(TgwCustomStyle* AStyle) override;

protected:
  // A part's style changed (repainting descendants override it).
  virtual void StyleIndexChanged(Integer) {}
  bool Destroying() const { return FDestroying; }

private:
  friend class TgwCustomStyleSheet;

  bool FindItem(Integer Index, Integer& ItemIndex) const;
  bool UsesStyle(const TgwCustomStyle* AStyle) const;
  void StopListeningUnlessUsed(TgwCustomStyle* AStyle);
  bool IsStyleSheetAcceptable(const TgwCustomStyleSheet* Value) const;
  bool OwnerIsBeingWritten() const;
  TgwCustomStyle* InheritedFormStyle(TgwCustomStyle* Style) const;

  std::vector<TgwCustomStylesItem> FItems;
  TgwCustomStyleSheet* FStyleSheet = nullptr;
  TgwCustomStyleSheet* FOwningStyleSheet = nullptr;
  bool FDestroying = false;
};

using TgwCustomStylesClass = TClassOf<TgwCustomStyles>;

class TgwStyles : public TgwCustomStyles, public IgwFontListener {
  GW_CLASS(TgwStyles, TgwCustomStyles)

public:
  explicit TgwStyles(TPersistent* AOwner) : TgwCustomStyles(AOwner) {}

  TgwCustomStyle* GetStyleAt(Integer Index) const { return StyleAt(Index); }
  void SetStyleAt(Integer Index, TgwCustomStyle* Style) { SetStyle(Index, Style); }
  // The style's bitmap when assigned and not empty, else nil.
  TBitmap* StyleBitmapAt(Integer Index) const;
  // GivenStyle first, then the style at Index, then the owner's defaults.
  void ResolveViewParams(Integer Index, TObject* AData, TgwCustomStyle* GivenStyle,
                         TgwViewParams& AParams);

  // What the owner paints a part with when no style says otherwise.
  virtual void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams);
  // The part's font is the default one (no style assigns a font).
  virtual bool FollowsDefaultFont(Integer Index) const;

  // The owner's default font changed: parts that paint with it are announced.
  void FontChanged(TFont* AFont) override;

  Integer MaxDefaultIndex() const { return FMaxDefaultIndex; }

protected:
  bool UseBitmaps() const { return FUseBitmaps; }
  void SetUseBitmaps(bool Value) { FUseBitmaps = Value; }

private:
  Integer FMaxDefaultIndex = -1;
  bool FUseBitmaps = false;
};

// Copies into AParams each value AStyle assigns that is not yet in ATaken
// (colour, font, text colour, bitmap) and answers ATaken with those added.
TgwStyleValues gwMergeStyleIntoViewParams(const TgwCustomStyle* AStyle, TgwStyleValues ATaken,
                                          TgwViewParams& AParams);

class TgwCustomStyleSheet : public TgwComponent {
  GW_CLASS(TgwCustomStyleSheet, TgwComponent)

public:
  explicit TgwCustomStyleSheet(TComponent* AOwner);
  // The collections using the sheet drop it while the sheet is still whole.
  void BeforeDestruction() override;
  ~TgwCustomStyleSheet() override;

  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // The stored caption, or the name when none is stored.
  String Caption() const;
  void SetCaption(const String& Value);
  bool IsCaptionStored() const { return !FCaption.empty(); }
  bool BuiltIn() const { return FBuiltIn; }
  void SetBuiltIn(bool Value) { FBuiltIn = Value; }

  // The sheet's own collection, of the class StylesClassOf answers
  // (created on first use: a constructor cannot ask a virtual).
  TgwCustomStyles* Styles();
  // The own collection when it exists, without creating it.
  TgwCustomStyles* ExistingStyles() const { return FStyles.get(); }
  virtual TgwCustomStylesClass StylesClassOf() const { return TgwCustomStylesClass::Of(); }

  Integer UserCount() const { return static_cast<Integer>(FUsers.size()); }
  TgwCustomStyles* UserAt(Integer Index) const { return FUsers.at(Index); }

  TgwStyleRepository* StyleRepository() const { return FStyleRepository; }
  void SetStyleRepository(TgwStyleRepository* Value);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

protected:
  void ListDesignerLinkTargets(std::vector<TComponent*>& List) override;

private:
  friend class TgwCustomStyles;

  void AddUser(TgwCustomStyles* AStyles);
  void RemoveUser(TgwCustomStyles* AStyles);
  void NotifyUsers(Integer Index);
  void DropUsers();

  String FCaption;
  bool FBuiltIn = false;
  std::unique_ptr<TgwCustomStyles> FStyles;
  std::vector<TgwCustomStyles*> FUsers;
  TgwStyleRepository* FStyleRepository = nullptr;
};

using TgwCustomStyleSheetClass = TClassOf<TgwCustomStyleSheet>;

class TgwStyleRepository : public TComponent {
  GW_CLASS(TgwStyleRepository, TComponent)

public:
  explicit TgwStyleRepository(TComponent* AOwner) : TComponent(AOwner) {}
  // Frees its styles, then its sheets (last first).
  ~TgwStyleRepository() override;

  virtual TgwCustomStyle* AddNewStyle(TgwCustomStyleClass StyleClass);
  virtual TgwCustomStyle* AddNewStyleOwnedBy(TgwCustomStyleClass StyleClass, TComponent* AOwner);
  virtual TgwCustomStyleSheet* AddNewStyleSheet(TgwCustomStyleSheetClass SheetClass);
  virtual TgwCustomStyleSheet* AddNewStyleSheetOwnedBy(TgwCustomStyleSheetClass SheetClass,
                                                       TComponent* AOwner);

  Integer StyleCount() const { return static_cast<Integer>(FStyles.size()); }
  TgwCustomStyle* StyleAt(Integer Index) const { return FStyles.at(Index); }
  Integer StyleSheetCount() const { return static_cast<Integer>(FStyleSheets.size()); }
  TgwCustomStyleSheet* StyleSheetAt(Integer Index) const { return FStyleSheets.at(Index); }

  bool Scalable() const { return FScalable; }
  void SetScalable(bool Value) { FScalable = Value; }
  // The pixels per inch read from the form description (0 when none).
  Integer StoredPixelsPerInch() const { return FPixelsPerInch; }
  // N rescaled from the stored to the screen's pixels per inch when Scalable.
  Integer ScaleValue(Integer N) const;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void DefineProperties(TFiler* Filer) override;

private:
  friend class TgwCustomStyle;
  friend class TgwCustomStyleSheet;

  std::vector<TgwCustomStyle*> FStyles;
  std::vector<TgwCustomStyleSheet*> FStyleSheets;
  Integer FPixelsPerInch = 0;
  bool FScalable = false;
};

// The screen's pixels per inch (vertical).
Integer gwScreenPixelsPerInch();

// Registers TgwStyle with the class registry.
TUnit gwStylesUnit();
