#include "fuzz/monkey/MonkeyProgram.h"

#include <algorithm>

std::size_t TMonkeyProgram::StepCount() const {
  if (FBytes.size() <= 1) return 0;
  return (FBytes.size() - 1 + MonkeyStepSize - 1) / MonkeyStepSize;
}

TMonkeyStep TMonkeyProgram::Step(std::size_t Index) const {
  TMonkeyStep Step;
  const std::size_t First = 1 + Index * MonkeyStepSize;
  auto Byte = [&](std::size_t I) -> std::uint8_t {
    return First + I < FBytes.size() ? FBytes[First + I] : 0;
  };
  Step.Op = Byte(0);
  for (std::size_t I = 1; I < MonkeyStepSize; ++I)
    Step.Args[I - 1] = Byte(I);
  return Step;
}

TMonkeyProgram TMonkeyProgram::Without(std::size_t First, std::size_t Count) const {
  std::vector<std::uint8_t> Bytes(FBytes.begin(),
                                  FBytes.begin() + std::min<std::size_t>(1, FBytes.size()));
  for (std::size_t I = 0; I < StepCount(); ++I) {
    if (I >= First && I < First + Count) continue;
    const std::size_t Begin = 1 + I * MonkeyStepSize;
    const std::size_t End = std::min(Begin + MonkeyStepSize, FBytes.size());
    Bytes.insert(Bytes.end(), FBytes.begin() + Begin, FBytes.begin() + End);
  }
  return TMonkeyProgram(std::move(Bytes));
}

namespace {

// splitmix64: a seed's bytes are the same on every machine.
std::uint64_t NextRandom(std::uint64_t& State) {
  std::uint64_t Z = (State += 0x9E3779B97F4A7C15ull);
  Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
  Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
  return Z ^ (Z >> 31);
}

} // namespace

TMonkeyProgram MonkeySeedProgram(std::size_t Subject, std::uint8_t SubjectByte, std::uint64_t Seed,
                                 std::size_t Steps) {
  std::uint64_t State = Seed * 0x100000001B3ull + Subject;
  std::vector<std::uint8_t> Bytes{SubjectByte};
  while (Bytes.size() < 1 + Steps * MonkeyStepSize)
    Bytes.push_back(static_cast<std::uint8_t>(NextRandom(State) >> 24));
  return TMonkeyProgram(std::move(Bytes));
}
