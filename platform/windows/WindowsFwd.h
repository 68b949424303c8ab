#pragma once
// Declarations of the window system's classes and records.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TWindowBackEnd;
struct CREATESTRUCT;
struct MINMAXINFO;
struct MSG;
struct NCCALCSIZE_PARAMS;
struct PAINTSTRUCT;
struct SCROLLINFO;
struct WINDOWPOS;
struct WNDCLASS;
