#include "platform/controls/PropertyTypes.h"

#include <cctype>
#include <iterator>

#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Colors.h"

namespace {

struct TIdent {
  Integer Value;
  const char* Name;
};

const TIdent Colors[] = {{clBlack, "clBlack"},
                         {clMaroon, "clMaroon"},
                         {clGreen, "clGreen"},
                         {clOlive, "clOlive"},
                         {clNavy, "clNavy"},
                         {clPurple, "clPurple"},
                         {clTeal, "clTeal"},
                         {clGray, "clGray"},
                         {clSilver, "clSilver"},
                         {clRed, "clRed"},
                         {clLime, "clLime"},
                         {clYellow, "clYellow"},
                         {clBlue, "clBlue"},
                         {clFuchsia, "clFuchsia"},
                         {clAqua, "clAqua"},
                         {clWhite, "clWhite"},
                         {clLtGray, "clLtGray"},
                         {clDkGray, "clDkGray"},
                         {clMoneyGreen, "clMoneyGreen"},
                         {clSkyBlue, "clSkyBlue"},
                         {clCream, "clCream"},
                         {clMedGray, "clMedGray"},
                         {clNone, "clNone"},
                         {clDefault, "clDefault"},
                         {clScrollBar, "clScrollBar"},
                         {clBackground, "clBackground"},
                         {clActiveCaption, "clActiveCaption"},
                         {clInactiveCaption, "clInactiveCaption"},
                         {clMenu, "clMenu"},
                         {clWindow, "clWindow"},
                         {clWindowFrame, "clWindowFrame"},
                         {clMenuText, "clMenuText"},
                         {clWindowText, "clWindowText"},
                         {clCaptionText, "clCaptionText"},
                         {clActiveBorder, "clActiveBorder"},
                         {clInactiveBorder, "clInactiveBorder"},
                         {clAppWorkSpace, "clAppWorkSpace"},
                         {clHighlight, "clHighlight"},
                         {clHighlightText, "clHighlightText"},
                         {clBtnFace, "clBtnFace"},
                         {clBtnShadow, "clBtnShadow"},
                         {clGrayText, "clGrayText"},
                         {clBtnText, "clBtnText"},
                         {clInactiveCaptionText, "clInactiveCaptionText"},
                         {clBtnHighlight, "clBtnHighlight"},
                         {cl3DDkShadow, "cl3DDkShadow"},
                         {cl3DLight, "cl3DLight"},
                         {clInfoText, "clInfoText"},
                         {clInfoBk, "clInfoBk"},
                         {clHotLight, "clHotLight"},
                         {clGradientActiveCaption, "clGradientActiveCaption"},
                         {clGradientInactiveCaption, "clGradientInactiveCaption"},
                         {clMenuHighlight, "clMenuHighlight"},
                         {clMenuBar, "clMenuBar"}};

const TIdent Cursors[] = {{crDefault, "crDefault"},
                          {crNone, "crNone"},
                          {crArrow, "crArrow"},
                          {crCross, "crCross"},
                          {crIBeam, "crIBeam"},
                          {crSize, "crSize"},
                          {crSizeNESW, "crSizeNESW"},
                          {crSizeNS, "crSizeNS"},
                          {crSizeNWSE, "crSizeNWSE"},
                          {crSizeWE, "crSizeWE"},
                          {crUpArrow, "crUpArrow"},
                          {crHourGlass, "crHourGlass"},
                          {crDrag, "crDrag"},
                          {crNoDrop, "crNoDrop"},
                          {crHSplit, "crHSplit"},
                          {crVSplit, "crVSplit"},
                          {crMultiDrag, "crMultiDrag"},
                          {crSQLWait, "crSQLWait"},
                          {crNo, "crNo"},
                          {crAppStart, "crAppStart"},
                          {crHelp, "crHelp"},
                          {crHandPoint, "crHandPoint"},
                          {crSizeAll, "crSizeAll"}};

const TIdent Charsets[] = {{ANSI_CHARSET, "ANSI_CHARSET"},
                           {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
                           {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
                           {MAC_CHARSET, "MAC_CHARSET"},
                           {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
                           {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
                           {JOHAB_CHARSET, "JOHAB_CHARSET"},
                           {GB2312_CHARSET, "GB2312_CHARSET"},
                           {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
                           {GREEK_CHARSET, "GREEK_CHARSET"},
                           {TURKISH_CHARSET, "TURKISH_CHARSET"},
                           {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
                           {HEBREW_CHARSET, "HEBREW_CHARSET"},
                           {ARABIC_CHARSET, "ARABIC_CHARSET"},
                           {BALTIC_CHARSET, "BALTIC_CHARSET"},
                           {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
                           {THAI_CHARSET, "THAI_CHARSET"},
                           {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
                           {OEM_CHARSET, "OEM_CHARSET"}};

bool SameName(const String& A, const char* B) {
  size_t I = 0;
  for (; I < A.size() && B[I]; ++I)
    if (std::tolower(static_cast<unsigned char>(A[I])) !=
        std::tolower(static_cast<unsigned char>(B[I])))
      return false;
  return I == A.size() && !B[I];
}

template <size_t N> TIdentToInt IdentToInt(const TIdent (&Table)[N]) {
  return [&Table](const String& Ident, Integer& Value) {
    for (const TIdent& Each : Table)
      if (SameName(Ident, Each.Name)) {
        Value = Each.Value;
        return true;
      }
    return false;
  };
}

template <size_t N> TIntToIdent IntToIdent(const TIdent (&Table)[N]) {
  return [&Table](Integer Value, String& Ident) {
    for (const TIdent& Each : Table)
      if (Each.Value == Value) {
        Ident = Each.Name;
        return true;
      }
    return false;
  };
}

} // namespace

const TTypeInfo* CursorTypeInfo() {
  static const TTypeInfo* const Info =
      gw_typinfo::MakeOrdinal(tkInteger, "TCursor", otSLong, -0x7FFFFFFF - 1, 0x7FFFFFFF);
  return Info;
}

void RegisterControlIdents() {
  RegisterIntegerConsts(ColorTypeInfo(), IdentToInt(Colors), IntToIdent(Colors));
  RegisterIntegerConsts(CursorTypeInfo(), IdentToInt(Cursors), IntToIdent(Cursors));
  RegisterIntegerConsts(FontCharsetTypeInfo(), IdentToInt(Charsets), IntToIdent(Charsets));
}

void UnregisterControlIdents() {
  UnregisterIntegerConsts(ColorTypeInfo());
  UnregisterIntegerConsts(CursorTypeInfo());
  UnregisterIntegerConsts(FontCharsetTypeInfo());
}
