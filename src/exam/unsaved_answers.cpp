// Asking before answers not yet saved are lost.
#include "exam/unsaved_answers.h"

#include "exam/test_state.h"
#include "ui/window.h"

bool confirm_discard(Console& con, const TestState& test, Discarding what) {
    if (!test.answers_unsaved) return true;
    const char* question = what == Discarding::quit
                               ? "Your answers have not been saved.  Do you wish to quit anyway?"
                               : "Your answers have not been saved.  Do you wish to discard them?";
    return ask_yes_no(con, question, true);
}
