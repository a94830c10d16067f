// Saving the drawn map view (the whole map texture) as a PNG file.
#pragma once
#include <string>

namespace UV {
class Widget;
}

/// `path` with ".png" appended unless it already ends, byte for byte, in
/// ".png" after at least one other character.
std::string imageExportPath(const std::string& path);
/// Adds the extension when missing and writes the PNG.
void saveImage(const std::string& path);
/// Writes the map texture at its own size; 0 on success. Without a map on
/// display, or when the file cannot be written, it warns and writes nothing.
int savePng(const char* path);
/// "Save Image...": asks for a file name and saves there.
void saveImageAs(UV::Widget* sender, void* data);
