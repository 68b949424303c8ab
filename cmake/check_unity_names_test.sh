#!/usr/bin/env bash
# The unity-name check itself: a name that two sources (or a source and a
# header) of one test binary define at file scope is refused, naming the
# binary, the name and both files; the same names in different binaries,
# the same alias of the same type, a prototype beside its definition, member
# definitions, nested declarations and comments pass. In a library, only a
# source's own names count.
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
  '[[noreturn]] void TProbe(const TResStringRec& Message) {'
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
rm "$root/tests/a/Shared.h"

# A library's sources: only their own names count (anonymous namespaces,
# statics, macros); public overloads and the library's headers pass.
mkdir -p "$root/lib"
echo 'gw_library(lib DEPS rtl)' >"$root/lib/CMakeLists.txt"
printf 'void Shared(int Value);\nint Clamp(int Value);\n' >"$root/lib/Lib.h"
cat >"$root/lib/One.cpp" <<'CPP'
namespace {
int Clamp(int Value) { return Value; }
} // namespace
void Shared(int Value) {}
namespace gw {
int Scale(int Value) { return Value; }
} // namespace gw
CPP
printf 'void Shared(float Value) {}\nint Scale(int Value) { return Value; }\n' >"$root/lib/Two.cpp"
bash "$here/check_unity_names.sh" "$root"
refused=(
  'namespace {\nfloat Clamp(float Value) { return Value; }\n} // namespace'
  'namespace {\nnamespace gw {\n} // namespace gw\nfloat Clamp(float Value) { return Value; }\n} // namespace'
  'static float Clamp(float Value) { return Value; }'
  '#define Clamp(X) X'
)
for lines in "${refused[@]}"; do
  printf "$lines\n" >"$root/lib/Three.cpp"
  if out=$(bash "$here/check_unity_names.sh" "$root" 2>&1); then
    echo "passed in a library: $lines" >&2
    exit 1
  fi
  grep -q "^lib: Clamp is defined at file scope in more than one source: lib/One.cpp lib/Three.cpp$" <<<"$out" ||
    { echo "unexpected report for: $lines" >&2; echo "$out" >&2; exit 1; }
done
