// Tool images: pictures read from .qxf files in the images directory, and
// the cache through which every tool naming one image shares one bitmap.
#pragma once
#include <windows.h>

#include <string>

// "%s\%s.qxf" of the images directory (made when missing) and the name.
std::string ImagePath(const std::string& name);

// A bitmap from an image file, or null. With report set, an unreadable
// file, a damaged one or one captured on a display of another depth is
// told to the user; a DOS device name is refused silently either way.
HBITMAP ReadImageFile(const std::string& path, bool report);

// The cached bitmap of a named image, read on first use; null (reported)
// when it cannot be loaded. Names are exact and case-sensitive; a name of
// more than 8 characters is taken by its first 8, as DOS would open it.
// Every bitmap given is one more reference: give it back with
// ReleaseToolImage when the tool that holds it drops it or goes.
HBITMAP LoadToolImage(const std::string& name);
// One reference fewer; the bitmap is deleted with its last one. Null and
// bitmaps the cache does not hold are ignored.
void ReleaseToolImage(void* picture);
// Swaps a tool's picture: the new one is kept, the old one released.
void ReplaceToolImage(void*& picture, HBITMAP replacement);

// The image name of a cached bitmap, or "".
std::string ImageNameOf(HBITMAP bitmap);
// How many images the cache holds now.
int CachedImageCount();
