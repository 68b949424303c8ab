#pragma once
// The component framework's drawing objects: fonts, pens and brushes as
// persistent objects with OnChange and Assign, each realising a handle of
// the drawing layer on demand.
//
// A property change drops the handle and fires OnChange; the old handle is
// deleted only after the handlers ran, so that a canvas can select the new
// one first (a handle selected into a DC cannot be deleted).

#include <cstdint>
#include <memory>

#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiObjects.h"

class TBitmap;
class TTypeInfo;

GW_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = TSet<TFontStyle>;
GW_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed);
GW_ENUM(TFontQuality, fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType,
        fqClearTypeNatural);
using TFontName = String;
using TFontCharset = Byte;

// The integer types whose values form descriptions write by name
// ("clBtnFace", "DEFAULT_CHARSET"); the controls register the names
// (platform/controls/PropertyTypes.h).
const TTypeInfo* ColorTypeInfo();
const TTypeInfo* FontCharsetTypeInfo();
GW_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame,
        psUserStyle, psAlternate);
GW_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
        pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor);
GW_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
        bsDiagCross);

class TGraphicsObject : public TPersistent {
  GW_CLASS(TGraphicsObject, TPersistent)

public:
  TGraphicsObject() = default;
  ~TGraphicsObject() override;

  const TNotifyEvent& OnChange() const;
  void SetOnChange(const TNotifyEvent& Value);
  // True when the handle has been created and not dropped since.
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Taken anew by every change of a property, from one count for all
  // objects: the same stamp is the same object unchanged, even where a
  // freed one lived.
  std::uint64_t ChangeStamp() const { return FChangeStamp; }

protected:
  // Drops the handle (given back after the handlers ran) and fires OnChange.
  virtual void Changed();
  // For a change that keeps the handle.
  void NoteChange() { FChangeStamp = NewChangeStamp(); }
  // How a handle of our own is given back: deleted, unless a descendant
  // shares its handles with equal objects.
  using THandleRelease = void (*)(HGDIOBJ);
  virtual THandleRelease HandleRelease() const;
  HGDIOBJ CachedHandle() const { return FHandle; }
  void SetCachedHandle(HGDIOBJ Handle) { FHandle = Handle, FOwnsHandle = true; }
  // Uses a handle the caller keeps ownership of until a property changes,
  // then fires OnChange.
  void AdoptHandle(HGDIOBJ Handle);
  // The adopted handle, or null when the handle is our own (or none).
  HGDIOBJ AdoptedHandle() const { return FOwnsHandle ? nullptr : FHandle; }
  // Hands our own handle to the caller, who deletes it (null when there is
  // none or it is adopted); the object forgets it at its next change.
  HGDIOBJ DetachOwnHandle();

private:
  // Handlers may free the object's owner, and so the object: nothing of it
  // is touched after they ran.
  void ReplaceHandle(HGDIOBJ Handle, bool Owned);
  static std::uint64_t NewChangeStamp();

  // Set once by a holder and heard only on changes: kept apart, so that the
  // fields a paint reads (the handle, the stamp and a descendant's colour
  // and style) share one line.
  std::unique_ptr<TNotifyEvent> FOnChange;
  HGDIOBJ FHandle = nullptr;
  std::uint64_t FChangeStamp = NewChangeStamp();
  bool FOwnsHandle = true;
};

// Fonts of equal logical attributes share one realised handle.
class TFont : public TGraphicsObject {
  GW_CLASS(TFont, TGraphicsObject)

public:
  TFont();
  ~TFont() override;

  void Assign(TPersistent* Source) override;
  // The same for a font known as one (controls assign theirs on every paint).
  void Assign(TFont* Source);

  // The realised font; a new one after any change.
  // Inline: mostly made already (a canvas asks at every paint).
  HFONT Handle() {
    if (HGDIOBJ Made = CachedHandle()) return static_cast<HFONT>(Made);
    return MakeHandle();
  }
  // Takes the attributes of Value's logical record (the handle is not owned).
  void SetHandle(HFONT Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // Negative: character height in pixels; positive: cell height.
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  // Points at PixelsPerInch: Size = -Height * 72 / PixelsPerInch (rounded).
  Integer Size() const;
  void SetSize(Integer Value);
  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  // Tenths of a degree, anticlockwise (escapement of the logical font).
  Integer Orientation() const { return FOrientation; }
  void SetOrientation(Integer Value);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality Value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  // OnChange hears this change too, as every other: holders may keep the
  // stamp by it.
  void SetPixelsPerInch(Integer Value) {
    FPixelsPerInch = Value > 0 ? Value : 96;
    NoteChange();
    if (OnChange()) OnChange()(this);
  }

  LOGFONT LogFont() const;

protected:
  THandleRelease HandleRelease() const override;

private:
  TColor FColor = clWindowText;
  Integer FHeight = -11;
  TFontName FName = "Tahoma";
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  TFontCharset FCharset = DEFAULT_CHARSET;
  Integer FOrientation = 0;
  TFontQuality FQuality = fqDefault;
  Integer FPixelsPerInch = 96;
  HFONT MakeHandle();
};

class TPen : public TGraphicsObject {
  GW_CLASS(TPen, TGraphicsObject)

public:
  TPen() = default;

  void Assign(TPersistent* Source) override;
  HPEN Handle();
  // Takes the attributes of Value's record (the handle is not owned).
  void SetHandle(HPEN Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);

private:
  TColor FColor = clBlack;
  TPenMode FMode = pmCopy;
  TPenStyle FStyle = psSolid;
  Integer FWidth = 1;
};

class TBrush : public TGraphicsObject {
  GW_CLASS(TBrush, TGraphicsObject)

public:
  TBrush() = default;
  ~TBrush() override;

  void Assign(TPersistent* Source) override;
  // Inline, as a font's.
  HBRUSH Handle() {
    if (HGDIOBJ Made = CachedHandle()) return static_cast<HBRUSH>(Made);
    return MakeHandle();
  }
  // Draws with Value itself (a pattern brush keeps its pattern, a system
  // colour brush follows its colour) until a property changes; Color and
  // Style take Value's record. The handle stays the caller's.
  void SetHandle(HBRUSH Value);

  TColor Color() const { return FColor; }
  // Setting a colour makes a clear brush solid, as the platform's does.
  // Inline: controls set their colour at every paint and mostly find it set.
  void SetColor(TColor Value) {
    if (Value == FColor && FStyle != bsClear) return;
    ChangeColor(Value);
  }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value) {
    if (Value == FStyle && !FBitmap) return;
    ChangeStyle(Value);
  }
  // A pattern brush from the bitmap (not owned; read when the handle is made).
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);

protected:
  // Solid brushes of one colour share one handle.
  THandleRelease HandleRelease() const override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
  // The solid handle put aside while the brush is clear (text goes over a
  // clear brush for a moment on every paint): taken back when the brush is
  // solid again in the same colour.
  HBRUSH FParked = nullptr;
  // The colours the solid handle of our own and the parked one show: kept
  // here, as a brush that lights up asks on every switch.
  COLORREF FHandleColor = 0, FParkedColor = 0;
  // SetColor's and SetStyle's changes, out of line.
  void ChangeColor(TColor Value);
  void ChangeStyle(TBrushStyle Value);
  HBRUSH MakeHandle();
  void DropParked();
  bool TakeParked(); // whether the parked handle still shows the colour
  // A solid handle of the colour: the parked one when it shows it.
  HBRUSH SolidHandle();
  HBRUSH Unpark(); // the parked handle, which becomes our own
  void Park(HBRUSH Handle, COLORREF Shows);
};

// The ROP2 mode of a pen mode and back.
Integer PenModeToRop2(TPenMode Mode);
