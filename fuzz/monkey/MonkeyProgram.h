#pragma once
// One run of the random-input harness as bytes: the first picks the subject,
// the rest are steps of a fixed size (an operation byte and its arguments).
// A short last step reads zeros, so every byte string is a program, and a
// step dropped or changed leaves the others as they were.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::size_t MonkeyStepSize = 6;

struct TMonkeyStep {
  std::uint8_t Op = 0;
  std::uint8_t Args[MonkeyStepSize - 1] = {};
};

class TMonkeyProgram {
public:
  TMonkeyProgram(const std::uint8_t* Data, std::size_t Size) : FBytes(Data, Data + Size) {}
  explicit TMonkeyProgram(std::vector<std::uint8_t> Bytes) : FBytes(std::move(Bytes)) {}

  std::uint8_t SubjectByte() const { return FBytes.empty() ? 0 : FBytes[0]; }
  std::size_t StepCount() const;
  TMonkeyStep Step(std::size_t Index) const;
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  // The same program without the steps [First, First + Count).
  TMonkeyProgram Without(std::size_t First, std::size_t Count) const;

private:
  std::vector<std::uint8_t> FBytes;
};

// A program of Steps random steps for the Subject-th subject (named by its
// first byte), drawn from Seed.
TMonkeyProgram MonkeySeedProgram(std::size_t Subject, std::uint8_t SubjectByte, std::uint64_t Seed,
                                 std::size_t Steps);
