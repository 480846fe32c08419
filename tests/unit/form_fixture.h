// The program's own form files and pictures, as the reader sees them.
#pragma once

#include "platform/definition_reader.h"

#include <string>
#include <vector>

namespace lansun::test {

std::string readFile(const std::string& path);
std::vector<FormSource> programForms();
PictureResolver programPictures();
ReadLimits programLimits();

} // namespace lansun::test
