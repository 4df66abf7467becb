#pragma once

#include <string>

// The libraries' texts are in the Western code page (Windows-1252); the
// catalogue holds UTF-8. A character the code page lacks becomes "?".
std::string versWindows1252(const std::string& utf8);
std::string depuisWindows1252(const std::string& octets);
