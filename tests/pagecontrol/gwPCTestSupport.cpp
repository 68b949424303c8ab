#include "gwPCTestSupport.h"

#include <string>

#include "platform/classes/TypInfo.h"

GW_DEFINE_CLASS(TRowsTestPainter) {}
GW_DEFINE_CLASS(TMultiSelectTestPainter) {}
GW_DEFINE_CLASS(TRecordingTestPainter) {}
GW_DEFINE_CLASS(TCountingTabControl) {}

TCountingTabControl::TCountingTabControl(TComponent* AOwner) : TgwTabControl(AOwner) {
  SetOnChanging(TgwTabChangingEvent(this, &TCountingTabControl::Changing));
  SetOnChange(TNotifyEvent(this, &TCountingTabControl::Changed));
}

TRecordingTestPainter* TCountingTabControl::Recorder() {
  return dynamic_cast<TRecordingTestPainter*>(Painter());
}

void TCountingTabControl::Changing(TObject*, bool& Allow) {
  Events.push_back("changing " + std::to_string(TabIndex()));
  Allow = AllowChange;
}

void TCountingTabControl::Changed(TObject*) {
  Events.push_back("change " + std::to_string(TabIndex()));
}

Integer TRowsTestPainter::CalculateTabNormalWidth(const TgwPCTabViewInfo* Tab) {
  return Integer(std::stol(Tab->Caption()));
}

void gwPCTest::SetUp() {
  gwControlsTestBase::SetUp();
  // The standard look: controls of Style 0 get the Tabs painter.
  gwRootLookAndFeel()->SetKind(lfStandard);
  Form = NewForm(50, 50, 600, 400);
  Form->Show();
  Headless::ProcessMessages();
}

void gwPCTest::TearDown() {
  delete Form;
  Form = nullptr;
  UnregisterTestPainters();
}

TgwTabControl* gwPCTest::NewTabControl(std::initializer_list<const char*> Captions, TRect Bounds) {
  auto* Tabs = NewChild<TgwTabControl>(Form, Bounds);
  for (const char* Caption : Captions)
    Tabs->Tabs()->Add(Caption);
  Headless::ProcessMessages();
  return Tabs;
}

void gwPCTest::RegisterTestPainters() {
  TgwPCPaintersFactory::RegisterPainterClass(gwPCPainterClass<TRowsTestPainter>());
  TgwPCPaintersFactory::RegisterPainterClass(gwPCPainterClass<TMultiSelectTestPainter>());
  TgwPCPaintersFactory::RegisterPainterClass(gwPCPainterClass<TRecordingTestPainter>());
}

void gwPCTest::UnregisterTestPainters() {
  TgwPCPaintersFactory::UnregisterPainterClass(gwPCPainterClass<TRecordingTestPainter>());
  TgwPCPaintersFactory::UnregisterPainterClass(gwPCPainterClass<TMultiSelectTestPainter>());
  TgwPCPaintersFactory::UnregisterPainterClass(gwPCPainterClass<TRowsTestPainter>());
}
