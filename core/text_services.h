#pragma once
// Cleaning texts and rounding number texts.
#include <string>

namespace core {

std::string CLEANSTR(const std::string& text, int option);  // 2: drop every blank and tab; 8: leading ones
void ROUND1(std::string& t);                                 // one decimal, in place
std::string UCASE(std::string text);                         // letters a .. z to upper case

}  // namespace core
