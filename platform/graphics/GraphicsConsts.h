#pragma once
// The drawing library's one string table: every user-visible text of the
// graphics library is a line here, raised as throw E(&SName, {Args}). New
// texts take the next free identifier (the library uses 62400..62599).

#include "platform/rtl/ResStrings.h"

#define GW_GRAPHICS_RESOURCE_STRINGS(X, T)                                                         \
  X(T, SOutOfResources, 62400, "Out of system resources")                                          \
  X(T, SNoCanvasHandle, 62401, "Canvas does not allow drawing")                                    \
  X(T, SInvalidBitmap, 62410, "Bitmap image is not valid")                                         \
  X(T, SInvalidBitmapSize, 62411, "Invalid bitmap size (%d x %d)")                                 \
  X(T, SInvalidPixelFormat, 62412, "Invalid pixel format")                                         \
  X(T, SScanLine, 62413, "Scan line index out of range")                                           \
  X(T, SInvalidIcon, 62414, "Icon image is not valid")                                             \
  X(T, SChangeIconSize, 62415, "Cannot change the size of an icon")                                \
  X(T, SChangeGraphicSize, 62416, "Cannot change the size of a %s")                                \
  X(T, SEmptyImage, 62417, "Cannot save an empty image")                                           \
  X(T, SInvalidMetafile, 62418, "Metafile is not valid")                                           \
  X(T, SInvalidPng, 62420, "PNG image is not valid")                                               \
  X(T, SPngWriteError, 62421, "Cannot write the PNG image")                                        \
  X(T, SJPEGError, 62422, "JPEG error #%d")                                                        \
  X(T, SUnknownExtension, 62423, "Unknown picture file extension (.%s)")                           \
  X(T, SUnknownStreamFormat, 62424, "Unsupported stream format")                                   \
  X(T, SVBitmaps, 62430, "Bitmaps")                                                                \
  X(T, SVPortableNetworkGraphics, 62431, "Portable Network Graphics")                              \
  X(T, SVJPEGImageFile, 62432, "JPEG Image File")                                                  \
  X(T, SVIcons, 62433, "Icons")                                                                    \
  X(T, SVMetafiles, 62434, "Metafiles")                                                            \
  X(T, SVEnhancedMetafiles, 62435, "Enhanced Metafiles")                                           \
  X(T, SInvalidImageSize, 62440, "Invalid image size")                                             \
  X(T, SImageIndexError, 62441, "Invalid image list index")                                        \
  X(T, SAddImageError, 62442, "Failed to add image")                                               \
  X(T, SReplaceImageError, 62443, "Failed to replace image")

GW_DECLARE_RESOURCE_STRINGS(gwGraphicsStrings, GW_GRAPHICS_RESOURCE_STRINGS)
