/*
 * Passes each message to one current box, which starts as the stderr fallback.
 */
#include "platform/MessageBox.h"

#include <cstdio>

namespace {

class StderrMessageBox final : public MessageBox {
public:
    void show(const std::string& text, const std::string& title) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
};

StderrMessageBox fallback;
MessageBox* current = &fallback;
std::size_t shown = 0;

} // namespace

void installMessageBox(MessageBox* box) {
    current = box ? box : &fallback;
}

void showMessage(const std::string& text, const std::string& title) {
    // Counted before the box opens, so code running while it is up already sees the change.
    ++shown;
    current->show(text, title);
}

std::size_t messagesShown() {
    return shown;
}
