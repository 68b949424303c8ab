#pragma once
// The controls the harness drives: every editor kind of the editors'
// registry, stand-alone and in place in a host that edits cells as a grid
// does; the tab control and the page control; the filter control and both
// filter dialogs; the lookup combo box and the lookup grid over a memory
// table; the vertical grid; a grid showing a grouped table view of unbound
// rows; the application's main form. The subjects are counted and made
// inside a world (the registry is filled by its units).

#include <cstddef>
#include <memory>

class TMonkeySubject;

std::size_t MonkeySubjectCount();
// Index is taken modulo the count.
std::unique_ptr<TMonkeySubject> MonkeyMakeSubject(std::size_t Index);
