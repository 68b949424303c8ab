// Comparison of variants, the record stream, LIKE matching, the storage
// cost of a record and the display texts of floats and dates. Outside the
// timed region each checks its results against plain C++ doing the same
// work, or the texts against the way they were written before.

#include <malloc.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/SmokeRun.h"
#include "data/gwDataStorage.h"
#include "data/gwLike.h"
#include "data/gwVariants.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Streams.h"
#include "tests/support/rtl/ReferenceTexts.h"

namespace {

const Integer PairCount = SmokeSized<Integer>(10'000'000, 10'000);
const Integer RecordCount = SmokeSized<Integer>(1'000'000, 2'000);
const Integer TextCount = SmokeSized<Integer>(1'000'000, 2'000);
const Integer DisplayTextCount = SmokeSized<Integer>(1'000'000, 2'000);

template <class T> Integer Sign(T Value) {
  return (Value > 0) - (Value < 0);
}

// A pool of distinct values, compared in a sliding pattern so that each of
// the ten million comparisons meets a different pair; afterwards each
// pair's order is checked against the values' own.
template <class Make> void ComparePairs(benchmark::State& State, Make MakeValue) {
  std::vector<Variant> Values;
  for (Integer I = 0; I < 4096; ++I)
    Values.push_back(Variant(MakeValue(I)));
  Integer Sum = 0;
  for (auto _ : State) {
    for (Integer I = 0; I < PairCount; ++I)
      Sum += gwCompareVariants(Values[size_t(I & 4095)], Values[size_t((I * 7 + 13) & 4095)]);
    benchmark::DoNotOptimize(Sum);
  }
  State.SetItemsProcessed(State.iterations() * PairCount);
  for (Integer I = 0; I < 4096; ++I) {
    const Integer J = (I * 7 + 13) & 4095;
    const auto A = MakeValue(I), B = MakeValue(J);
    if (Sign(gwCompareVariants(Values[size_t(I)], Values[size_t(J)])) != (A > B) - (A < B))
      return State.SkipWithError("a comparison differs from the values' own");
  }
}

Integer Scrambled(Integer I) {
  return Integer(I * 2654435761u % 100000u);
}

void BM_CompareIntegerVariants(benchmark::State& State) {
  ComparePairs(State, [](Integer I) { return Scrambled(I); });
}
BENCHMARK(BM_CompareIntegerVariants)->Unit(benchmark::kMillisecond);

void BM_CompareFloatVariants(benchmark::State& State) {
  ComparePairs(State, [](Integer I) { return Double(Scrambled(I)) / 7; });
}
BENCHMARK(BM_CompareFloatVariants)->Unit(benchmark::kMillisecond);

void BM_CompareStringVariants(benchmark::State& State) {
  ComparePairs(State, [](Integer I) { return String("customer-" + std::to_string(Scrambled(I))); });
}
BENCHMARK(BM_CompareStringVariants)->Unit(benchmark::kMillisecond);

// A storage of RecordCount records: Integer, String (with display text),
// Float, Boolean, DateTime.
struct TRecordSet {
  TgwDataStorage Storage;
  std::vector<TgwValueDef*> Defs;

  TRecordSet() {
    Defs.push_back(Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr));
    Defs.push_back(Storage.ValueDefs()->AddDef(TgwStringValueType::Class(), true, true, nullptr));
    Defs.push_back(Storage.ValueDefs()->AddDef(TgwFloatValueType::Class(), true, false, nullptr));
    Defs.push_back(Storage.ValueDefs()->AddDef(TgwBooleanValueType::Class(), true, false, nullptr));
    Defs.push_back(
        Storage.ValueDefs()->AddDef(TgwDateTimeValueType::Class(), true, false, nullptr));
    Storage.ResizeRecords(RecordCount);
  }

  void Fill() {
    for (Integer R = 0; R < RecordCount; ++R) {
      Storage.WriteValue(R, Defs[0], R);
      Storage.WriteValue(R, Defs[1], "name " + std::to_string(R));
      Storage.WriteText(R, Defs[1], "text");
      Storage.WriteValue(R, Defs[2], R * 0.5);
      Storage.WriteValue(R, Defs[3], (R & 1) != 0);
      Storage.WriteValue(R, Defs[4], Variant::FromDate(45000 + R % 365));
    }
  }

  // Whether every value and text equals the other set's.
  bool SameAs(const TRecordSet& Other) const {
    for (Integer R = 0; R < RecordCount; ++R) {
      for (size_t D = 0; D < Defs.size(); ++D)
        if (gwCompareVariants(Storage.ReadValue(R, Defs[D]),
                              Other.Storage.ReadValue(R, Other.Defs[D])) != 0)
          return false;
      if (Storage.ReadText(R, Defs[1]) != Other.Storage.ReadText(R, Other.Defs[1])) return false;
    }
    return true;
  }
};

void BM_RecordStreamWrite(benchmark::State& State) {
  TRecordSet Source;
  Source.Fill();
  TMemoryStream Stream;
  for (auto _ : State) {
    Stream.SetPosition(0);
    for (Integer R = 0; R < RecordCount; ++R)
      Source.Storage.SaveToStream(R, &Stream);
  }
  State.SetItemsProcessed(State.iterations() * RecordCount);
  State.counters["bytes"] = double(Stream.Size());
  TRecordSet Target;
  Stream.SetPosition(0);
  for (Integer R = 0; R < RecordCount; ++R)
    Target.Storage.LoadFromStream(R, &Stream);
  if (!Target.SameAs(Source)) State.SkipWithError("the records read back differ");
}
BENCHMARK(BM_RecordStreamWrite)->Unit(benchmark::kMillisecond);

void BM_RecordStreamRead(benchmark::State& State) {
  TRecordSet Source;
  Source.Fill();
  TMemoryStream Stream;
  for (Integer R = 0; R < RecordCount; ++R)
    Source.Storage.SaveToStream(R, &Stream);
  TRecordSet Target;
  for (auto _ : State) {
    Stream.SetPosition(0);
    for (Integer R = 0; R < RecordCount; ++R)
      Target.Storage.LoadFromStream(R, &Stream);
  }
  State.SetItemsProcessed(State.iterations() * RecordCount);
  if (!Target.SameAs(Source)) State.SkipWithError("the records read differ from those written");
}
BENCHMARK(BM_RecordStreamRead)->Unit(benchmark::kMillisecond);

// "%ab%c_d%Я_x" spelled out for these texts: 24 Latin letters, some with
// "Яжx" after them.
bool MatchesByHand(const String& Text) {
  if (Text.size() != 24 + String("Яжx").size()) return false;
  for (size_t A = Text.find("ab"); A != String::npos && A < 24; A = Text.find("ab", A + 1))
    for (size_t C = A + 2; C + 2 < 24; ++C)
      if (Text[C] == 'c' && Text[C + 2] == 'd') return true;
  return false;
}

void BM_MatchLike(benchmark::State& State) {
  std::mt19937 Random(12);
  const char Alphabet[] = "abcdeЯж";
  std::vector<String> Texts;
  for (Integer I = 0; I < TextCount; ++I) {
    String Text;
    for (Integer J = 0; J < 24; ++J)
      Text += Alphabet[Random() % 5];
    if (I % 3 == 0) Text += "Яжx";
    Texts.push_back(std::move(Text));
  }
  Integer Matches = 0;
  for (auto _ : State) {
    Matches = 0;
    for (const String& Text : Texts)
      Matches += gwMatchLike(Text, "%ab%c_d%Я_x") ? 1 : 0;
    benchmark::DoNotOptimize(Matches);
  }
  State.SetItemsProcessed(State.iterations() * TextCount);
  State.counters["matches"] = Matches;
  Integer Expected = 0;
  for (const String& Text : Texts)
    Expected += MatchesByHand(Text) ? 1 : 0;
  if (Matches != Expected || Expected == 0) State.SkipWithError("matches differ from the hand's");
}
BENCHMARK(BM_MatchLike)->Unit(benchmark::kMillisecond);

// The heap taken by a record of five integer values, beyond the 20 bytes of
// the values themselves.
void BM_StorageCostOfFiveIntegers(benchmark::State& State) {
  double Overhead = 0;
  for (auto _ : State) {
    const size_t Before = mallinfo2().uordblks;
    {
      TgwDataStorage Storage;
      TgwValueDef* Defs[5];
      for (auto& Def : Defs)
        Def = Storage.ValueDefs()->AddDef(TgwIntegerValueType::Class(), true, false, nullptr);
      Storage.ResizeRecords(RecordCount);
      for (Integer R = 0; R < RecordCount; ++R)
        for (Integer F = 0; F < 5; ++F)
          Storage.WriteValue(R, Defs[F], R + F);
      const size_t After = mallinfo2().uordblks;
      Overhead = double(After - Before) / RecordCount - 5 * 4;
      State.PauseTiming();
      for (Integer R = 0; R < RecordCount; R += 997)
        if (Storage.ReadValue(R, Defs[4]).AsInteger() != R + 4)
          State.SkipWithError("a value written is not read back");
      State.ResumeTiming();
    }
  }
  State.counters["bytes_beyond_values"] = Overhead;
}
BENCHMARK(BM_StorageCostOfFiveIntegers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Float display texts as a grid's cells show them. Short: quarters, cents
// and tenths at several scales, values of at most 15 digits (most cells).
// Long: thirds and scattered magnitudes of 16-17 digits.
std::vector<Double> FloatCellValues(bool Long) {
  std::vector<Double> Values;
  std::mt19937_64 Random(69);
  for (Integer I = 0; I < 4096; ++I) {
    const auto Whole = Double(Integer(Random() % 2000000) - 1000000);
    if (Long)
      Values.push_back(I % 2 ? Whole / 3 : Whole * std::pow(10.0, Integer(Random() % 40) - 20) / 7);
    else
      Values.push_back(Whole / std::array{4.0, 100.0, 10.0, 1.0, 10000.0}[size_t(I % 5)]);
  }
  return Values;
}

template <class Text> void FormatFloatCells(benchmark::State& State, Text FloatText) {
  const auto Values = FloatCellValues(State.range(0) != 0);
  const TFormatSettings Settings = DefaultFormatSettings();
  std::size_t Length = 0;
  for (auto _ : State) {
    for (Integer I = 0; I < DisplayTextCount; ++I)
      Length += FloatText(Values[size_t(I & 4095)], Settings).size();
    benchmark::DoNotOptimize(Length);
  }
  State.SetItemsProcessed(State.iterations() * DisplayTextCount);
  for (const Double V : Values)
    if (FloatText(V, Settings) != ReferenceGeneralFloatText(V, 15, 0, Settings))
      return State.SkipWithError("a float text differs from the one written before");
}

// Argument 0: short values; 1: long ones.
void BM_FloatDisplayTexts(benchmark::State& State) {
  FormatFloatCells(State, [](Double V, const TFormatSettings& S) { return FloatToStr(V, S); });
}
BENCHMARK(BM_FloatDisplayTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: the texts as written before the shortcut.
void BM_FloatDisplayTextsAsBefore(benchmark::State& State) {
  FormatFloatCells(State, [](Double V, const TFormatSettings& S) {
    return ReferenceGeneralFloatText(V, 15, 0, S);
  });
}
BENCHMARK(BM_FloatDisplayTextsAsBefore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Date display texts ("c", as a grid's date cells show them). Argument 0:
// whole days (dates alone); 1: moments of a day (date and time).
template <class Text> void FormatDateCells(benchmark::State& State, Text DateText) {
  std::vector<TDateTime> Values;
  std::mt19937_64 Random(71);
  for (Integer I = 0; I < 4096; ++I)
    Values.push_back(45000.0 + Double(Random() % 20000) - 10000 +
                     (State.range(0) != 0 ? Double(Random() % 86400) / 86400 : 0.0));
  const TFormatSettings Settings = DefaultFormatSettings();
  std::size_t Length = 0;
  for (auto _ : State) {
    for (Integer I = 0; I < DisplayTextCount; ++I)
      Length += DateText(Values[size_t(I & 4095)], Settings).size();
    benchmark::DoNotOptimize(Length);
  }
  State.SetItemsProcessed(State.iterations() * DisplayTextCount);
  for (const TDateTime V : Values)
    if (DateText(V, Settings) != ReferenceDateTimeText("c", V, Settings))
      return State.SkipWithError("a date text differs from the one written before");
}

void BM_DateDisplayTexts(benchmark::State& State) {
  FormatDateCells(State, [](TDateTime V, const TFormatSettings& S) { return DateTimeToStr(V, S); });
}
BENCHMARK(BM_DateDisplayTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The peer: the format read again for every value, as before.
void BM_DateDisplayTextsAsBefore(benchmark::State& State) {
  FormatDateCells(State, [](TDateTime V, const TFormatSettings& S) {
    return ReferenceDateTimeText("c", V, S);
  });
}
BENCHMARK(BM_DateDisplayTextsAsBefore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
