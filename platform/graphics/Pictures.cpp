#include "platform/graphics/Pictures.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsConsts.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Metafiles.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

void InvalidGraphic(const TResStringRec* Message) {
  throw EInvalidGraphic(Message);
}

// ---- TGraphic ----

GW_DEFINE_CLASS(TGraphic) {}

void TGraphic::SetSize(Integer, Integer) {
  throw EInvalidGraphicOperation(&SChangeGraphicSize, {ClassName()});
}

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed(this);
}

void TGraphic::SetModified(bool Value) {
  if (Value)
    Changed(this);
  else
    FModified = false;
}

void TGraphic::Changed(TObject*) {
  FModified = true;
  if (FOnChange) FOnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

void TGraphic::SaveToFile(const String& FileName) {
  TFileStream Stream(FileName, fmCreate);
  SaveToStream(&Stream);
}

// ---- The registry of formats ----

namespace {

struct TFileFormat {
  String Extension; // lower case, without the dot
  String Description;
  TGraphicClass GraphicClass;
};

std::vector<TFileFormat>& FileFormats() {
  static std::vector<TFileFormat> Formats;
  return Formats;
}

String NormalExtension(String Extension) {
  if (!Extension.empty() && Extension[0] == '.') Extension.erase(0, 1);
  return LowerCase(Extension);
}

// The class whose data starts with these bytes, among the registered ones.
TGraphicClass ClassFromSignature(const Byte* Data, std::size_t Size) {
  auto Registered = [](TClass Wanted) -> TGraphicClass {
    for (auto It = FileFormats().rbegin(); It != FileFormats().rend(); ++It)
      if (It->GraphicClass.Class() == Wanted) return It->GraphicClass;
    for (const TFileFormat& Format : FileFormats())
      if (Format.GraphicClass->InheritsFrom(Wanted)) return Format.GraphicClass;
    return nullptr;
  };
  if (Size >= 2 && Data[0] == 'B' && Data[1] == 'M') return Registered(TBitmap::StaticClass());
  if (IsPngSignature(Data, Size)) return Registered(TPngImage::StaticClass());
  if (IsJpegSignature(Data, Size)) return Registered(TJPEGImage::StaticClass());
  if (Size >= 4 && Data[0] == 0 && Data[1] == 0 && Data[2] == 1 && Data[3] == 0)
    return Registered(TIcon::StaticClass());
  if (IsMetafileSignature(Data, Size)) return Registered(TMetafile::StaticClass());
  return nullptr;
}

} // namespace

void TPicture::RegisterFileFormat(const String& Extension, const String& Description,
                                  TGraphicClass GraphicClass) {
  if (!GraphicClass) return;
  const String Ext = NormalExtension(Extension);
  auto& Formats = FileFormats();
  Formats.erase(std::remove_if(Formats.begin(), Formats.end(),
                               [&](const TFileFormat& F) { return F.Extension == Ext; }),
                Formats.end());
  Formats.push_back({Ext, Description, GraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass GraphicClass) {
  auto& Formats = FileFormats();
  Formats.erase(std::remove_if(Formats.begin(), Formats.end(),
                               [&](const TFileFormat& F) {
                                 return F.GraphicClass->InheritsFrom(GraphicClass);
                               }),
                Formats.end());
}

TGraphicClass TPicture::FindGraphicClass(const String& Extension) {
  const String Ext = NormalExtension(Extension);
  for (const TFileFormat& Format : FileFormats())
    if (Format.Extension == Ext) return Format.GraphicClass;
  return nullptr;
}

String TPicture::GraphicFilter(TGraphicClass GraphicClass) {
  String Result;
  for (const TFileFormat& Format : FileFormats()) {
    if (GraphicClass && !Format.GraphicClass->InheritsFrom(GraphicClass)) continue;
    if (!Result.empty()) Result += '|';
    Result += Format.Description + " (*." + Format.Extension + ")|*." + Format.Extension;
  }
  return Result;
}

String TPicture::GraphicExtension(TGraphicClass GraphicClass) {
  if (!GraphicClass) return {};
  for (const TFileFormat& Format : FileFormats())
    if (Format.GraphicClass.Class() == GraphicClass.Class()) return Format.Extension;
  for (const TFileFormat& Format : FileFormats())
    if (Format.GraphicClass->InheritsFrom(GraphicClass)) return Format.Extension;
  return {};
}

void RegisterStandardGraphicFormats() {
  static const struct {
    const char* Extension;
    const TResStringRec* Description;
    TClass Class;
  } Standard[] = {
      {"bmp", &SVBitmaps, TBitmap::StaticClass()},
      {"dib", &SVBitmaps, TBitmap::StaticClass()},
      {"png", &SVPortableNetworkGraphics, TPngImage::StaticClass()},
      {"jpg", &SVJPEGImageFile, TJPEGImage::StaticClass()},
      {"jpeg", &SVJPEGImageFile, TJPEGImage::StaticClass()},
      {"jpe", &SVJPEGImageFile, TJPEGImage::StaticClass()},
      {"jfif", &SVJPEGImageFile, TJPEGImage::StaticClass()},
      {"ico", &SVIcons, TIcon::StaticClass()},
      {"wmf", &SVMetafiles, TMetafile::StaticClass()},
      {"emf", &SVEnhancedMetafiles, TMetafile::StaticClass()},
  };
  for (const auto& Format : Standard)
    if (!TPicture::FindGraphicClass(Format.Extension))
      TPicture::RegisterFileFormat(Format.Extension, LoadResString(Format.Description),
                                   TGraphicClass(Format.Class));
}

// ---- TPicture ----

GW_DEFINE_CLASS(TPicture) {}

TPicture::~TPicture() = default;

void TPicture::Changed(TObject*) {
  if (FOnChange) FOnChange(this);
}

void TPicture::Adopt(std::unique_ptr<TGraphic> NewGraphic) {
  std::unique_ptr<TGraphic> Old = std::exchange(FGraphic, std::move(NewGraphic));
  if (FGraphic) FGraphic->SetOnChange(TNotifyEvent(this, &TPicture::Changed));
  Old.reset();
  Changed(this);
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* Other = dynamic_cast<TPicture*>(Source)) {
    SetGraphic(Other->FGraphic.get());
    return;
  }
  if (auto* Graphic = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(Graphic);
    return;
  }
  inherited::Assign(Source);
}

void TPicture::SetGraphic(TGraphic* Value) {
  if (!Value) {
    Adopt(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> Copy(TGraphicClass(Value->ClassType()).Create());
  Copy->Assign(Value);
  Adopt(std::move(Copy));
}

void TPicture::SetBitmap(TBitmap* Value) {
  SetGraphic(Value);
}

void TPicture::ForceType(TGraphicClass GraphicClass) {
  if (FGraphic && FGraphic->ClassType() == GraphicClass.Class()) return;
  Adopt(std::unique_ptr<TGraphic>(GraphicClass.Create()));
}

TBitmap* TPicture::Bitmap() {
  ForceType(TGraphicClass(TBitmap::StaticClass()));
  return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
  ForceType(TGraphicClass(TIcon::StaticClass()));
  return static_cast<TIcon*>(FGraphic.get());
}

Integer TPicture::Width() const {
  return FGraphic ? FGraphic->Width() : 0;
}

Integer TPicture::Height() const {
  return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::LoadFromFile(const String& FileName) {
  String Ext = ExtractFileExt(FileName);
  if (!Ext.empty()) Ext.erase(0, 1);
  TGraphicClass GraphicClass = FindGraphicClass(Ext);
  if (!GraphicClass) throw EInvalidGraphic(&SUnknownExtension, {Ext});
  std::unique_ptr<TGraphic> NewGraphic(GraphicClass.Create());
  NewGraphic->LoadFromFile(FileName);
  Adopt(std::move(NewGraphic));
}

void TPicture::SaveToFile(const String& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromStream(TStream* Stream) {
  // Enough for every signature: an EMF's lies 40 bytes in.
  Byte Head[48] = {0};
  const Int64 Start = Stream->Position();
  const Integer Got = Stream->Read(Head, sizeof Head);
  Stream->SetPosition(Start);
  TGraphicClass GraphicClass = ClassFromSignature(Head, std::size_t(std::max(Got, 0)));
  if (!GraphicClass) InvalidGraphic(&SUnknownStreamFormat);
  std::unique_ptr<TGraphic> NewGraphic(GraphicClass.Create());
  NewGraphic->LoadFromStream(Stream);
  Adopt(std::move(NewGraphic));
}

void TPicture::SaveToStream(TStream* Stream) {
  if (FGraphic) FGraphic->SaveToStream(Stream);
}
