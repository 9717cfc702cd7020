#include "exam/question_page.h"

#include <algorithm>

#include "common/page_layout.h"
#include "common/wrap.h"
#include "exam/exam.h"
#include "exam/question_of.h"
#include "ui/window.h"

namespace {

using namespace page_layout;

constexpr const char* RULE = "-----------------------------------------------------";  // 53
constexpr const char* CUT_MARK = "...";
constexpr int CUT_MARK_WIDTH = 3;

char letter(int code) {
    return static_cast<char>('@' + code);
}

// Of the two wrong answers in A, B, C order, is the chosen one the first?
bool is_first_wrong(int choice, int correct) {
    return choice == 1 || (choice == 2 && correct == 1);
}

// The rows of the page: from TOP_ROW down to the row above the alert row, where messages and
// prompts go.
int last_page_row(const Console& con) {
    return con.term.rows() - 4;
}

// A text of the page, and the screen lines it may take.
struct Block {
    const char* text = nullptr;
    int column = 0;
    int lines = 0;  // as many as it needs, until the page is fitted
};

int width_of(const Block& block) {
    return RIGHT_COLUMN - block.column;
}

// What a page shows, top to bottom, besides its fixed rows: the question, the three answers
// and, for a locked entry not answered right, the comment and the comment on the choice.
struct Layout {
    Block blocks[6];
    int count = 0;
    int fixed_rows = 0;  // the blank rows before the answers, the rule, the verdict, ...
    bool verdict = false;
    bool right = false;
    int comment = -1;  // the index of each block, -1 when it is not shown
    int wrong = -1;

    int add(const char* text, int column) {
        blocks[count] = {text, column, 0};
        blocks[count].lines = wrapped_lines(text, width_of(blocks[count]));
        return count++;
    }
};

Layout lay_out(const TestEntry& entry, const QuestionPage& page) {
    const QuestionTexts& texts = page.texts;
    Layout layout;
    layout.add(texts.question, TEXT_COLUMN);
    for (const char* answer : texts.answers)
        layout.add(answer, TEXT_COLUMN);
    layout.fixed_rows = 3;  // a blank row before each answer
    if ((entry.status & ENTRY_LOCKED) == 0) return layout;
    layout.verdict = true;
    layout.fixed_rows += 2;  // the rule and the verdict
    layout.right = entry.choice == page.correct_answer;
    if (layout.right) return layout;
    if (texts.comment[0] != '\0') layout.comment = layout.add(texts.comment, REVEAL_COLUMN);
    const char* wrong = REMINDER;
    if (entry.choice != 0) {
        wrong = is_first_wrong(entry.choice, page.correct_answer) ? texts.first_wrong
                                                                  : texts.second_wrong;
    }
    if (wrong[0] != '\0') {
        layout.wrong = layout.add(wrong, REVEAL_COLUMN);
        ++layout.fixed_rows;  // the blank row before it
    }
    return layout;
}

// Gives each text at most as many lines as the longest one may have, as many as still fit,
// and the rows left over to the first of the texts cut, in page order.
void fit(Layout& layout, int rows) {
    const int room = rows - layout.fixed_rows;
    auto rows_at = [&](int cap) {
        int total = 0;
        for (int i = 0; i < layout.count; ++i)
            total += std::min(layout.blocks[i].lines, cap);
        return total;
    };
    int cap = 0;
    for (int i = 0; i < layout.count; ++i)
        cap = std::max(cap, layout.blocks[i].lines);
    while (cap > 1 && rows_at(cap) > room)
        --cap;
    int left = room - rows_at(cap);
    for (int i = 0; i < layout.count; ++i) {
        Block& block = layout.blocks[i];
        const int extra = std::max(0, std::min(block.lines - cap, left));
        left -= extra;
        block.lines = std::min(block.lines, cap) + extra;
    }
}

// Writes the text in at most `lines` screen lines from (row, column); a text that needs more
// ends its last line in the cut mark. Returns the row below the last line.
std::int16_t draw_block(Console& con, const Block& block, std::int16_t row) {
    const char* rest = block.text;
    for (int line = 1;; ++line, ++row) {
        const bool last_allowed = line == block.lines;
        WrapPiece piece = next_wrap_piece(rest, width_of(block));
        const bool cut = last_allowed && !piece.last;
        if (cut) piece = next_wrap_piece(rest, width_of(block) - CUT_MARK_WIDTH);
        win_printf_at(con, row, static_cast<std::int16_t>(block.column), "%.*s",
                      static_cast<int>(piece.length), rest);
        if (cut) win_printf(con, "%s", CUT_MARK);
        if (piece.last || last_allowed) return static_cast<std::int16_t>(row + 1);
        rest += piece.resume;
    }
}

void show_reveal(Console& con, const Layout& layout, const QuestionPage& page, std::int16_t r) {
    win_printf_at(con, r, REVEAL_COLUMN, "%s", RULE);
    if (layout.right) {
        win_printf_at(con, r + 1, REVEAL_COLUMN, "You are correct.");
        return;
    }
    if (page.correct_answer == ANSWER_ANY) {
        win_printf_at(con, r + 1, REVEAL_COLUMN, "The correct answer is: ANY/NONE");
    } else {
        win_printf_at(con, r + 1, REVEAL_COLUMN, "The correct answer is: %c",
                      letter(page.correct_answer));
    }
    r = static_cast<std::int16_t>(r + 2);
    if (layout.comment >= 0) r = draw_block(con, layout.blocks[layout.comment], r);
    if (layout.wrong >= 0)
        draw_block(con, layout.blocks[layout.wrong], static_cast<std::int16_t>(r + 1));
}

}  // namespace

QuestionPage show_question(Exam& exam) {
    const TestEntry& entry = exam.test.entries[exam.test.current_question];
    const QuestionRecord& record = question_of(exam.bank, entry.record);
    QuestionPage page{question_texts(record), record.answer, {}};
    Layout layout = lay_out(entry, page);
    fit(layout, last_page_row(exam.con) - TOP_ROW + 1);
    win_printf_at(exam.con, TOP_ROW, NUMBER_COLUMN, "%d.", record.number);
    std::int16_t r = draw_block(exam.con, layout.blocks[0], TOP_ROW);
    for (int code = 1; code <= 3; ++code) {
        ++r;
        if (entry.choice == code) {
            win_printf_at(exam.con, r, MARKER_COLUMN, ">> %c. ", letter(code));
        } else {
            win_printf_at(exam.con, r, LABEL_COLUMN, "%c. ", letter(code));
        }
        page.answer_rows[code - 1] = r;
        r = draw_block(exam.con, layout.blocks[code], r);
    }
    if (layout.verdict) show_reveal(exam.con, layout, page, r);
    return page;
}

void mark_choice(Console& con, const AnswerRows& rows, int code) {
    for (const std::int16_t row : rows)
        win_printf_at(con, row, MARKER_COLUMN, "  ");
    // Modulo 4, so that a key's own code ('B', 'b' or '2') marks the same row as its answer
    // code (2): the three spellings of each answer lie 1, 2 or 3 past a multiple of 4.
    const int answer = code % 4;
    if (answer >= 1) win_printf_at(con, rows[answer - 1], MARKER_COLUMN, ">>");
}
