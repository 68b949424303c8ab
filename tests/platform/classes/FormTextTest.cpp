#include "platform/classes/FormText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

#include "StreamingProbes.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variants.h"

namespace {

// Every property kind, a nested object, a collection, a string list, binary
// data, a forward reference, a reference into another root, events and a
// long string, in the form the writer gives.
const char* const FullDescription = R"(object Root: TProbeRoot
  Tag = 7
  Count = 100
  Big = 5000000000
  Kind = pkGamma
  Kinds = [pkAlpha, pkGamma]
  Ratio = 1.5
  Title = 'Привет, it''s'#13#10'ok'
  WideTitle = 'Ширина'
  Letter = 'Q'
  Enabled = False
  Value = 42
  Font.Height = -11
  Font.Name = 'Tahoma'
  Items = <
    item
      Caption = 'One'
      Width = 70
    end
    item
      Caption = 'Two'
      Width = 0
    end>
  Link = Other.Table1
  OnClick = ProbeClick
  Lines.Strings = (
    'first'
    ''
    'third')
  Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    FEFF}
  object Box: TProbeBox
    Ratio = -0.1
    Value = 'text'
    Items = <>
    Link = Inner
    OnClick = ProbeClick
    object Inner: TProbeBox
      Count = -1000
      Value = Null
      Items = <>
      Link = Box
    end
  end
  object Plain: TProbe
    Count = 2
    Title = 'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl' +
      'mnop'
    Value = 2.25
    Items = <>
    Link = Owner
    Price = 12.34c
    Stamp = 45000.5d
    Scale = 0.1s
  end
end
)";

class FormTextTest : public testing::Test {
protected:
  FormTextTest() {
    Other->SetName("Other");
    (new TProbe(Other.get()))->SetName("Table1");
    FinderId = RegisterFindGlobalComponent([this](const String& Name) -> TComponent* {
      return Name == "Other" ? Other.get() : nullptr;
    });
  }
  ~FormTextTest() override { UnregisterFindGlobalComponent(FinderId); }

  TProbeRegistration Registration;
  std::unique_ptr<TProbeRoot> Other = std::make_unique<TProbeRoot>(nullptr);
  Integer FinderId = 0;
};

void ExpectSameProbe(TProbe* A, TProbe* B) {
  ASSERT_TRUE(A && B);
  EXPECT_EQ(A->ClassName(), B->ClassName());
  EXPECT_EQ(A->Name(), B->Name());
  EXPECT_EQ(A->Count, B->Count);
  EXPECT_EQ(A->Big, B->Big);
  EXPECT_EQ(A->Kind, B->Kind);
  EXPECT_EQ(A->Kinds, B->Kinds);
  EXPECT_EQ(A->Ratio, B->Ratio);
  EXPECT_EQ(A->Price, B->Price);
  EXPECT_EQ(A->Stamp, B->Stamp);
  EXPECT_EQ(A->Scale, B->Scale);
  EXPECT_EQ(A->Title, B->Title);
  EXPECT_EQ(A->WideTitle, B->WideTitle);
  EXPECT_EQ(A->Letter, B->Letter);
  EXPECT_EQ(A->Enabled, B->Enabled);
  EXPECT_TRUE(A->Value.VType() == B->Value.VType() && VarSameValue(A->Value, B->Value));
  EXPECT_EQ(A->Font()->Height, B->Font()->Height);
  EXPECT_EQ(A->Font()->Name, B->Font()->Name);
  EXPECT_TRUE(A->Lines()->Equals(*B->Lines()));
  EXPECT_EQ(A->Data, B->Data);
  ASSERT_EQ(A->Items()->Count(), B->Items()->Count());
  for (Integer I = 0; I < A->Items()->Count(); ++I) {
    auto* ItemA = static_cast<TProbeItem*>(A->Items()->Items(I));
    auto* ItemB = static_cast<TProbeItem*>(B->Items()->Items(I));
    EXPECT_EQ(ItemA->Caption, ItemB->Caption);
    EXPECT_EQ(ItemA->Width, ItemB->Width);
  }
  EXPECT_EQ(A->Link() ? A->Link()->Name() : "", B->Link() ? B->Link()->Name() : "");
  EXPECT_EQ(A->OnClick.Assigned(), B->OnClick.Assigned());
}

TEST_F(FormTextTest, DescriptionReadsWritesBackAndReadsAgainToEqualObjects) {
  ProbeLoadedCounter = 0;
  std::unique_ptr<TComponent> First(ReadComponentFromText(FullDescription, nullptr));
  auto* Root = dynamic_cast<TProbeRoot*>(First.get());
  ASSERT_NE(Root, nullptr);

  auto* Box = dynamic_cast<TProbeBox*>(Root->FindComponent("Box"));
  auto* Inner = dynamic_cast<TProbeBox*>(Root->FindComponent("Inner"));
  auto* Plain = dynamic_cast<TProbe*>(Root->FindComponent("Plain"));
  ASSERT_TRUE(Box && Inner && Plain);
  EXPECT_EQ(Inner->GetParentComponent(), Box);
  EXPECT_EQ(Inner->Owner(), Root);
  EXPECT_EQ(Box->Link(), Inner); // forward reference
  EXPECT_EQ(Root->Link(), Other->FindComponent("Table1"));
  EXPECT_EQ(Plain->Link(), Root);
  EXPECT_EQ(Root->Title, "Привет, it's\r\nok");
  EXPECT_EQ(Plain->Title.size(), 68u);
  EXPECT_EQ(Root->Data.size(), 34u);
  EXPECT_EQ(Box->Value.AsString(), "text");
  EXPECT_EQ(Plain->Value.AsDouble(), 2.25);
  EXPECT_EQ(Plain->Price.Scaled, 123400);
  EXPECT_EQ(Plain->Stamp, 45000.5);
  EXPECT_EQ(Plain->Scale, 0.1f);
  Box->OnClick(Box);
  EXPECT_EQ(Root->Clicks, 1);
  EXPECT_EQ(Inner->LoadedOrder, 2);
  EXPECT_FALSE(Inner->StateAtLoaded.Contains(csReading));

  String Text = WriteComponentToText(Root);
  EXPECT_EQ(Text, FullDescription);

  std::unique_ptr<TComponent> Second(ReadComponentFromText(Text, nullptr));
  auto* Again = dynamic_cast<TProbeRoot*>(Second.get());
  ASSERT_NE(Again, nullptr);
  ExpectSameProbe(Root, Again);
  ASSERT_EQ(Again->ComponentCount(), Root->ComponentCount());
  for (Integer I = 0; I < Root->ComponentCount(); ++I)
    ExpectSameProbe(dynamic_cast<TProbe*>(Root->Components(I)),
                    dynamic_cast<TProbe*>(Again->Components(I)));
  EXPECT_EQ(WriteComponentToText(Again), FullDescription);
}

TEST_F(FormTextTest, TextAndBinaryConvertBothWays) {
  TStringStream Text(FullDescription);
  TMemoryStream Binary;
  ObjectTextToBinary(Text, Binary);
  Binary.SetPosition(0);
  TStringStream Back;
  ObjectBinaryToText(Binary, Back);
  EXPECT_EQ(Back.DataString(), FullDescription);

  // The syntax's other spellings read to the same objects; a type suffix
  // also follows whole numbers, and a character beyond 16 bits comes as a
  // pair of codes.
  const char* const Loose = "OBJECT Root: TProbeRoot\n"
                            "  Count = $64 Title = 'a' + #98 +\n"
                            "    'c'#$64#55357 + #56832\n"
                            "  Value = 1.5e2 Kinds = [ pkBeta ] Enabled = TRUE\n"
                            "  Stamp = 45000d Price = 5c Scale = 2S\n"
                            "END";
  std::unique_ptr<TComponent> Loaded(ReadComponentFromText(Loose, nullptr));
  auto* Root = static_cast<TProbeRoot*>(Loaded.get());
  EXPECT_EQ(Root->Count, 100);
  EXPECT_EQ(Root->Title, "abcd\U0001F600");
  EXPECT_EQ(Root->Stamp, 45000.0);
  EXPECT_EQ(Root->Price.Scaled, 50000);
  EXPECT_EQ(Root->Scale, 2.0f);
  EXPECT_EQ(Root->Value.AsDouble(), 150.0);
  EXPECT_EQ(Root->Kinds, TProbeKinds{pkBeta});
  EXPECT_TRUE(Root->Enabled);
}

TEST_F(FormTextTest, SetsOfSmallNumbersWriteAndReadTheirNumbers) {
  TProbeRoot Root(nullptr);
  Root.SetName("Root");
  Root.Numbers = {0, 9, 63};
  const String Text = WriteComponentToText(&Root);
  EXPECT_NE(Text.find("Numbers = [0, 9, 63]"), String::npos) << Text;
  TProbeRoot Copy(nullptr);
  ReadComponentFromText(Text, &Copy);
  EXPECT_EQ(Copy.Numbers, (TSet<Integer>{0, 9, 63}));
  // Numbers outside 0..63, and numbers in sets of names, are refused.
  for (const char* Bad : {"[64]", "[-1]", "[pkAlpha, 1]"}) {
    const String Description = String("object Root: TProbeRoot\n  ") +
                               (Bad[1] == 'p' ? "Kinds" : "Numbers") + " = " + Bad + "\nend";
    TProbeRoot Other(nullptr);
    EXPECT_ANY_THROW(ReadComponentFromText(Description, &Other)) << Bad;
  }
}

// A binary description of one object with one property of each kind whose
// name comes from the stream, the identifiers taken from the arguments.
struct TBinaryNames {
  String ClassName = "TProbeRoot", Name = "Root", Property = "Kind", Ident = "pkBeta",
         Element = "pkAlpha";
};

void WriteBinaryWithNames(TMemoryStream& Binary, const TBinaryNames& Names) {
  TWriter Writer(Binary);
  Writer.WriteSignature();
  Writer.WritePrefix(0, 0, Names.ClassName);
  Writer.WriteStr(Names.ClassName);
  Writer.WriteStr(Names.Name);
  Writer.WriteStr(Names.Property);
  Writer.WriteIdent(Names.Ident);
  Writer.WriteStr("Kinds");
  Writer.WriteValue(vaSet);
  Writer.WriteStr(Names.Element);
  Writer.WriteStr("");
  Writer.WriteListEnd();
  Writer.WriteListEnd();
}

TEST_F(FormTextTest, BinaryToTextRefusesIdentifiersTheTextCouldNotParse) {
  TMemoryStream Good;
  WriteBinaryWithNames(Good, {});
  Good.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(Good, Text);
  EXPECT_EQ(Text.DataString(),
            "object Root: TProbeRoot\n  Kind = pkBeta\n  Kinds = [pkAlpha]\nend\n");
  const std::pair<const char*, TBinaryNames> Damaged[] = {
      {"class name", {.ClassName = "TProbe Root"}}, {"empty class name", {.ClassName = ""}},
      {"component name", {.Name = "1Root"}},        {"dotted component name", {.Name = "A.B"}},
      {"property name", {.Property = "Kind = 1"}},  {"reserved property name", {.Property = "end"}},
      {"identifier value", {.Ident = "pk\nBeta"}},  {"set element", {.Element = "pkAlpha, pkBeta"}},
  };
  for (const auto& [What, Names] : Damaged) {
    TMemoryStream Binary;
    WriteBinaryWithNames(Binary, Names);
    Binary.SetPosition(0);
    TStringStream Out;
    EXPECT_THROW(ObjectBinaryToText(Binary, Out), EReadError) << What;
  }
}

TEST_F(FormTextTest, BinaryToTextRefusesFloatsTheTextCouldNotReadBack) {
  const Extended Bad[] = {std::numeric_limits<Extended>::quiet_NaN(),
                          -std::numeric_limits<Extended>::infinity(),
                          std::numeric_limits<Extended>::denorm_min()};
  for (const Extended Value : Bad) {
    TMemoryStream Binary;
    TWriter Writer(Binary);
    Writer.WriteSignature();
    Writer.WritePrefix(0, 0, "TProbeRoot");
    Writer.WriteStr("TProbeRoot");
    Writer.WriteStr("Root");
    Writer.WriteStr("Ratio");
    Writer.WriteFloat(Value);
    Writer.WriteListEnd();
    Writer.WriteListEnd();
    Binary.SetPosition(0);
    TStringStream Out;
    EXPECT_THROW(ObjectBinaryToText(Binary, Out), EReadError) << double(Value);
  }
}

TEST_F(FormTextTest, CurrencyValuesConvertExactlyBothWays) {
  for (const Int64 Scaled : {std::numeric_limits<Int64>::max(), std::numeric_limits<Int64>::min(),
                             Int64(-7277816324567890123), Int64(1)}) {
    TMemoryStream Binary;
    TWriter Writer(Binary);
    Writer.WriteSignature();
    Writer.WritePrefix(0, 0, "TProbeRoot");
    Writer.WriteStr("TProbeRoot");
    Writer.WriteStr("Root");
    Writer.WriteStr("Price");
    Writer.WriteCurrency(Currency::FromScaled(Scaled));
    Writer.WriteListEnd();
    Writer.WriteListEnd();
    Binary.SetPosition(0);
    TStringStream Text;
    ObjectBinaryToText(Binary, Text);
    Text.SetPosition(0);
    TMemoryStream Back;
    ObjectTextToBinary(Text, Back);
    ASSERT_EQ(Back.Size(), Binary.Size()) << Text.DataString();
    EXPECT_EQ(std::memcmp(Back.Memory(), Binary.Memory(), size_t(Binary.Size())), 0)
        << Text.DataString();
  }
}

TEST_F(FormTextTest, TextRefusesNamesTheBinaryFormCannotHold) {
  // The binary form could not hold it: reading and converting back refuse it.
  TStringStream Text("object A.B: TProbeRoot\nend\n");
  TMemoryStream Binary;
  EXPECT_THROW(ObjectTextToBinary(Text, Binary), EReadError);
  // Nor a name the binary form would have to cut short.
  TStringStream Long("object Root: T" + String(255, 'x') + "\nend\n");
  EXPECT_THROW(ObjectTextToBinary(Long, Binary), EReadError);
  // Nor a collection item's property named like a word that opens an object.
  for (const char* Word : {"object", "Inherited", "INLINE"}) {
    TStringStream Item(String("object Root: TProbeRoot\n  Items = <\n    item\n      ") + Word +
                       " = 1\n    end>\nend\n");
    EXPECT_THROW(ObjectTextToBinary(Item, Binary), EReadError) << Word;
  }
}

TEST_F(FormTextTest, AClassNameWhoseLengthLooksLikeAFlagsByteConvertsBack) {
  // A length byte of 240 and more would read as the flags of an inherited
  // or inline object: the prefix then goes out even without flags.
  for (const size_t Length : {size_t(239), size_t(240), size_t(255)}) {
    const String Text = "object Root: T" + String(Length - 1, 'x') + "\nend\n";
    TStringStream Input(Text);
    TMemoryStream Binary;
    ObjectTextToBinary(Input, Binary);
    Binary.SetPosition(0);
    TStringStream Back;
    ObjectBinaryToText(Binary, Back);
    EXPECT_EQ(Back.DataString(), Text) << Length;
  }
}

TEST_F(FormTextTest, IntegerValuesWithNamesReadAndWriteByName) {
  RegisterIntegerConsts(
      ProbeColorTypeInfo(),
      [](const String& Ident, Integer& Value) {
        if (Ident != "clProbeRed") return false;
        Value = 0xFF;
        return true;
      },
      [](Integer Value, String& Ident) {
        if (Value != 0xFF) return false;
        Ident = "clProbeRed";
        return true;
      });
  const char* const Named = "object Root: TProbeRoot\n  Items = <>\n  Color = clProbeRed\nend\n";
  std::unique_ptr<TComponent> Loaded(ReadComponentFromText(Named, nullptr));
  auto* Root = static_cast<TProbeRoot*>(Loaded.get());
  EXPECT_EQ(Root->Color, 0xFF);
  EXPECT_EQ(WriteComponentToText(Root), Named);
  Root->Color = 0x10;
  EXPECT_EQ(WriteComponentToText(Root),
            "object Root: TProbeRoot\n  Items = <>\n  Color = 16\nend\n");
  EXPECT_THROW(ReadComponentFromText("object R: TProbeRoot\n  Color = clNone\nend", nullptr),
               EReadError);
  UnregisterIntegerConsts(ProbeColorTypeInfo());
  EXPECT_THROW(ReadComponentFromText(Named, nullptr), EReadError);
}

TEST_F(FormTextTest, AnExistingRootIsFilledAndItsClassDecides) {
  TProbeRoot Root(nullptr);
  // The description names another class: the given root is filled anyway.
  ReadComponentFromText("object Main: TSomethingElse\n  Count = 3\nend\n", &Root);
  EXPECT_EQ(Root.Name(), "Main");
  EXPECT_EQ(Root.Count, 3);
  EXPECT_FALSE(Root.ComponentState().Contains(csLoading));
  EXPECT_GE(Root.LoadedOrder, 0);

  // "inherited" fills a component the root already owns instead of making one.
  auto* Child = new TProbe(&Root);
  Child->SetName("Child");
  ReadComponentFromText("inherited Main: TProbeRoot\n"
                        "  inherited Child: TProbe\n    Count = 4\n  end\n"
                        "  inline Extra: TProbe\n  end\n"
                        "end\n",
                        &Root);
  EXPECT_EQ(Root.ComponentCount(), 2);
  EXPECT_EQ(Child->Count, 4);
  // The existing component loads like a new one.
  EXPECT_TRUE(Child->StateAtLoaded.Contains(csLoading));
  EXPECT_FALSE(Child->ComponentState().Contains(csLoading));
  EXPECT_NE(Root.FindComponent("Extra"), nullptr);
  EXPECT_THROW(ReadComponentFromText("object Main: TProbeRoot\n"
                                     "  inherited Nobody: TProbe\n  end\nend\n",
                                     &Root),
               EReadError);
  EXPECT_EQ(Root.ComponentCount(), 2);
  // A failed read leaves an existing component unloaded.
  EXPECT_THROW(ReadComponentFromText("object Main: TProbeRoot\n"
                                     "  inherited Child: TProbe\n    Nope = 1\n  end\nend\n",
                                     &Root),
               EReadError);
  EXPECT_FALSE(Child->ComponentState().Contains(csLoading));
  EXPECT_FALSE(Child->ComponentState().Contains(csReading));
}

TEST_F(FormTextTest, BadInputNamesComponentPropertyAndLineAndLeavesNothing) {
  struct Case {
    const char* Body; // after "object Root: TProbeRoot\n"; line 2 onwards
    bool ClassNotFound;
    const char* Message;
  };
  const Case Cases[] = {
      {"  Count = = 5\nend\n", false,
       "Error reading Root.Count: Syntax error: Value expected but '=' found (line 2)"},
      {"  Title = 'open\nend\n", false,
       "Error reading Root.Title: Syntax error: unterminated string (line 2)"},
      {"  object A: TProbe\n  end\n", false,
       "Error reading Root: Syntax error: 'end' expected but end of file found (line 4)"},
      {"  Data = {0A0}\nend\n", false,
       "Error reading Root.Data: Syntax error: odd number of hexadecimal digits (line 2)"},
      {"  object A: TProbe\n  end\n  object B: TNowhere\n  end\nend\n", true,
       "Error reading B: Class TNowhere not found (line 4)"},
      {"  object A: TProbe\n    Nope = 1\n  end\nend\n", false,
       "Error reading A.Nope: Property Nope does not exist (line 3)"},
      {"  object A: TProbe\n    Font.Nope = 1\n  end\nend\n", false,
       "Error reading A.Font.Nope: Property Nope does not exist (line 3)"},
      {"  object A: TProbe\n\n    Count = 'many'\n  end\nend\n", false,
       "Error reading A.Count: Invalid property value (line 4)"},
      {"  object A: TProbe\n    Kind = pkOmega\n  end\nend\n", false,
       "Error reading A.Kind: Invalid property value pkOmega (line 3)"},
      {"  object A: TProbe\n  end\n  object A: TProbe\n  end\nend\n", false,
       "Error reading A: A component named A already exists (line 4)"},
      {"  object A: TProbe\n    Link = Nobody\n  end\nend\n", false,
       "Error reading A.Link: Unresolved reference to Nobody (line 3)"},
      {"  object A: TProbe\n    OnClick = Missing\n  end\nend\n", false,
       "Error reading A.OnClick: Method Missing not found (line 3)"},
      {"  Items = <\n    item\n      Wide = 1\n    end>\nend\n", false,
       "Error reading Root.Items[0].Wide: Property Wide does not exist (line 4)"},
      {"  Count = 99999999999\nend\n", false,
       "Error reading Root.Count: Invalid property value (line 2)"},
      {"  Title = #56832\nend\n", false,
       "Error reading Root.Title: Syntax error: invalid character code (line 2)"},
      {"  Title = #55357'a'\nend\n", false,
       "Error reading Root.Title: Syntax error: invalid character code (line 2)"},
      {"  Title = #55357\nend\n", false,
       "Error reading Root.Title: Syntax error: invalid character code (line 2)"},
  };
  for (const Case& Each : Cases) {
    String Text = String("object Root: TProbeRoot\n") + Each.Body;
    TProbeRoot Root(nullptr);
    try {
      ReadComponentFromText(Text, &Root);
      ADD_FAILURE() << Each.Message;
    } catch (const EStreamError& E) {
      EXPECT_EQ(E.Message(), Each.Message);
      EXPECT_EQ(dynamic_cast<const EClassNotFound*>(&E) != nullptr, Each.ClassNotFound)
          << Each.Message;
    }
    EXPECT_EQ(Root.ComponentCount(), 0) << Each.Message;
    EXPECT_FALSE(Root.ComponentState().Contains(csLoading)) << Each.Message;
    EXPECT_EQ(Root.LoadedOrder, -1) << Each.Message;
    // Created roots are freed too (AddressSanitizer reports leaks).
    EXPECT_THROW(delete ReadComponentFromText(Text, nullptr), EStreamError);
  }
}

// Collection items that refer to components, as summary items refer to
// columns.
class TLinkItem : public TCollectionItem {
  GW_CLASS(TLinkItem, TCollectionItem)

public:
  explicit TLinkItem(TCollection* Collection) : TCollectionItem(Collection) {}
  TComponent* Link = nullptr;
};
GW_DEFINE_CLASS(TLinkItem) {
  Class.Property("Link", &TLinkItem::Link, &TLinkItem::Link);
}

class TLinkHolder : public TComponent {
  GW_CLASS(TLinkHolder, TComponent)

public:
  explicit TLinkHolder(TComponent* AOwner) : TComponent(AOwner) {}
  ~TLinkHolder() override { delete FLinks; }
  TCollection* Links() const { return FLinks; }

private:
  TCollection* FLinks = new TCollection(TCollectionItemClass(TLinkItem::StaticClass()));
};
GW_DEFINE_CLASS(TLinkHolder) {
  Class.Property("Links", &TLinkHolder::Links);
}

TEST(FormTextReferences, ACollectionReadTwiceDropsTheReferencesOfItsFreedItems) {
  TLinkHolder Holder(nullptr);
  // The first items are freed when the collection is read again, before
  // references are resolved (AddressSanitizer reports a write to them).
  ReadComponentFromText("object Holder: TLinkHolder\n"
                        "  Links = <\n    item\n      Link = Owner\n    end>\n"
                        "  Links = <\n    item\n    end\n    item\n      Link = Owner\n    end>\n"
                        "end\n",
                        &Holder);
  ASSERT_EQ(Holder.Links()->Count(), 2);
  EXPECT_EQ(static_cast<TLinkItem*>(Holder.Links()->Items(0))->Link, nullptr);
  EXPECT_EQ(static_cast<TLinkItem*>(Holder.Links()->Items(1))->Link, &Holder);
}

} // namespace
