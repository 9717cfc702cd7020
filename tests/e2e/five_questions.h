#pragma once
// A small bank for the end-to-end tests of whole sessions.

// Five questions, 3001 to 3005, whose answers are B, A, C, A, B.
inline const char* const five_questions =
    "3001|B|Which is the second letter?|Alpha|Bravo|Charlie|Bravo is B.|Alpha is A.|Charlie is C.\n"
    "3002|A|Which is the first letter?|Alpha|Bravo|Charlie|Alpha is A.|Bravo is B.|Charlie is C.\n"
    "3003|C|Which is the third letter?|Alpha|Bravo|Charlie|Charlie is C.|Alpha is A.|Bravo is B.\n"
    "3004|A|Which comes before B?|Alpha|Bravo|Charlie|Alpha comes first.|Not Bravo.|Not Charlie.\n"
    "3005|B|Which comes between A and C?|Alpha|Bravo|Charlie|Bravo is between.|Not Alpha.|Not "
    "Charlie.\n";
