// Subject names from the working sets that are one hundreds block each.
#include "report/subject_name.h"

#include "bank/working_sets.h"

std::string subject_name(int block) {
    for (const WorkingSet* set = working_sets; set->ranges != nullptr; ++set) {
        const QuestionRange& range = set->ranges[0];
        if (range.low == block && range.high == block + 99) return set->name;
    }
    return std::to_string(block) + "-" + std::to_string(block + 99);
}
