// Integer properties whose values descriptions write by name: colours and
// character sets of fonts as well as of controls, read and written back.

#include "platform/classes/FormText.h"
#include "tests/support/FormsTestSupport.h"

namespace {

using PropertyTypes = FormsTest;

TEST_F(PropertyTypes, FontColoursAndCharsetsReadAndWriteByName) {
  TForm Form(nullptr);
  ReadComponentFromText("object Named: TForm\n"
                        "  Color = clBtnFace\n"
                        "  Font.Charset = RUSSIAN_CHARSET\n"
                        "  Font.Color = clWindowText\n"
                        "end\n",
                        &Form);
  EXPECT_EQ(Form.Color(), clBtnFace);
  EXPECT_EQ(Form.Font()->Charset(), RUSSIAN_CHARSET);
  EXPECT_EQ(Form.Font()->Color(), clWindowText);
  const String Text = WriteComponentToText(&Form);
  EXPECT_NE(Text.find("\n  Font.Charset = RUSSIAN_CHARSET\n"), String::npos) << Text;
  EXPECT_NE(Text.find("\n  Font.Color = clWindowText\n"), String::npos) << Text;

  // The default set is not written; a value without a name is written as
  // a number and read back.
  Form.Font()->SetCharset(DEFAULT_CHARSET);
  Form.Font()->SetColor(0x123456);
  const String Plain = WriteComponentToText(&Form);
  EXPECT_EQ(Plain.find("Font.Charset"), String::npos) << Plain;
  EXPECT_NE(Plain.find("\n  Font.Color = 1193046\n"), String::npos) << Plain;

  ReadComponentFromText("object Named: TForm\n  Font.Charset = DEFAULT_CHARSET\n"
                        "  Font.Color = clNone\nend\n",
                        &Form);
  EXPECT_EQ(Form.Font()->Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(Form.Font()->Color(), clNone);
  EXPECT_THROW(
      ReadComponentFromText("object Named: TForm\n  Font.Charset = KLINGON_CHARSET\nend\n", &Form),
      EReadError);
}

} // namespace
