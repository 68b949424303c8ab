#include <gtest/gtest.h>

#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Variants.h"

namespace {

GW_ENUM(TShade, shLight, shMedium, shDark);
using TShades = TSet<TShade>;

class TFontLike : public TPersistent {
  GW_CLASS(TFontLike, TPersistent)

public:
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value) { FHeight = Value; }

private:
  Integer FHeight = -11;
};

// One published property of every kind.
class TBag : public TComponent {
  GW_CLASS(TBag, TComponent)

public:
  explicit TBag(TComponent* AOwner) : TComponent(AOwner) {}
  ~TBag() override { delete FFont; }

  Integer Count() const { return FCount; }
  void SetCount(Integer Value) { FCount = Value; }
  Byte Small() const { return FSmall; }
  void SetSmall(Byte Value) { FSmall = Value; }
  TShade Shade() const { return FShade; }
  void SetShade(TShade Value) { FShade = Value; }
  TShades Shades() const { return FShades; }
  void SetShades(TShades Value) { FShades = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  Double Ratio() const { return FRatio; }
  void SetRatio(Double Value) { FRatio = Value; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  bool IsCaptionStored() const { return FCaption != "skip"; }
  TFontLike* Font() const { return FFont; }
  void SetFont(TFontLike* Value) { FFont->Assign(Value); }
  TComponent* Link() const { return FLink; }
  void SetLink(TComponent* Value) { FLink = Value; }
  void Click(TObject*) { ++Clicks; }
  void Change(TObject*) {}
  void Validate(TObject*, bool& Accept) { Accept = false; }

  Int64 Big = 0;
  char Letter = 'a';
  char16_t WideLetter = u'z';
  Extended Precise = 0;
  Currency Money;
  TDateTime When = 0;
  WideString WideCaption;
  Variant Value;
  Cardinal Unsigned = 0;
  TNotifyEvent OnClick;
  TEvent<void(TObject*, bool&)> OnValidate;
  int Clicks = 0;

private:
  Integer FCount = 5;
  Byte FSmall = 0;
  TShade FShade = shMedium;
  TShades FShades{shLight};
  bool FEnabled = true;
  Double FRatio = 0;
  String FCaption;
  TFontLike* FFont = new TFontLike;
  TComponent* FLink = nullptr;
};

// Republishes Count with another default and adds a property of its own.
class TBigBag : public TBag {
  GW_CLASS(TBigBag, TBag)

public:
  using TBag::TBag;
  Integer Extra = 0;
};

GW_DEFINE_CLASS(TFontLike) {
  Class.Property("Height", &TFontLike::Height, &TFontLike::SetHeight);
}

GW_DEFINE_CLASS(TBag) {
  Class.Property("Count", &TBag::Count, &TBag::SetCount).Default(5);
  Class.Property("Small", &TBag::Small, &TBag::SetSmall);
  Class.Property("Shade", &TBag::Shade, &TBag::SetShade).Default(shMedium);
  Class.Property("Shades", &TBag::Shades, &TBag::SetShades).Default(TShades{shLight});
  Class.Property("Enabled", &TBag::Enabled, &TBag::SetEnabled).Default(true);
  Class.Property("Ratio", &TBag::Ratio, &TBag::SetRatio);
  Class.Property("Caption", &TBag::Caption, &TBag::SetCaption).Stored(&TBag::IsCaptionStored);
  Class.Property("Font", &TBag::Font, &TBag::SetFont);
  Class.Property("Link", &TBag::Link, &TBag::SetLink);
  Class.Property("Big", &TBag::Big, &TBag::Big);
  Class.Property("Letter", &TBag::Letter, &TBag::Letter);
  Class.Property("WideLetter", &TBag::WideLetter, &TBag::WideLetter);
  Class.Property("Precise", &TBag::Precise, &TBag::Precise);
  Class.Property("Money", &TBag::Money, &TBag::Money);
  Class.Property("When", &TBag::When, &TBag::When).Type(DateTimeTypeInfo());
  Class.Property("WideCaption", &TBag::WideCaption, &TBag::WideCaption);
  Class.Property("Value", &TBag::Value, &TBag::Value);
  Class.Property("Unsigned", &TBag::Unsigned, &TBag::Unsigned);
  Class.Property("ReadOnlyCount", &TBag::Count);
  Class.Property("OnClick", &TBag::OnClick, &TBag::OnClick);
  Class.Property("OnValidate", &TBag::OnValidate, &TBag::OnValidate);
  Class.Method("BagClick", &TBag::Click);
  Class.Method("BagValidate", &TBag::Validate);
}

GW_DEFINE_CLASS(TBigBag) {
  Class.Property("Extra", &TBigBag::Extra, &TBigBag::Extra);
  Class.Property("Count", &TBigBag::Count, &TBigBag::SetCount).Default(7);
}

std::vector<String> Names(const TPropList& List) {
  std::vector<String> Result;
  for (const TPropInfo* Prop : List)
    Result.push_back(Prop->Name());
  return Result;
}

TEST(TypInfo, TablesInheritAndRedeclaredPropertiesKeepTheirPlace) {
  const TPropList List = GetPropList(TBigBag::StaticClass());
  const std::vector<String> Got = Names(List);
  ASSERT_GE(Got.size(), 4u);
  EXPECT_EQ(Got[0], "Name");
  EXPECT_EQ(Got[1], "Tag");
  EXPECT_EQ(Got[2], "Count");
  EXPECT_EQ(Got.back(), "Extra");
  EXPECT_EQ(List[2]->Default(), 7);
  EXPECT_EQ(GetPropInfo(TBag::StaticClass(), "count")->Default(), 5);
  EXPECT_EQ(GetPropList(TBag::StaticClass()).size() + 1, List.size());
  EXPECT_EQ(Names(GetPropList(TBag::StaticClass(), {tkMethod})),
            (std::vector<String>{"OnClick", "OnValidate"}));
  EXPECT_EQ(GetPropInfo(TBag::StaticClass(), "Nope"), nullptr);
}

TEST(TypInfo, KindsFollowTheValueTypes) {
  struct TCase {
    const char* Name;
    TTypeKind Kind;
    const char* TypeName;
  };
  const TCase Cases[] = {
      {"Count", tkInteger, "Integer"},    {"Small", tkInteger, "Byte"},
      {"Shade", tkEnumeration, "TShade"}, {"Shades", tkSet, "set of TShade"},
      {"Enabled", tkBool, "Boolean"},     {"Ratio", tkFloat, "Double"},
      {"Caption", tkString, "String"},    {"Font", tkClass, "TFontLike"},
      {"Link", tkClass, "TComponent"},    {"Big", tkInt64, "Int64"},
      {"Letter", tkChar, "Char"},         {"WideLetter", tkWChar, "WideChar"},
      {"Precise", tkFloat, "Extended"},   {"Money", tkFloat, "Currency"},
      {"When", tkFloat, "TDateTime"},     {"WideCaption", tkWString, "WideString"},
      {"Value", tkVariant, "Variant"},    {"Unsigned", tkInteger, "Cardinal"},
      {"OnClick", tkMethod, "TMethod"},   {"Tag", tkInt64, "Int64"},
  };
  for (const TCase& Case : Cases) {
    const TPropInfo* Prop = GetPropInfo(TBag::StaticClass(), Case.Name);
    ASSERT_NE(Prop, nullptr) << Case.Name;
    EXPECT_EQ(Prop->Kind(), Case.Kind) << Case.Name;
    EXPECT_EQ(Prop->PropType()->Name(), Case.TypeName) << Case.Name;
  }
  EXPECT_TRUE(GetPropInfo(TBag::StaticClass(), "Link")->IsComponentReference());
  EXPECT_FALSE(GetPropInfo(TBag::StaticClass(), "Font")->IsComponentReference());
  EXPECT_FALSE(GetPropInfo(TBag::StaticClass(), "ReadOnlyCount")->IsWritable());
}

TEST(TypInfo, ValuesRoundTripThroughVariants) {
  TBag Bag(nullptr);
  struct TCase {
    const char* Name;
    Variant In;
    Variant Out;
  };
  const TCase Cases[] = {
      {"Count", 42, 42},
      {"Small", 200, 200},
      {"Shade", "SHDARK", "shDark"},
      {"Shade", 0, "shLight"},
      {"Shades", "[shLight, shDark]", "shLight,shDark"},
      {"Shades", "", ""},
      {"Enabled", false, false},
      {"Ratio", 2.5, 2.5},
      {"Caption", "Grüße", "Grüße"},
      {"Big", Int64(1) << 40, Int64(1) << 40},
      {"Letter", "q", "q"},
      {"WideLetter", u"ж", u"ж"},
      {"Precise", 0.125, 0.125},
      {"Money", Currency::FromScaled(123456789), Currency::FromScaled(123456789)},
      {"WideCaption", u"Привет", u"Привет"},
      {"Value", "anything", "anything"},
      {"Unsigned", LongWord(4000000000u), LongWord(4000000000u)},
  };
  for (const TCase& Case : Cases) {
    SetPropValue(&Bag, Case.Name, Case.In);
    EXPECT_TRUE(GetPropValue(&Bag, Case.Name) == Case.Out) << Case.Name;
  }
  EXPECT_EQ(Bag.Shade(), shLight);
  EXPECT_TRUE(Bag.Shades().Empty());
  EXPECT_EQ(GetPropValue(&Bag, "Shade", false).AsInteger(), 0);

  SetPropValue(&Bag, "When", VarFromDateTime(45000.5));
  EXPECT_EQ(GetPropValue(&Bag, "When").VType(), varDate);
  EXPECT_EQ(Bag.When, 45000.5);
}

TEST(TypInfo, TypedAccessorsConvertBetweenStringKinds) {
  TBag Bag(nullptr);
  SetStrProp(&Bag, "WideCaption", "Ünï");
  EXPECT_EQ(Bag.WideCaption, u"Ünï");
  EXPECT_EQ(GetStrProp(&Bag, "WideCaption"), "Ünï");
  SetWideStrProp(&Bag, "Caption", u"日本");
  EXPECT_EQ(Bag.Caption(), "日本");
  EXPECT_EQ(GetWideStrProp(&Bag, "Caption"), u"日本");
  SetOrdProp(&Bag, "Shades", 0b110);
  EXPECT_EQ(GetSetProp(&Bag, "Shades", true), "[shMedium,shDark]");
  SetEnumProp(&Bag, "Shade", "shdark");
  EXPECT_EQ(GetEnumProp(&Bag, "Shade"), "shDark");
  SetInt64Prop(&Bag, "Big", -5);
  EXPECT_EQ(GetInt64Prop(&Bag, "Big"), -5);
  SetFloatProp(&Bag, "Money", 1.23456); // rounded to four decimals
  EXPECT_EQ(Bag.Money.Scaled, 12346);
  SetFloatProp(&Bag, "Money", -1.23456);
  EXPECT_EQ(Bag.Money.Scaled, -12346);
  EXPECT_THROW(SetFloatProp(&Bag, "Money", 1e20), ERangeError);
  EXPECT_EQ(Bag.Money.Scaled, -12346);
  EXPECT_DOUBLE_EQ(double(GetFloatProp(&Bag, "Ratio")), 0);
}

TEST(TypInfo, BadAccessRaisesThePlatformErrors) {
  TBag Bag(nullptr);
  struct TCase {
    const char* What;
    std::function<void()> Action;
    const char* Message;
  };
  const TCase Cases[] = {
      {"unknown", [&] { GetOrdProp(&Bag, "Nope"); }, "Property Nope does not exist"},
      {"wrong kind", [&] { GetStrProp(&Bag, "Count"); }, "Invalid property type: Integer"},
      {"wrong kind set", [&] { SetFloatProp(&Bag, "Caption", 1); },
       "Invalid property type: String"},
      {"object by variant", [&] { SetPropValue(&Bag, "Font", 1); },
       "Invalid property type: TFontLike"},
      {"element", [&] { SetEnumProp(&Bag, "Shade", "shNone"); },
       "Invalid property element: shNone"},
      {"set element", [&] { SetSetProp(&Bag, "Shades", "[shLight,bogus]"); },
       "Invalid property element: bogus"},
      {"read-only", [&] { SetOrdProp(&Bag, "ReadOnlyCount", 1); },
       "Property ReadOnlyCount is read-only"},
      {"char", [&] { SetPropValue(&Bag, "Letter", "ab"); }, "Invalid property value"},
  };
  for (const TCase& Case : Cases) {
    try {
      Case.Action();
      ADD_FAILURE() << Case.What;
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), Case.Message) << Case.What;
    }
  }
  EXPECT_THROW(GetOrdProp(&Bag, "Nope"), EPropertyError);
  EXPECT_THROW(GetStrProp(&Bag, "Count"), EPropertyConvertError);
  // Out of the type's range: refused, and the value stays.
  EXPECT_THROW(SetOrdProp(&Bag, "Small", 256), ERangeError);
  EXPECT_THROW(SetOrdProp(&Bag, "Shade", 3), ERangeError);
  EXPECT_THROW(SetOrdProp(&Bag, "Shades", 8), ERangeError);
  EXPECT_EQ(Bag.Small(), 0);
  EXPECT_EQ(Bag.Shade(), shMedium);
  EXPECT_THROW(SetObjectProp(&Bag, "Link", Bag.Font()), EInvalidCast);
  EXPECT_EQ(Bag.Link(), nullptr);
}

TEST(TypInfo, EnumerationAndSetNames) {
  const TTypeInfo* Shade = TypeInfoOf<TShade>();
  EXPECT_EQ(GetEnumName(Shade, 2), "shDark");
  EXPECT_EQ(GetEnumName(Shade, 3), "");
  EXPECT_EQ(GetEnumName(Shade, -1), "");
  EXPECT_EQ(GetEnumValue(Shade, "SHMEDIUM"), 1);
  EXPECT_EQ(GetEnumValue(Shade, "shNone"), -1);
  EXPECT_EQ(GetEnumName(TypeInfoOf<bool>(), 1), "True");
  EXPECT_EQ(GetEnumValue(TypeInfoOf<bool>(), "false"), 0);
  EXPECT_EQ(GetEnumName(TypeInfoOf<TComponentStateItem>(), csDesigning), "csDesigning");

  const TTypeInfo* Shades = TypeInfoOf<TShades>();
  struct TCase {
    const char* Text;
    Int64 Bits;
  };
  const TCase Cases[] = {{"[]", 0},
                         {"", 0},
                         {"[shDark]", 4},
                         {" shLight , shDark ", 5},
                         {"[shLight,shMedium,shDark]", 7}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(StringToSet(Shades, Case.Text), Case.Bits) << Case.Text;
  EXPECT_EQ(SetToString(Shades, 5), "shLight,shDark");
  EXPECT_EQ(SetToString(Shades, 0, true), "[]");
  EXPECT_THROW(StringToSet(Shades, "[shLight,,shDark]"), EPropertyConvertError);
  EXPECT_THROW(StringToSet(Shades, "[shLight"), EPropertyConvertError);
}

TEST(TypInfo, DefaultsAndStoredSpecifiers) {
  TBag Bag(nullptr);
  auto IsDefault = [&](const char* Name) {
    return IsDefaultPropValue(&Bag, GetPropInfo(&Bag, Name));
  };
  // Ordinals without a default are always written.
  for (const char* Name : {"Count", "Shade", "Shades", "Enabled", "Tag", "Big", "Ratio", "Caption",
                           "Money", "WideCaption", "Value", "Link", "OnClick"})
    EXPECT_TRUE(IsDefault(Name)) << Name;
  for (const char* Name : {"Small", "Letter", "Unsigned", "Font"})
    EXPECT_FALSE(IsDefault(Name)) << Name;

  Bag.SetCount(6);
  Bag.SetShades({});
  Bag.Big = 1;
  Bag.SetCaption("x");
  Bag.Value = Null();
  Bag.OnClick = TNotifyEvent(&Bag, &TBag::Click);
  for (const char* Name : {"Count", "Shades", "Big", "Caption", "Value", "OnClick"})
    EXPECT_FALSE(IsDefault(Name)) << Name;

  EXPECT_TRUE(IsStoredProp(&Bag, "Caption"));
  Bag.SetCaption("skip");
  EXPECT_FALSE(IsStoredProp(&Bag, "Caption"));
  EXPECT_FALSE(IsStoredProp(&Bag, "Name"));
}

TEST(TypInfo, ObjectsAndMethodsByProperty) {
  TBag Bag(nullptr);
  TComponent Other(nullptr);
  SetObjectProp(&Bag, "Link", &Other);
  EXPECT_EQ(GetObjectProp(&Bag, "Link"), &Other);
  EXPECT_EQ(GetObjectProp(&Bag, "Link", TBag::StaticClass()), nullptr);
  EXPECT_EQ(GetObjectProp(&Bag, "Font"), Bag.Font());

  // Binding by name, as the form reader does, and back to the name.
  SetMethodProp(&Bag, "OnClick", Bag.MethodAddress("BagClick"));
  Bag.OnClick(&Bag);
  EXPECT_EQ(Bag.Clicks, 1);
  EXPECT_EQ(Bag.MethodName(GetMethodProp(&Bag, "OnClick")), "BagClick");
  SetMethodProp(&Bag, "OnValidate", Bag.MethodAddress("BagValidate"));
  bool Accept = true;
  Bag.OnValidate(&Bag, Accept);
  EXPECT_FALSE(Accept);
  // Another signature does not bind, and the event keeps its handler.
  EXPECT_THROW(SetMethodProp(&Bag, "OnClick", Bag.MethodAddress("BagValidate")),
               EPropertyConvertError);
  EXPECT_EQ(Bag.MethodName(GetMethodProp(&Bag, "OnClick")), "BagClick");
  SetMethodProp(&Bag, "OnClick", TMethod());
  EXPECT_FALSE(Bag.OnClick.Assigned());
}

} // namespace
