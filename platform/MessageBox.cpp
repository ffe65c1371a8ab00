/*
 * Sends each message to the installed box, or to standard error while none is installed.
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

} // namespace

void installMessageBox(MessageBox* box) {
    // Only the pointer is kept, so a box must outlive its time as the current one.
    current = box ? box : &fallback;
}

void showMessage(const std::string& text, const std::string& title) {
    current->show(text, title);
}
