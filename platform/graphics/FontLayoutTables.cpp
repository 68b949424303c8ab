#include "platform/graphics/FontLayoutTables.h"

#include <hb-ot.h>

#include <optional>

namespace {

// Big-endian reads that answer nothing past the end.
class TTableBytes {
public:
  TTableBytes(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  std::optional<std::uint16_t> U16(std::size_t At) const {
    if (!FData || At > FSize || FSize - At < 2) return std::nullopt;
    return std::uint16_t(FData[At] << 8 | FData[At + 1]);
  }
  std::optional<std::uint32_t> U32(std::size_t At) const {
    const auto High = U16(At), Low = U16(At + 2);
    if (!High || !Low) return std::nullopt;
    return std::uint32_t(*High) << 16 | *Low;
  }

private:
  const std::uint8_t* FData;
  std::size_t FSize;
};

// The glyphs of a coverage table; nothing when it cannot be read.
std::optional<std::vector<std::uint16_t>> ReadCoverage(const TTableBytes& T, std::size_t At) {
  const auto Format = T.U16(At), Count = T.U16(At + 2);
  if (!Format || !Count) return std::nullopt;
  std::vector<std::uint16_t> Glyphs;
  for (std::size_t I = 0; I < *Count; ++I)
    if (*Format == 1) {
      const auto Glyph = T.U16(At + 4 + 2 * I);
      if (!Glyph) return std::nullopt;
      Glyphs.push_back(*Glyph);
    } else if (*Format == 2) {
      const auto First = T.U16(At + 4 + 6 * I), Last = T.U16(At + 6 + 6 * I);
      if (!First || !Last || *Last < *First) return std::nullopt;
      for (std::uint32_t G = *First; G <= *Last; ++G)
        Glyphs.push_back(std::uint16_t(G));
    } else
      return std::nullopt;
  return Glyphs;
}

constexpr std::uint16_t IgnoreBaseGlyphs = 0x2;
constexpr std::uint16_t LigatureSubstitution = 4;

// Where the coverage of the glyphs a subtable starts at lies: right after
// the format, except in context formats 3, which list one coverage per glyph
// of the context.
std::optional<std::size_t> StartCoverageAt(const TTableBytes& T, std::uint16_t Type,
                                           bool Positioning, std::size_t At) {
  const auto Format = T.U16(At);
  if (!Format) return std::nullopt;
  const std::uint16_t Context = Positioning ? 7 : 5;
  std::optional<std::uint16_t> Offset;
  if (*Format == 3 && Type == Context)
    Offset = T.U16(At + 6);
  else if (*Format == 3 && Type == Context + 1) {
    const auto Backtrack = T.U16(At + 2);
    if (Backtrack) Offset = T.U16(At + 6 + 2 * std::size_t(*Backtrack));
  } else
    Offset = T.U16(At + 2);
  if (!Offset) return std::nullopt;
  return At + *Offset;
}

// A single adjustment, or a pair adjustment whose second value record is
// empty: it moves nothing of the second glyph, and the next pair starts at
// it.
bool IsLocalPositioning(const TTableBytes& T, std::uint16_t Type, std::uint16_t Flags,
                        std::size_t At) {
  const auto Format = T.U16(At);
  if (!Format || (*Format != 1 && *Format != 2)) return false;
  if (Type == 1) return true;
  const auto SecondFormat = T.U16(At + 6);
  // Skipping base glyphs would pair glyphs apart.
  return Type == 2 && SecondFormat && *SecondFormat == 0 && !(Flags & IgnoreBaseGlyphs);
}

// The first glyphs of a ligature substitution's ligatures of more than two
// glyphs: a ligature of two forms when its pair is shaped, and shows there.
std::optional<std::vector<std::uint16_t>> ReadLigatureStarts(const TTableBytes& T, std::size_t At) {
  const auto CoverageAt = T.U16(At + 2), SetCount = T.U16(At + 4);
  if (!CoverageAt || !SetCount) return std::nullopt;
  const auto Firsts = ReadCoverage(T, At + *CoverageAt);
  if (!Firsts || Firsts->size() < *SetCount) return std::nullopt;
  std::vector<std::uint16_t> Starts;
  for (std::size_t I = 0; I < *SetCount; ++I) {
    const auto SetAt = T.U16(At + 6 + 2 * I);
    if (!SetAt) return std::nullopt;
    const std::size_t Set = At + *SetAt;
    const auto Count = T.U16(Set);
    if (!Count) return std::nullopt;
    for (std::size_t L = 0; L < *Count; ++L) {
      const auto LigatureAt = T.U16(Set + 2 + 2 * L);
      const auto Components = LigatureAt ? T.U16(Set + *LigatureAt + 2) : std::nullopt;
      if (!Components) return std::nullopt;
      if (*Components != 2) {
        Starts.push_back((*Firsts)[I]);
        break;
      }
    }
  }
  return Starts;
}

TLayoutLookup ReadLookup(const TTableBytes& T, std::size_t At, bool Positioning) {
  const std::uint16_t Extension = Positioning ? 9 : 7;
  const auto Type = T.U16(At), Flags = T.U16(At + 2), Count = T.U16(At + 4);
  if (!Type || !Flags || !Count || *Count == 0) return {};
  TLayoutLookup Lookup;
  bool Local = true;
  for (std::size_t I = 0; I < *Count; ++I) {
    const auto Offset = T.U16(At + 6 + 2 * I);
    if (!Offset) return {};
    std::size_t Subtable = At + *Offset;
    std::uint16_t SubtableType = *Type;
    if (*Type == Extension) {
      const auto Format = T.U16(Subtable), Inner = T.U16(Subtable + 2);
      const auto InnerAt = T.U32(Subtable + 4);
      if (!Format || *Format != 1 || !Inner || !InnerAt || *Inner == Extension) return {};
      SubtableType = *Inner;
      Subtable += *InnerAt;
    }
    Local = Local && Positioning && IsLocalPositioning(T, SubtableType, *Flags, Subtable);
    const auto CoverageAt = StartCoverageAt(T, SubtableType, Positioning, Subtable);
    const bool Ligatures = !Positioning && SubtableType == LigatureSubstitution &&
                           T.U16(Subtable) == std::optional<std::uint16_t>(1);
    const auto Starts = Ligatures    ? ReadLigatureStarts(T, Subtable)
                        : CoverageAt ? ReadCoverage(T, *CoverageAt)
                                     : std::nullopt;
    if (!Starts) return {};
    Lookup.Starts.insert(Lookup.Starts.end(), Starts->begin(), Starts->end());
  }
  Lookup.Kind = Local ? TLayoutLookup::Local : TLayoutLookup::Contextual;
  if (Local) Lookup.Starts.clear();
  return Lookup;
}

std::vector<std::uint32_t> DefaultFeatures() {
  // What the shaper applies to a left-to-right horizontal text of a simple
  // script; fractions only around a fraction slash, which such texts lack.
  std::vector<std::uint32_t> Tags;
  for (const char* Tag : {"rvrn", "ltra", "ltrm", "rand", "abvm", "blwm", "ccmp", "locl", "mark",
                          "mkmk", "rlig", "calt", "clig", "curs", "dist", "kern", "liga", "rclt"})
    Tags.push_back(hb_tag_from_string(Tag, 4));
  return Tags;
}

} // namespace

std::vector<TLayoutLookup> ReadLayoutLookups(const std::uint8_t* Data, std::size_t Size,
                                             bool Positioning) {
  const TTableBytes T(Data, Size);
  const auto Major = T.U16(0), ListAt = T.U16(8);
  if (!Major || *Major != 1 || !ListAt) return {};
  const auto Count = T.U16(*ListAt);
  if (!Count) return {};
  std::vector<TLayoutLookup> Lookups;
  for (std::size_t I = 0; I < *Count; ++I) {
    const auto Offset = T.U16(*ListAt + 2 + 2 * I);
    if (!Offset) return {};
    Lookups.push_back(ReadLookup(T, std::size_t(*ListAt) + *Offset, Positioning));
  }
  return Lookups;
}

bool KerningTableIsPairwise(const std::uint8_t* Data, std::size_t Size) {
  // Only the common version: subtables of a version, a length and a coverage
  // whose high byte is the format.
  const TTableBytes T(Data, Size);
  const auto Version = T.U16(0), Count = T.U16(2);
  if (!Version || *Version != 0 || !Count) return false;
  std::size_t At = 4;
  for (std::size_t I = 0; I < *Count; ++I) {
    const auto Length = T.U16(At + 2), Coverage = T.U16(At + 4);
    if (!Length || !Coverage || *Length < 6) return false;
    const unsigned Format = *Coverage >> 8;
    if (Format != 0 && Format != 2) return false;
    At += *Length;
  }
  return true;
}

TPairwiseGlyphs::TPairwiseGlyphs(hb_face_t* Face, const std::vector<std::uint32_t>& ExtraFeatures)
    : FFace(hb_face_reference(Face)), FExcluded(hb_set_create()) {
  // Layouts of another kind (state machines) decide glyph by glyph.
  for (const char* Tag : {"morx", "mort", "kerx", "trak"}) {
    hb_blob_t* Blob = hb_face_reference_table(Face, hb_tag_from_string(Tag, 4));
    if (hb_blob_get_length(Blob) > 0) FUsable = false;
    hb_blob_destroy(Blob);
  }
  hb_blob_t* Kern = hb_face_reference_table(Face, HB_TAG('k', 'e', 'r', 'n'));
  unsigned KernSize = 0;
  const char* KernData = hb_blob_get_data(Kern, &KernSize);
  if (KernSize > 0 &&
      !KerningTableIsPairwise(reinterpret_cast<const std::uint8_t*>(KernData), KernSize))
    FUsable = false;
  hb_blob_destroy(Kern);
  if (!FUsable) return;
  FClassified = hb_ot_layout_has_glyph_classes(Face);
  std::vector<std::uint32_t> Features = DefaultFeatures();
  Features.insert(Features.end(), ExtraFeatures.begin(), ExtraFeatures.end());
  Features.push_back(HB_TAG_NONE);
  ExcludeStartsOf(HB_OT_TAG_GSUB, Features);
  ExcludeStartsOf(HB_OT_TAG_GPOS, Features);
}

TPairwiseGlyphs::~TPairwiseGlyphs() {
  hb_set_destroy(FExcluded);
  hb_face_destroy(FFace);
}

bool TPairwiseGlyphs::Has(std::uint32_t Glyph) const {
  if (!FUsable || hb_set_has(FExcluded, Glyph)) return false;
  if (!FClassified) return true;
  const hb_ot_layout_glyph_class_t Class = hb_ot_layout_get_glyph_class(FFace, Glyph);
  return Class == HB_OT_LAYOUT_GLYPH_CLASS_UNCLASSIFIED ||
         Class == HB_OT_LAYOUT_GLYPH_CLASS_BASE_GLYPH;
}

void TPairwiseGlyphs::CollectLookups(std::uint32_t Table,
                                     const std::vector<std::uint32_t>& Features,
                                     hb_set_t* Lookups) const {
  hb_ot_layout_collect_lookups(FFace, Table, nullptr, nullptr, Features.data(), Lookups);
  // A language's required feature applies whatever its tag.
  const unsigned Scripts = hb_ot_layout_table_get_script_tags(FFace, Table, 0, nullptr, nullptr);
  for (unsigned Script = 0; Script < Scripts; ++Script) {
    const unsigned Languages =
        hb_ot_layout_script_get_language_tags(FFace, Table, Script, 0, nullptr, nullptr);
    for (unsigned Language = 0; Language <= Languages; ++Language) {
      const unsigned Index = Language == Languages ? HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX : Language;
      unsigned Feature = 0;
      if (!hb_ot_layout_language_get_required_feature(FFace, Table, Script, Index, &Feature,
                                                      nullptr))
        continue;
      unsigned Ids[64];
      for (unsigned Start = 0;; Start += 64) {
        unsigned Count = 64;
        hb_ot_layout_feature_get_lookups(FFace, Table, Feature, Start, &Count, Ids);
        for (unsigned I = 0; I < Count; ++I)
          hb_set_add(Lookups, Ids[I]);
        if (Count < 64) break;
      }
    }
  }
}

void TPairwiseGlyphs::ExcludeGlyphsOf(std::uint32_t Table, unsigned Lookup) {
  hb_set_t* Sets[4] = {hb_set_create(), hb_set_create(), hb_set_create(), hb_set_create()};
  hb_ot_layout_lookup_collect_glyphs(FFace, Table, Lookup, Sets[0], Sets[1], Sets[2], Sets[3]);
  for (hb_set_t* Set : Sets) {
    hb_set_union(FExcluded, Set);
    hb_set_destroy(Set);
  }
}

void TPairwiseGlyphs::ExcludeStartsOf(std::uint32_t Table,
                                      const std::vector<std::uint32_t>& Features) {
  hb_set_t* Lookups = hb_set_create();
  CollectLookups(Table, Features, Lookups);
  if (!hb_set_is_empty(Lookups)) {
    hb_blob_t* Blob = hb_face_reference_table(FFace, Table);
    unsigned Size = 0;
    const char* Data = hb_blob_get_data(Blob, &Size);
    const std::vector<TLayoutLookup> Read = ReadLayoutLookups(
        reinterpret_cast<const std::uint8_t*>(Data), Size, Table == HB_OT_TAG_GPOS);
    hb_blob_destroy(Blob);
    for (hb_codepoint_t Lookup = HB_SET_VALUE_INVALID; hb_set_next(Lookups, &Lookup);) {
      const TLayoutLookup* Of = Lookup < Read.size() ? &Read[Lookup] : nullptr;
      if (!Of || Of->Kind == TLayoutLookup::Unknown)
        ExcludeGlyphsOf(Table, Lookup);
      else
        for (std::uint16_t Glyph : Of->Starts)
          hb_set_add(FExcluded, Glyph);
    }
  }
  hb_set_destroy(Lookups);
}
