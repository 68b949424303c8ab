#pragma once
// Declarations of the drawing library's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TBitmap;
class TBrush;
class TCanvas;
class TCustomImageList;
class TDragImageList;
class TFont;
class TGraphic;
class TGraphicsObject;
class TIcon;
class TImageList;
class TJPEGImage;
class TPen;
class TPicture;
class TPngImage;
class TSurface;
