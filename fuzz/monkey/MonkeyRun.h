#pragma once
// One program from start to end: a fresh world, the subject its first byte
// names, its steps, then the form freed and the world torn down.

#include <cstddef>
#include <string>

class TMonkeyProgram;

// Where: the folder a failing program is written to ("" for none).
void MonkeyRun(const TMonkeyProgram& Program, const std::string& Where);
// The number of subjects and their names (each starts a world once).
std::size_t MonkeyCountSubjects();
std::string MonkeySubjectName(std::size_t Index);
