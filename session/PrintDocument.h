// The print document of the main window's picture: a one-paragraph rich-text
// file whose field links the picture file without storing it.
#pragma once

#include <filesystem>
#include <string>

namespace kelvara::session {

enum class ViewPicture : int { Geometry = 192, Loads = 193 };

// "BeamViews.bmp" for the geometry picture, "BeamLoads.bmp" for the loads.
std::filesystem::path PrintPicturePath(const std::filesystem::path& programFolder, ViewPicture picture);

// The document's bytes. The picture path is written between double quotes
// with '\', '{' and '}' escaped and every character outside ASCII as a
// Unicode escape, so that no folder name can end the field or the document
// early.
std::string PrintDocumentRtf(const std::filesystem::path& picturePath);

}  // namespace kelvara::session
