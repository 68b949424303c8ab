#pragma once
// The rows of the painter gallery: each draws one kind of element with a
// painter at a point (the row's top left).

#include "core/gwLookAndFeelPainters.h"

class TgwCanvas;

void Buttons(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void Navigator(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void Headers(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void Footer(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void Indicators(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void CheckBoxes(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void RadioButtons(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void ScrollBars(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void ExpandButtons(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
// Three tabs, the first selected, on a strip 22 pixels down.
void Tabs(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
void Clock(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y);
