#pragma once
// The name of a subject block of question numbers, as the report shows it.
#include <string>

// The working set that is exactly the hundreds block, else the block's numbers: "3400 to 3499"
// is "Weather services".
std::string subject_name(int block);
