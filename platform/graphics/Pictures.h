#pragma once
// TGraphic, the abstract picture every image format derives from, and
// TPicture, which holds one graphic of any registered format and loads and
// saves by file extension or by the stream's signature.
//
// Readers check every count and size against what is left and raise
// EInvalidGraphic; a failed load leaves the previous image in place.

#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

class TCanvas;
class TBitmap;
class TIcon;
struct TResStringRec;

GW_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
GW_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

class TGraphic : public TPersistent {
  GW_CLASS(TGraphic, TPersistent)

public:
  TGraphic() = default;

  virtual bool Empty() const = 0;
  virtual Integer Width() const = 0;
  virtual Integer Height() const = 0;
  virtual void SetWidth(Integer Value) { SetSize(Value, Height()); }
  virtual void SetHeight(Integer Value) { SetSize(Width(), Value); }
  virtual void SetSize(Integer AWidth, Integer AHeight);
  virtual bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  bool Modified() const { return FModified; }
  void SetModified(bool Value);

  // Reads the image from the stream's position (format errors raise
  // EInvalidGraphic and keep the current image).
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

  // For TCanvas::Draw and StretchDraw.
  virtual void Draw(TCanvas* Canvas, const TRect& Rect) = 0;

protected:
  virtual void Changed(TObject* Sender);

private:
  bool FTransparent = false;
  bool FModified = false;
  TNotifyEvent FOnChange;
};

using TGraphicClass = TClassOf<TGraphic>;

class TPicture : public TPersistent {
  GW_CLASS(TPicture, TPersistent)

public:
  TPicture() = default;
  ~TPicture() override;

  void Assign(TPersistent* Source) override;

  // The graphic held (owned), or null.
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Holds a copy of Value (null empties the picture).
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap: replaces another kind of graphic by an empty bitmap.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value);
  TIcon* Icon();
  Integer Width() const;
  Integer Height() const;

  // By extension (case-insensitive): EInvalidGraphic "Unknown picture file
  // extension (.ext)" for unregistered ones.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);
  // By the data's signature among the registered formats: EInvalidGraphic
  // "Unsupported stream format" when none matches.
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream);

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

  // The registry of formats. A later registration of an extension wins.
  static void RegisterFileFormat(const String& Extension, const String& Description,
                                 TGraphicClass GraphicClass);
  static void UnregisterGraphicClass(TGraphicClass GraphicClass);
  // The class registered for the extension (without the dot), or null.
  static TGraphicClass FindGraphicClass(const String& Extension);
  // "Bitmaps (*.bmp)|*.bmp|..." for the classes descending from GraphicClass.
  static String GraphicFilter(TGraphicClass GraphicClass);
  // The first extension registered for exactly GraphicClass (without the
  // dot), else for a class descending from it; empty when none.
  static String GraphicExtension(TGraphicClass GraphicClass);

protected:
  virtual void Changed(TObject* Sender);

private:
  std::unique_ptr<TGraphic> FGraphic;
  TNotifyEvent FOnChange;
  void ForceType(TGraphicClass GraphicClass);
  void Adopt(std::unique_ptr<TGraphic> NewGraphic);
};

// Registers the built-in formats (bmp, dib, png, jpg, jpeg, jpe, jfif, ico,
// wmf, emf).
// Idempotent; called by the unit list of programs and by the test set-up.
void RegisterStandardGraphicFormats();

// Raises EInvalidGraphic with the text of a string-table entry.
[[noreturn]] void InvalidGraphic(const TResStringRec* Message);
