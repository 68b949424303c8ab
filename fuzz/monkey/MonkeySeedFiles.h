#pragma once
// Programs as files: a failing program cut down for the corpus, and a
// starting corpus of one random program per subject for a long run, so that
// the fuzzer meets every subject from its first minute.

#include <cstddef>
#include <cstdint>
#include <string>

class TMonkeyProgram;

void MonkeyWriteProgram(const TMonkeyProgram& Program, const std::string& File);
// Writes <Folder>/subject-NNN (NNN the subject's index), a program of Steps steps drawn from Seed,
// for every subject; returns how many were written.
std::size_t MonkeyWriteSeedFiles(const std::string& Folder, std::uint64_t Seed, std::size_t Steps);
