#include "ui/help.h"

#include "platform/keys.h"
#include "ui/window.h"

const char* const help_pages[] = {
    "Help screen #1 - active KEYS\\n"
    "\\n"
    "A or 1      selects answer A.\\n"
    "B or 2      selects answer B.\\n"
    "C or 3      selects answer C.\\n"
    "G           'goes' to the first unanswered question.\\n"
    "M           'goes' to the next 'missed' question (note,\\n"
    "            the test must have been scored, or immediate\\n"
    "            feedback mode must be on.\\n"
    "H           displays these help screens.\\n"
    "ESC         exits back to the options menu, and \\n"
    "            is perfectly safe to do during a test.\\n"
    "CR, '+', TAB, DOWN ARROW   select the next question.\\n"
    "'-', SHIFT TAB, UP ARROW   select the prior question.\\n",

    "Help screen #2 - answering questions\\n"
    "\\n"
    "Pressing the 'A' key takes you into the question set.  You may select an answer and later "
    "go back to the same question and change your mind.  Once you have answered all of the "
    "questions in a set, you should return to the options menu and select the 'score the test' "
    "option.  Then you can press the 'A' key and review your answers (but not change them).  "
    "Also, you may elect to turn on the 'immediate feedback' mode. When you do this, you get "
    "instant results on a question by question basis.  In this mode, you cannot change your "
    "answer once you see the results.  Many of the questions refer to external figures and "
    "tables.  You will need to have these tables and figures available to you in hardcopy form.  "
    "Hint, take a razor blade and cut them out of your study guide.",

    "Help Screen #3 - in general\\n"
    "\\n"
    "Other selections from the option menu allow you to 'peek' at your current score, although "
    "it doesn't say which questions you have missed, only how many.  You may also save a session "
    "for later completion.  The program starts with a default set of 60 questions (real life "
    "mode), but you can set the number as high as 200 for more intense practise.  Each time you "
    "change the number of questions, the program automatically generates a new set.  You can "
    "select a new set at any time.  When a new set is selected, any previous score is lost.  "
    "Questions are always selected randomly.  Press 'W' at the options menu to choose the "
    "'working set' they are drawn from: PP-ASEL (the default), PP-INST, or a single subject "
    "area, such as regulations or weather, to drill one subject at a time.\\n"
    "\\n"
    "Once a test is scored, or answered with immediate feedback on, 'R' at the options menu "
    "makes a new test of the questions you answered wrongly or left unanswered.",

    "Help screen #4 - lend a hand\\n"
    "\\n"
    "Skelvane began as a small drill program that student pilots wrote for one another while "
    "they studied for the private pilot knowledge test, and volunteers have kept it and its "
    "question database going ever since.  The questions were written by people, so some may "
    "hold errors or may have fallen behind a change in the rules: the regulations and the FAA's "
    "own handbooks always come first.  If you find a question that is wrong, unclear or out of "
    "date, please report it, and if you can spare the time, help us check and extend the "
    "question database.\\n"
    "\\n"
    "The program and its database may be copied and passed on freely, but not for profit.",

    nullptr,
};

void show_help(Console& con) {
    for (const char* const* page = help_pages; *page != nullptr; ++page) {
        win_clear(con);
        wrap_text(con, *page, 10, 2, 70);
        if (press_any_key(con) == keys::ESC) return;
    }
}
