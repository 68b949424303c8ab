#include "platform/graphics/FontLayoutTables.h"

#include <glib.h>
#include <hb-ot.h>

#include <algorithm>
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
// the format.
std::optional<std::size_t> StartCoverageAt(const TTableBytes& T, std::size_t At) {
  const auto Offset = T.U16(At + 2);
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

// Whether every one of the Count glyphs listed at At may stand in a text
// shaped pairwise.
std::optional<bool> AllMayBePlain(const TTableBytes& T, std::size_t At, std::size_t Count,
                                  const TPlainGlyphTest& Plain) {
  bool All = true;
  for (std::size_t I = 0; I < Count; ++I) {
    const auto Glyph = T.U16(At + 2 * I);
    if (!Glyph) return std::nullopt;
    All = All && (!Plain || Plain(*Glyph));
  }
  return All;
}

// The first glyphs of a ligature substitution's ligatures of other than two
// glyphs (a ligature of two forms when its pair is shaped, and shows there)
// that may form in a text shaped pairwise.
std::optional<std::vector<std::uint16_t>> ReadLigatureStarts(const TTableBytes& T, std::size_t At,
                                                             const TPlainGlyphTest& Plain) {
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
      if (!LigatureAt) return std::nullopt;
      const std::size_t Ligature = Set + *LigatureAt;
      const auto Components = T.U16(Ligature + 2);
      if (!Components) return std::nullopt;
      if (*Components == 2) continue;
      const auto Forms = *Components < 2 ? std::optional(true)
                                         : AllMayBePlain(T, Ligature + 4, *Components - 1u, Plain);
      if (!Forms) return std::nullopt;
      if (*Forms) {
        Starts.push_back((*Firsts)[I]);
        break;
      }
    }
  }
  return Starts;
}

constexpr std::uint16_t SingleLookup = 1; // a single substitution or adjustment
// Sets of glyphs larger than this count as holding a plain glyph unread.
constexpr std::size_t MostGlyphsLookedAt = 1024;

// The class a class definition gives a glyph (0 when it lists none), found
// as the shaper finds it; nothing when it cannot be read.
std::optional<std::uint16_t> ClassOf(const TTableBytes& T, std::size_t At, std::uint16_t Glyph) {
  const auto Format = T.U16(At);
  if (Format == std::optional<std::uint16_t>(1)) {
    const auto First = T.U16(At + 2), Count = T.U16(At + 4);
    if (!First || !Count) return std::nullopt;
    if (Glyph < *First || Glyph - *First >= *Count) return 0;
    return T.U16(At + 6 + 2 * std::size_t(Glyph - *First));
  }
  if (Format != std::optional<std::uint16_t>(2)) return std::nullopt;
  const auto Count = T.U16(At + 2);
  if (!Count) return std::nullopt;
  std::size_t Low = 0, High = *Count;
  while (Low < High) {
    const std::size_t Middle = (Low + High) / 2, Range = At + 4 + 6 * Middle;
    const auto First = T.U16(Range), Last = T.U16(Range + 2);
    if (!First || !Last) return std::nullopt;
    if (Glyph < *First)
      High = Middle;
    else if (Glyph > *Last)
      Low = Middle + 1;
    else
      return T.U16(Range + 4);
  }
  return 0;
}

// A contextual subtable's rules, as far as pairwise texts care: a rule counts
// against the glyphs it starts at unless a glyph it needs can be no plain
// glyph (it never matches such a text), or it reaches two glyphs at most,
// does not skip base glyphs and only replaces or moves single glyphs (then
// it shows when the pair is shaped alone).
class TContextRules {
public:
  TContextRules(const TTableBytes& T, const TPlainGlyphTest& Plain,
                const std::vector<std::optional<std::uint16_t>>& Types, std::uint16_t Flags)
      : FT(T), FPlain(Plain), FTypes(Types), FFlags(Flags) {}

  // The glyphs the subtable at At starts a counting rule at; nothing when
  // it cannot be read.
  std::optional<std::vector<std::uint16_t>> Starts(bool Chained, std::size_t At) const {
    const auto Format = FT.U16(At);
    if (!Format) return std::nullopt;
    if (*Format == 1 || *Format == 2) return StartsOfRuleSets(Chained, *Format == 2, At);
    if (*Format == 3) return StartsOfCoverages(Chained, At);
    return std::nullopt;
  }

private:
  // How a rule gives its glyphs: each a glyph, or a class of one of the
  // backtrack, input and lookahead class definitions (all one unchained).
  struct TGlyphsBy {
    bool Classes = false;
    std::size_t ClassDefs[3] = {};
  };

  const TTableBytes& FT;
  const TPlainGlyphTest& FPlain;
  const std::vector<std::optional<std::uint16_t>>& FTypes;
  std::uint16_t FFlags;

  bool IsPlain(std::uint16_t Glyph) const { return !FPlain || FPlain(Glyph); }

  std::optional<bool> CoverageHoldsPlain(std::size_t At) const {
    const auto Glyphs = ReadCoverage(FT, At);
    if (!Glyphs) return std::nullopt;
    if (!FPlain || Glyphs->size() > MostGlyphsLookedAt) return true;
    return std::any_of(Glyphs->begin(), Glyphs->end(), FPlain);
  }

  std::optional<bool> ClassHoldsPlain(std::size_t ClassDef, std::uint16_t Class) const {
    // Class 0 is every glyph the definition does not list.
    if (!FPlain || Class == 0) return true;
    const auto Format = FT.U16(ClassDef);
    std::size_t LookedAt = 0;
    const auto Holds = [&](std::uint32_t First, std::uint32_t Last) {
      for (std::uint32_t Glyph = First; Glyph <= Last; ++Glyph)
        if (++LookedAt > MostGlyphsLookedAt || FPlain(std::uint16_t(Glyph))) return true;
      return false;
    };
    if (Format == std::optional<std::uint16_t>(1)) {
      const auto First = FT.U16(ClassDef + 2), Count = FT.U16(ClassDef + 4);
      if (!First || !Count) return std::nullopt;
      for (std::size_t I = 0; I < *Count; ++I) {
        const auto Value = FT.U16(ClassDef + 6 + 2 * I);
        if (!Value) return std::nullopt;
        if (*Value == Class && Holds(*First + I, *First + I)) return true;
      }
      return false;
    }
    if (Format != std::optional<std::uint16_t>(2)) return std::nullopt;
    const auto Count = FT.U16(ClassDef + 2);
    if (!Count) return std::nullopt;
    for (std::size_t I = 0; I < *Count; ++I) {
      const std::size_t Range = ClassDef + 4 + 6 * I;
      const auto First = FT.U16(Range), Last = FT.U16(Range + 2), Value = FT.U16(Range + 4);
      if (!First || !Last || !Value) return std::nullopt;
      if (*Value == Class && *First <= *Last && Holds(*First, *Last)) return true;
    }
    return false;
  }

  // Whether the Count glyphs given at At (Part: 0 backtrack, 1 input, 2
  // lookahead) may all be plain.
  std::optional<bool> AllMayBePlain(const TGlyphsBy& By, int Part, std::size_t At,
                                    std::size_t Count) const {
    bool All = true;
    for (std::size_t I = 0; I < Count; ++I) {
      const auto Value = FT.U16(At + 2 * I);
      if (!Value) return std::nullopt;
      const auto Holds = By.Classes ? ClassHoldsPlain(By.ClassDefs[Part], *Value) : IsPlain(*Value);
      if (!Holds) return std::nullopt;
      All = All && *Holds;
    }
    return All;
  }

  // Whether the Count lookup records at At only replace or move single
  // glyphs.
  std::optional<bool> OnlySingleLookups(std::size_t At, std::size_t Count) const {
    for (std::size_t I = 0; I < Count; ++I) {
      const auto Lookup = FT.U16(At + 4 * I + 2);
      if (!Lookup) return std::nullopt;
      if (*Lookup >= FTypes.size() || FTypes[*Lookup] != std::optional(SingleLookup)) return false;
    }
    return true;
  }

  std::optional<bool> Counts(bool AllPlain, std::size_t Reach, std::optional<bool> Single) const {
    if (!Single) return std::nullopt;
    if (!AllPlain) return false;
    return !(Reach <= 2 && !(FFlags & IgnoreBaseGlyphs) && *Single);
  }

  std::optional<bool> RuleCounts(bool Chained, const TGlyphsBy& By, std::size_t At) const {
    std::size_t Reach = 0;
    bool AllPlain = true;
    const auto Add = [&](int Part, std::size_t Glyphs, std::size_t Listed) {
      const auto Plain = AllMayBePlain(By, Part, At, Listed);
      if (!Plain) return false;
      AllPlain = AllPlain && *Plain;
      Reach += Glyphs;
      At += 2 * Listed;
      return true;
    };
    if (!Chained) {
      const auto Glyphs = FT.U16(At), Records = FT.U16(At + 2);
      if (!Glyphs || !Records || *Glyphs == 0) return std::nullopt;
      At += 4;
      if (!Add(1, *Glyphs, *Glyphs - 1u)) return std::nullopt;
      return Counts(AllPlain, Reach, OnlySingleLookups(At, *Records));
    }
    for (int Part = 0; Part < 3; ++Part) {
      const auto Glyphs = FT.U16(At);
      if (!Glyphs || (Part == 1 && *Glyphs == 0)) return std::nullopt;
      At += 2;
      if (!Add(Part, *Glyphs, Part == 1 ? *Glyphs - 1u : *Glyphs)) return std::nullopt;
    }
    const auto Records = FT.U16(At);
    if (!Records) return std::nullopt;
    return Counts(AllPlain, Reach, OnlySingleLookups(At + 2, *Records));
  }

  // Whether any rule of the subtable's set Set counts (SetsAt: the sets'
  // count); a set that is not there has none.
  std::optional<bool> SetCounts(bool Chained, const TGlyphsBy& By, std::size_t Subtable,
                                std::size_t SetsAt, std::size_t Set) const {
    const auto Sets = FT.U16(SetsAt);
    if (!Sets) return std::nullopt;
    if (Set >= *Sets) return false;
    const auto Offset = FT.U16(SetsAt + 2 + 2 * Set);
    if (!Offset) return std::nullopt;
    if (*Offset == 0) return false;
    const std::size_t SetAt = Subtable + *Offset;
    const auto Rules = FT.U16(SetAt);
    if (!Rules) return std::nullopt;
    for (std::size_t I = 0; I < *Rules; ++I) {
      const auto RuleAt = FT.U16(SetAt + 2 + 2 * I);
      if (!RuleAt) return std::nullopt;
      const auto Counting = RuleCounts(Chained, By, SetAt + *RuleAt);
      if (!Counting || *Counting) return Counting;
    }
    return false;
  }

  std::optional<std::vector<std::uint16_t>> StartsOfRuleSets(bool Chained, bool ByClass,
                                                             std::size_t At) const {
    const auto CoverageAt = FT.U16(At + 2);
    if (!CoverageAt) return std::nullopt;
    const auto Covered = ReadCoverage(FT, At + *CoverageAt);
    if (!Covered) return std::nullopt;
    TGlyphsBy By;
    By.Classes = ByClass;
    const std::size_t Definitions = ByClass ? (Chained ? 3 : 1) : 0;
    for (std::size_t I = 0; I < Definitions; ++I) {
      const auto Offset = FT.U16(At + 4 + 2 * I);
      if (!Offset) return std::nullopt;
      By.ClassDefs[I] = At + *Offset;
    }
    if (ByClass && !Chained) By.ClassDefs[1] = By.ClassDefs[0];
    // The rule sets' count and offsets follow the class definitions.
    const std::size_t SetsAt = At + 4 + 2 * Definitions;
    std::vector<std::uint16_t> Starts;
    for (std::size_t I = 0; I < Covered->size(); ++I) {
      const std::uint16_t Glyph = (*Covered)[I];
      std::size_t Set = I;
      if (ByClass) {
        const auto Class = ClassOf(FT, By.ClassDefs[1], Glyph);
        if (!Class) return std::nullopt;
        Set = *Class;
      }
      const auto Counting = SetCounts(Chained, By, At, SetsAt, Set);
      if (!Counting) return std::nullopt;
      if (*Counting) Starts.push_back(Glyph);
    }
    return Starts;
  }

  std::optional<std::vector<std::uint16_t>> StartsOfCoverages(bool Chained, std::size_t At) const {
    // Each glyph of the rule is a coverage, the input's first the starts.
    std::size_t Reach = 0, FirstInput = 0;
    bool AllPlain = true;
    std::size_t Next = At + 2;
    const int Parts = Chained ? 3 : 1;
    std::optional<std::uint16_t> Records;
    if (!Chained) Records = FT.U16(At + 4);
    for (int Part = 0; Part < Parts; ++Part) {
      const auto Glyphs = FT.U16(Next);
      if (!Glyphs) return std::nullopt;
      const std::size_t List = Next + (Chained ? 2 : 4);
      const bool Input = !Chained || Part == 1;
      if (Input && *Glyphs == 0) return std::nullopt;
      for (std::size_t I = 0; I < *Glyphs; ++I) {
        const auto Offset = FT.U16(List + 2 * I);
        if (!Offset) return std::nullopt;
        if (Input && I == 0) {
          FirstInput = At + *Offset;
          continue;
        }
        const auto Holds = CoverageHoldsPlain(At + *Offset);
        if (!Holds) return std::nullopt;
        AllPlain = AllPlain && *Holds;
      }
      Reach += *Glyphs;
      Next = List + 2 * std::size_t(*Glyphs);
    }
    if (Chained) {
      Records = FT.U16(Next);
      Next += 2;
    }
    if (!Records) return std::nullopt;
    const auto Counting = Counts(AllPlain, Reach, OnlySingleLookups(Next, *Records));
    if (!Counting) return std::nullopt;
    if (!*Counting) return std::vector<std::uint16_t>{};
    return ReadCoverage(FT, FirstInput);
  }
};

// A lookup's type, an extension's read through (all its subtables one
// type); nothing when unreadable.
std::optional<std::uint16_t> LookupType(const TTableBytes& T, std::size_t At, bool Positioning) {
  const std::uint16_t Extension = Positioning ? 9 : 7;
  const auto Type = T.U16(At), Count = T.U16(At + 4);
  if (Type != std::optional(Extension)) return Type;
  if (!Count || *Count == 0) return std::nullopt;
  std::optional<std::uint16_t> Inner;
  for (std::size_t I = 0; I < *Count; ++I) {
    const auto Offset = T.U16(At + 6 + 2 * I);
    const auto Of = Offset ? T.U16(At + *Offset + 2) : std::nullopt;
    if (!Of || (Inner && *Inner != *Of)) return std::nullopt;
    Inner = Of;
  }
  return Inner;
}

TLayoutLookup ReadLookup(const TTableBytes& T, std::size_t At, bool Positioning,
                         const TPlainGlyphTest& Plain,
                         const std::vector<std::optional<std::uint16_t>>& Types) {
  const std::uint16_t Extension = Positioning ? 9 : 7;
  const std::uint16_t Context = Positioning ? 7 : 5;
  const auto Type = T.U16(At), Flags = T.U16(At + 2), Count = T.U16(At + 4);
  if (!Type || !Flags || !Count || *Count == 0) return {};
  const TContextRules Rules(T, Plain, Types, *Flags);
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
    const bool Ligatures = !Positioning && SubtableType == LigatureSubstitution &&
                           T.U16(Subtable) == std::optional<std::uint16_t>(1);
    const bool Contextual = SubtableType == Context || SubtableType == Context + 1;
    std::optional<std::vector<std::uint16_t>> Starts;
    if (Ligatures)
      Starts = ReadLigatureStarts(T, Subtable, Plain);
    else if (Contextual)
      Starts = Rules.Starts(SubtableType == Context + 1, Subtable);
    else if (const auto CoverageAt = StartCoverageAt(T, Subtable))
      Starts = ReadCoverage(T, *CoverageAt);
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
                                             bool Positioning, const TPlainGlyphTest& Plain) {
  const TTableBytes T(Data, Size);
  const auto Major = T.U16(0), ListAt = T.U16(8);
  if (!Major || *Major != 1 || !ListAt) return {};
  const auto Count = T.U16(*ListAt);
  if (!Count) return {};
  // Rules name the lookups they apply by index: every type first.
  std::vector<std::size_t> Offsets;
  std::vector<std::optional<std::uint16_t>> Types;
  for (std::size_t I = 0; I < *Count; ++I) {
    const auto Offset = T.U16(*ListAt + 2 + 2 * I);
    if (!Offset) return {};
    Offsets.push_back(std::size_t(*ListAt) + *Offset);
    Types.push_back(LookupType(T, Offsets.back(), Positioning));
  }
  std::vector<TLayoutLookup> Lookups;
  for (const std::size_t At : Offsets)
    Lookups.push_back(ReadLookup(T, At, Positioning, Plain, Types));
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
  hb_set_destroy(FCharacterGlyphs);
  hb_set_destroy(FExcluded);
  hb_face_destroy(FFace);
}

bool TPairwiseGlyphs::Has(std::uint32_t Glyph) const {
  return FUsable && !hb_set_has(FExcluded, Glyph) && IsPlain(Glyph);
}

hb_set_t* TPairwiseGlyphs::CharacterGlyphs() {
  if (FCharacterGlyphs) return FCharacterGlyphs;
  // A text put together pairwise holds each character's own glyph, and no
  // marks (some fonts class a mark's glyph as a base).
  FCharacterGlyphs = hb_set_create();
  hb_set_t* Characters = hb_set_create();
  hb_face_collect_unicodes(FFace, Characters);
  hb_font_t* Font = hb_font_create(FFace);
  for (hb_codepoint_t Char = HB_SET_VALUE_INVALID; hb_set_next(Characters, &Char);) {
    hb_codepoint_t Glyph = 0;
    if (!g_unichar_ismark(Char) && hb_font_get_nominal_glyph(Font, Char, &Glyph))
      hb_set_add(FCharacterGlyphs, Glyph);
  }
  hb_font_destroy(Font);
  hb_set_destroy(Characters);
  return FCharacterGlyphs;
}

bool TPairwiseGlyphs::IsPlain(std::uint32_t Glyph) const {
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
    const TPlainGlyphTest Plain = [this](std::uint16_t Glyph) {
      return hb_set_has(CharacterGlyphs(), Glyph) && IsPlain(Glyph);
    };
    const std::vector<TLayoutLookup> Read = ReadLayoutLookups(
        reinterpret_cast<const std::uint8_t*>(Data), Size, Table == HB_OT_TAG_GPOS, Plain);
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
