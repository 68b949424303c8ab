#include "fuzz/monkey/MonkeySeedFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyRun.h"

void MonkeyWriteProgram(const TMonkeyProgram& Program, const std::string& File) {
  std::ofstream Out(File, std::ios::binary);
  Out.write(reinterpret_cast<const char*>(Program.Bytes().data()),
            std::streamsize(Program.Bytes().size()));
}

std::size_t MonkeyWriteSeedFiles(const std::string& Folder, std::uint64_t Seed, std::size_t Steps) {
  std::filesystem::create_directories(Folder);
  const std::size_t Subjects = MonkeyCountSubjects();
  for (std::size_t Subject = 0; Subject < Subjects; ++Subject) {
    char Name[32];
    std::snprintf(Name, sizeof Name, "subject-%03zu", Subject);
    MonkeyWriteProgram(MonkeySeedProgram(Subject, MonkeyFirstByte(Subject), Seed, Steps),
                       (std::filesystem::path(Folder) / Name).string());
  }
  return Subjects;
}
