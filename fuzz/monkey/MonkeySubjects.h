#pragma once
// The controls the harness drives: every editor kind of the editors'
// registry, stand-alone and in place in a host that edits cells as a grid
// does; the tab control and the page control; the filter control and both
// filter dialogs; the lookup combo box and the lookup grid over a memory
// table; the vertical grid; a grid showing a grouped table view of unbound
// rows; the application's main form. The subjects are counted and made
// inside a world (the registry is filled by its units).

#include <cstddef>
#include <cstdint>
#include <memory>

class TMonkeySubject;

std::size_t MonkeySubjectCount();
// The first byte of a program for the Index-th subject: the controls that
// joined later count down from 255, so that a new editor kind moves none of
// them and a committed program keeps its subject.
std::uint8_t MonkeySubjectByte(std::size_t Index);
// The subject a program's first byte names; the bytes below the later
// controls' wrap round the others.
std::unique_ptr<TMonkeySubject> MonkeyMakeSubject(std::uint8_t Byte);
