// fuzz-deps: editors
// Stored check-state values: whatever decodes encodes back to a value that
// decodes to the same states, in each format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editors/gwCheckBox.h"

namespace {

class TFuzzItems : public IgwCheckItems {
public:
  std::vector<String> Captions;
  Integer CheckItemCount() const override { return Integer(Captions.size()); }
  String CheckItemCaption(Integer Index) const override { return Captions[Index]; }
};

} // namespace

// First byte: the format; then item captions separated by '\n' up to a NUL
// byte; the rest is the stored value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const auto Format = TgwCheckStatesValueFormat(Data[0] % 4);
  const String Rest(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const size_t End = Rest.find('\0');
  if (End == String::npos) return 0;
  TFuzzItems Items;
  String Captions = Rest.substr(0, End);
  for (size_t Start = 0;;) {
    const size_t Next = Captions.find('\n', Start);
    Items.Captions.push_back(Captions.substr(Start, Next - Start));
    if (Next == String::npos) break;
    Start = Next + 1;
  }
  const Variant Value = Rest.substr(End + 1);
  TgwCheckStates States;
  if (!gwDecodeCheckStates(Value, Items, Format, States)) {
    for (TgwCheckBoxState S : States)
      if (S != cbsUnchecked) std::abort();
    return 0;
  }
  Variant Again;
  gwEncodeCheckStates(States, Items, Format, Again);
  TgwCheckStates Back;
  if (!gwDecodeCheckStates(Again, Items, Format, Back) || Back != States) std::abort();
  return 0;
}
