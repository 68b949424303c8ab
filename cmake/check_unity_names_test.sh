#!/usr/bin/env bash
# The unity-name check itself: a name that two sources (or a source and a
# header) of one test binary define at file scope is refused, naming the
# binary, the name and both files; the same names in different binaries,
# the same alias of the same type, a prototype beside its definition, member
# definitions, nested declarations and comments pass.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/tests/a" "$root/tests/b"
echo 'gw_tests(a_tests DEPS a)' >"$root/tests/a/CMakeLists.txt"
echo 'gw_tests(b_tests DEPS b)' >"$root/tests/b/CMakeLists.txt"

cat >"$root/tests/a/First.cpp" <<'CPP'
namespace {
using Ints = std::vector<int>;
class TProbe : public TComponent {
  struct TInner {};
  int Count = 0;
};
void Fill(TBitmap& B);
void TProbe::Reset() {}
// class TCommented {};
} // namespace
CPP
cat >"$root/tests/a/Second.cpp" <<'CPP'
namespace {
using Ints = std::vector<int>;
struct TInner {};
int Count(const TList& L) { return L.Count(); }
/* void Fill(TBitmap& B) {} */
} // namespace
void Fill(TBitmap& B) {}
CPP
cp "$root/tests/a/First.cpp" "$root/tests/b/First.cpp"
bash "$here/check_unity_names.sh" "$root"

refused=(
  'class TProbe {};'
  'struct TProbe : TComponent {'
  'enum class TProbe { One, Two };'
  'template <typename T> class TProbe {'
  'using Ints = std::vector<Integer>;'
  'COLORREF TProbe(TBitmap& Bitmap, Integer X, Integer Y) {'
  'template <class T> TgwLookAndFeelPainterClass TProbe() {'
  'constexpr char TProbe[] = "GW_CHILD";'
  'static const std::string* TProbe = nullptr;'
  'const char* const TProbe[] = {"AND", "OR"};'
  'constexpr TgwCheckBoxState U = cbsUnchecked, TProbe = cbsChecked;'
  '#define TProbe(X) X'
)
for line in "${refused[@]}"; do
  name=TProbe
  [[ $line == using* ]] && name=Ints
  printf 'namespace {\n%s\n}\n' "$line" >"$root/tests/a/Third.cpp"
  if out=$(bash "$here/check_unity_names.sh" "$root" 2>&1); then
    echo "passed: $line" >&2
    exit 1
  fi
  grep -q "^tests/a: $name is defined at file scope in more than one source: tests/a/.*Third.cpp" <<<"$out" ||
    { echo "unexpected report for: $line" >&2; echo "$out" >&2; exit 1; }
done
rm "$root/tests/a/Third.cpp"

# A header of the binary's folder counts: any unit may include it.
printf 'inline int Count = 1;\n' >"$root/tests/a/Shared.h"
if out=$(bash "$here/check_unity_names.sh" "$root" 2>&1); then
  echo "passed: a header's name again in a source" >&2
  exit 1
fi
grep -q "^tests/a: Count is defined at file scope in more than one source: tests/a/Second.cpp tests/a/Shared.h$" <<<"$out" ||
  { echo "unexpected report for the header:" >&2; echo "$out" >&2; exit 1; }
