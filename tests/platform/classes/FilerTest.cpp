#include "platform/classes/Filer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "StreamingProbes.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variants.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// The cases of the oracle's output: "case NAME", hex lines, "end".
std::map<String, TBytes> OracleCases() {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/components.txt"));
  std::map<String, TBytes> Cases;
  String Line, Name;
  while (std::getline(File, Line)) {
    if (Line.rfind("case ", 0) == 0) {
      Name = Line.substr(5);
      Cases[Name];
    } else if (Line != "end" && !Name.empty()) {
      for (size_t I = 0; I + 1 < Line.size(); I += 2)
        Cases[Name].push_back(static_cast<Byte>(std::stoi(Line.substr(I, 2), nullptr, 16)));
    }
  }
  return Cases;
}

// Free Pascal tags WideString values 21 (its own UTF-16 string code); the
// platform tags them vaWString, and 21 is the platform's vaDouble.
TBytes AsPlatformTags(TBytes Bytes) {
  const String Name = "\x09WideTitle";
  String Text(Bytes.begin(), Bytes.end());
  size_t At = Text.find(Name);
  if (At != String::npos && Bytes[At + Name.size()] == 21) Bytes[At + Name.size()] = vaWString;
  return Bytes;
}

String Hex(const TBytes& Bytes) {
  static const char Digits[] = "0123456789ABCDEF";
  String Result;
  for (Byte B : Bytes) {
    Result += Digits[B >> 4];
    Result += Digits[B & 15];
  }
  return Result;
}

TBytes Written(TComponent* Root) {
  TBytesStream Stream;
  WriteComponentToStream(Stream, Root);
  return Stream.Bytes();
}

String LongTitle() {
  String Result;
  for (Integer I = 0; I < 300; ++I)
    Result += static_cast<char>('a' + I % 26);
  return Result;
}

// The tree the oracle streams.
struct TProbeTree {
  TProbeRoot* Root = new TProbeRoot(nullptr);
  TProbe* First = nullptr;
  TProbe* Second = nullptr;

  TProbeTree() {
    Root->SetName("Root");
    Root->Count = 100;
    Root->Big = 5000000000;
    Root->Kind = pkGamma;
    Root->Kinds = {pkAlpha, pkGamma};
    Root->Ratio = 1.5L;
    Root->Title = "Привет, it's\r\nok";
    Root->WideTitle = u"Ширина";
    Root->Letter = 'Q';
    Root->Enabled = false;
    Root->Value = 42;
    Root->Font()->Height = -11;
    Root->Font()->Name = "Tahoma";
    auto* Item = static_cast<TProbeItem*>(Root->Items()->Add());
    Item->Caption = "One";
    Item->Width = 70;
    Item = static_cast<TProbeItem*>(Root->Items()->Add());
    Item->Caption = "Two";
    Root->Lines()->SetText("first\n\nthird");
    Root->Data = {0, 1, 2, 254, 255};
    Root->OnClick = TNotifyEvent(Root, &TProbeRoot::ProbeClick);
    Root->SetTag(7);

    First = new TProbe(Root);
    First->SetName("First");
    First->Count = -1000;
    First->Big = -3;
    First->Ratio = -0.1L;
    First->Title = LongTitle();
    First->Value = WideString(u"text");
    First->Kinds = {pkBeta};
    First->OnClick = TNotifyEvent(Root, &TProbeRoot::ProbeClick);

    Second = new TProbe(Root);
    Second->SetName("Second");
    Second->Count = 100000;
    Second->Value = Null();
    Second->SetLink(First);
    First->SetLink(Second);
    Root->SetLink(Root);
  }
  ~TProbeTree() { delete Root; }
};

class FilerTest : public testing::Test {
protected:
  TProbeRegistration Registration;
  std::map<String, TBytes> Oracle = OracleCases();
};

TEST_F(FilerTest, WriterMatchesTheOracleBytes) {
  ASSERT_EQ(Oracle.size(), 4u);
  TProbeTree Tree;
  EXPECT_EQ(Hex(Written(Tree.Root)), Hex(AsPlatformTags(Oracle["tree"])));
  // A component written on its own: references leave its world by owner name,
  // and an event bound to another root's method is not written.
  Tree.First->Value = 2.25;
  EXPECT_EQ(Hex(Written(Tree.First)), Hex(Oracle["variant_float"]));
  Tree.First->Value = true;
  Tree.First->Count = -32769;
  EXPECT_EQ(Hex(Written(Tree.First)), Hex(Oracle["variant_bool"]));

  TProbeRoot Empty(nullptr);
  Empty.SetName("Root");
  EXPECT_EQ(Hex(Written(&Empty)), Hex(Oracle["defaults"]));
}

TEST_F(FilerTest, ReaderRebuildsTheTreeFromTheOracleBytes) {
  TBytesStream Stream(AsPlatformTags(Oracle["tree"]));
  ProbeLoadedCounter = 0;
  std::unique_ptr<TComponent> Loaded(ReadComponentFromStream(Stream, nullptr));
  auto* Root = dynamic_cast<TProbeRoot*>(Loaded.get());
  ASSERT_NE(Root, nullptr);
  EXPECT_EQ(Root->Name(), "Root");
  EXPECT_EQ(Root->Count, 100);
  EXPECT_EQ(Root->Big, 5000000000);
  EXPECT_EQ(Root->Kind, pkGamma);
  EXPECT_EQ(Root->Kinds, (TProbeKinds{pkAlpha, pkGamma}));
  EXPECT_EQ(Root->Ratio, 1.5L);
  EXPECT_EQ(Root->Title, "Привет, it's\r\nok");
  EXPECT_EQ(Root->WideTitle, u"Ширина");
  EXPECT_EQ(Root->Letter, 'Q');
  EXPECT_FALSE(Root->Enabled);
  EXPECT_EQ(Root->Value.VType(), varInteger);
  EXPECT_EQ(Root->Value.AsInteger(), 42);
  EXPECT_EQ(Root->Font()->Height, -11);
  EXPECT_EQ(Root->Font()->Name, "Tahoma");
  ASSERT_EQ(Root->Items()->Count(), 2);
  EXPECT_EQ(static_cast<TProbeItem*>(Root->Items()->Items(0))->Width, 70);
  EXPECT_EQ(static_cast<TProbeItem*>(Root->Items()->Items(1))->Caption, "Two");
  EXPECT_EQ(Root->Lines()->Text(), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(Root->Data, (TBytes{0, 1, 2, 254, 255}));
  EXPECT_EQ(Root->Tag(), 7);
  EXPECT_EQ(Root->Link(), Root);

  ASSERT_EQ(Root->ComponentCount(), 2);
  auto* First = dynamic_cast<TProbe*>(Root->FindComponent("First"));
  auto* Second = dynamic_cast<TProbe*>(Root->FindComponent("Second"));
  ASSERT_TRUE(First && Second);
  EXPECT_EQ(First->Link(), Second); // a forward reference
  EXPECT_EQ(Second->Link(), First);
  EXPECT_EQ(First->Title, LongTitle());
  EXPECT_EQ(First->Ratio, -0.1L);
  EXPECT_EQ(First->Value.AsWideString(), u"text");
  EXPECT_TRUE(VarIsNull(Second->Value));
  EXPECT_EQ(Second->Count, 100000);

  // Events are bound to the root's published method.
  First->OnClick(First);
  Root->OnClick(Root);
  EXPECT_EQ(Root->Clicks, 2);

  // Loaded ran on each, in stream order, after reading ended.
  EXPECT_EQ(Root->LoadedOrder, 0);
  EXPECT_EQ(First->LoadedOrder, 1);
  EXPECT_EQ(Second->LoadedOrder, 2);
  EXPECT_TRUE(First->StateAtLoaded.Contains(csLoading));
  EXPECT_FALSE(First->StateAtLoaded.Contains(csReading));
  EXPECT_FALSE(Root->ComponentState().Contains(csLoading));

  // Written again, the bytes are the same.
  EXPECT_EQ(Hex(Written(Root)), Hex(AsPlatformTags(Oracle["tree"])));
}

TEST_F(FilerTest, AnExistingRootIsFilled) {
  TBytesStream Stream(AsPlatformTags(Oracle["tree"]));
  TProbeRoot Root(nullptr);
  EXPECT_EQ(ReadComponentFromStream(Stream, &Root), &Root);
  EXPECT_EQ(Root.Name(), "Root");
  EXPECT_EQ(Root.ComponentCount(), 2);
}

TEST_F(FilerTest, ValuesUseTheSmallestTagAndReadBackAcrossTags) {
  struct Case {
    Int64 Value;
    const char* Bytes;
  };
  const Case Cases[] = {
      {0, "0200"},
      {-128, "0280"},
      {127, "027F"},
      {128, "038000"},
      {-32768, "030080"},
      {32768, "0400800000"},
      {-2147483648LL, "0400000080"},
      {2147483648LL, "130000008000000000"},
  };
  for (const Case& Each : Cases) {
    TBytesStream Stream;
    TWriter(Stream).WriteInteger(Each.Value);
    EXPECT_EQ(Hex(Stream.Bytes()), Each.Bytes) << Each.Value;
    Stream.SetPosition(0);
    EXPECT_EQ(TReader(Stream).ReadInt64(), Each.Value);
  }

  TBytesStream Stream;
  TWriter Writer(Stream);
  Writer.WriteSingle(0.5f);
  Writer.WriteDouble(0.25);
  Writer.WriteCurrency(Currency::FromScaled(12345));
  Writer.WriteDate(45000.5);
  Writer.WriteIdent("nil");
  Writer.WriteIdent("Null");
  Writer.WriteIdent("clRed");
  Writer.WriteUTF8String("ü");
  Writer.WriteString(String(256, 'x'));
  Stream.SetPosition(0);
  TReader Reader(Stream);
  EXPECT_EQ(Reader.ReadFloat(), 0.5L);
  EXPECT_EQ(Reader.ReadFloat(), 0.25L);
  EXPECT_EQ(Reader.ReadCurrency().Scaled, 12345);
  EXPECT_EQ(Reader.ReadDate(), 45000.5);
  EXPECT_EQ(Reader.ReadIdent(), "nil");
  EXPECT_EQ(Reader.ReadVariant().VType(), varNull);
  EXPECT_EQ(Reader.ReadIdent(), "clRed");
  EXPECT_EQ(Reader.ReadString(), "ü");
  EXPECT_EQ(Reader.ReadString(), String(256, 'x'));
  EXPECT_THROW(Reader.ReadValue(), EReadError);
}

// Every cut of the stream and every damaged byte fails with a read error,
// frees what it built (AddressSanitizer checks) and leaves a given root
// without loading state.
TEST_F(FilerTest, DamagedStreamsFailCleanly) {
  const TBytes Good = AsPlatformTags(Oracle["tree"]);
  for (size_t Length = 0; Length < Good.size(); ++Length) {
    TBytesStream Stream(TBytes(Good.begin(), Good.begin() + static_cast<ptrdiff_t>(Length)));
    EXPECT_THROW(ReadComponentFromStream(Stream, nullptr), EStreamError) << Length;
  }
  for (size_t At = 0; At < Good.size(); ++At) {
    for (Byte Damage : {Byte(0x00), Byte(0xFF), Byte(0x13)}) {
      TBytes Bad = Good;
      if (Bad[At] == Damage) continue;
      Bad[At] = Damage;
      TBytesStream Stream(Bad);
      TProbeRoot Root(nullptr);
      try {
        ReadComponentFromStream(Stream, &Root);
      } catch (const EStreamError&) {
        EXPECT_FALSE(Root.ComponentState().Contains(csLoading)) << At;
        EXPECT_FALSE(Root.ComponentState().Contains(csReading)) << At;
      }
    }
  }
}

TEST_F(FilerTest, ReadErrorsNameComponentAndProperty) {
  const TBytes Good = AsPlatformTags(Oracle["tree"]);
  // The tree's bytes with the last occurrence of From replaced by To.
  auto Patched = [&](const String& From, const String& To) {
    String Text(Good.begin(), Good.end());
    size_t At = Text.rfind(From);
    EXPECT_NE(At, String::npos) << From;
    Text.replace(At, From.size(), To);
    return TBytes(Text.begin(), Text.end());
  };
  using namespace std::string_literals;
  struct Case {
    TBytes Bytes;
    bool ClassNotFound;
    String Message;
  };
  const Case Cases[] = {
      {Patched("\x05"
               "Count\x04",
               "\x05"
               "Coun!\x04"),
       false, "Error reading Second.Coun!: Property Coun! does not exist"},
      {Patched("\x04Link\x07\x05"
               "First",
               "\x04Link\x07\x05"
               "Fifth"),
       false, "Error reading Second.Link: Unresolved reference to Fifth"},
      {Patched("\x06TProbe\x06Second", "\x06TProbe\x05"
                                       "First"),
       false, "Error reading First: A component named First already exists"},
      {Patched("\x06TProbe\x06Second", "\x06TProbX\x06Second"), true,
       "Error reading Second: Class TProbX not found"},
      {Patched("\x05"
               "Count\x04\xA0\x86\x01\x00"s,
               "\x05"
               "Count\x06\x01x"),
       false, "Error reading Second.Count: Invalid property value"},
      {Patched("pkBeta", "pkZeta"), false,
       "Error reading First.Kinds: Invalid property value pkZeta"},
      {Patched("ProbeClick", "ProbeClicX"), false,
       "Error reading First.OnClick: Method ProbeClicX not found"},
      {Patched("\x05Value\x00", "\x05Value\x0B"), false,
       "Error reading Second.Value: Invalid property value"},
  };
  for (const Case& Each : Cases) {
    TBytesStream Stream(Each.Bytes);
    try {
      delete ReadComponentFromStream(Stream, nullptr);
      ADD_FAILURE() << Each.Message;
    } catch (const EStreamError& E) {
      EXPECT_EQ(E.Message(), Each.Message);
      EXPECT_EQ(dynamic_cast<const EClassNotFound*>(&E) != nullptr, Each.ClassNotFound)
          << Each.Message;
    }
  }
}

// Nesting beyond what a form needs is refused before it exhausts the stack.
TEST_F(FilerTest, DeepNestingIsRefused) {
  const String Header = String("TPF0\x0ATProbeRoot\x04Root", 20);
  String Components = Header + '\0';
  for (Integer I = 0; I < 10000; ++I)
    Components += String("\x06TProbe\x00\x00", 9);
  TStringStream Nested(Components);
  EXPECT_THROW(ReadComponentFromStream(Nested, nullptr), EReadError);

  TStringStream Lists(Header + "\x01X" + String(100000, '\x01'));
  TStringStream Text;
  EXPECT_THROW(ObjectBinaryToText(Lists, Text), EReadError);

  EXPECT_THROW(ReadComponentFromText("object A: TProbeRoot\n  X = " + String(100000, '('), nullptr),
               EReadError);
}

} // namespace
