#pragma once
// One program from start to end: a fresh world, the subject its first byte
// names, its steps, then the form freed and the world torn down.

#include <cstddef>
#include <cstdint>
#include <string>

class TMonkeyProgram;

// Where: the folder a failing program is written to ("" for none).
void MonkeyRun(const TMonkeyProgram& Program, const std::string& Where);
// The number of subjects, the first byte of a program for the Index-th
// and the name of the subject a first byte names (each starts a world once).
std::size_t MonkeyCountSubjects();
std::uint8_t MonkeyFirstByte(std::size_t Index);
std::string MonkeySubjectName(std::uint8_t Byte);
