#include "tests/support/rtl/SourceTree.h"

// Only this unit is given the root's absolute path: a definition that differs
// from clone to clone on a test source's command line kept that source out of
// the unity units and out of the compiler cache shared between clones.
std::string SourceTreePath(std::string_view Relative) {
  return std::string(GW_SOURCE_DIR "/") + std::string(Relative);
}
