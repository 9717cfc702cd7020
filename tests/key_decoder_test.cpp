#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/keys.h"

namespace {

constexpr int PAUSE = -2;  // no key for longer than any wait
constexpr int KEY_HOME = 0406;
constexpr int KEY_F13 = 0410 + 13;
constexpr int KEY_ENTER = 0527;
constexpr int KEY_CTRL_UP = 567;  // an extended key terminfo may know, above KEY_MAX

// Keys as curses gives them, with pauses between them where a person would leave one.
class ScriptedKeys final : public KeySource {
public:
    explicit ScriptedKeys(std::vector<int> keys) : keys_(keys.begin(), keys.end()) {}
    int next(int) override {
        if (keys_.empty()) return NONE;
        const int key = keys_.front();
        keys_.pop_front();
        return key == PAUSE ? NONE : key;
    }
    void unread(int key) override { keys_.push_front(key); }
    bool empty() const { return keys_.empty(); }

private:
    std::deque<int> keys_;
};

std::vector<int> codes(const std::string& bytes) {
    std::vector<int> keys;
    for (const char b : bytes)
        keys.push_back(static_cast<unsigned char>(b));
    return keys;
}

// Everything the program would be given for the script.
std::vector<int> decode_all(const std::vector<int>& script) {
    ScriptedKeys source(script);
    std::vector<int> decoded;
    while (!source.empty()) {
        const int first = source.next(1000);
        if (first == KeySource::NONE) continue;
        const int key = decode_key(first, source);
        if (key != keys::NO_COMMAND) decoded.push_back(key);
    }
    return decoded;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(KeyDecoder, UnknownSequencesAndAltCombinationsArriveAsNothing) {
    struct Case {
        const char* what;
        std::vector<int> script;
        std::vector<int> keys;
    };
    const std::vector<int> x = {'x'};
    const Case cases[] = {
        {"plain keys", codes("a1\r\t\x7f"), {'a', '1', '\r', '\t', 0x7f}},
        {"lone Esc", {27, PAUSE, 'x'}, {27, 'x'}},
        {"Esc at the very end", {27}, {27}},
        {"Esc Esc", {27, 27, PAUSE}, {27, 27}},
        {"Esc then a cursor key", {27, keys::DOWN}, {27, keys::DOWN}},
        {"Alt-x", codes("\033x") + x, {'x'}},
        {"Alt-Enter", codes("\033\r") + x, {'x'}},
        {"CSI with parameters", codes("\033[1;5A") + x, {'x'}},
        {"CSI with a tilde", codes("\033[15;5~") + x, {'x'}},
        {"SS3 with a modifier", codes("\033O2P") + x, {'x'}},
        {"console F1", codes("\033[[A") + x, {'x'}},
        {"paste bracket", codes("\033[200~hi\033[201~"), {'h', 'i'}},
        {"CSI cut short", {27, '[', PAUSE, 'x'}, {'x'}},
        {"Ctrl-Space", {0, 'b', 0, 'h'}, {'b', 'h'}},
        {"keypad Enter", {KEY_ENTER}, {keys::ENTER}},
        {"keys no screen uses", {KEY_HOME, KEY_F13, KEY_CTRL_UP, 'k'}, {'k'}},
        {"keys the screens use",
         {keys::UP, keys::DOWN, keys::BACK_TAB, keys::BACKSPACE_KEY},
         {keys::UP, keys::DOWN, keys::BACK_TAB, keys::BACKSPACE_KEY}},
        {"bytes above 127", {0xAF, 0xE9}, {0xAF, 0xE9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_all(c.script), c.keys) << c.what;
}
