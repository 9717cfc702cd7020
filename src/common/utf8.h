#pragma once
// Writing a Unicode character as UTF-8: for the texts the programs print and the rows the tests
// read back from a screen.
#include <string>

void append_utf8(std::string& out, char32_t c);
