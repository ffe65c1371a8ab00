/*
 * Puts itself in place as the program's message box, so that code under test which shows a message
 * carries on and leaves its text and title in a list.
 */
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

// Answers every message box at once and remembers it. Installed for its lifetime.
class MessageRecorder final : public MessageBox {
public:
    struct Message {
        std::string text;
        std::string title;
        bool operator==(const Message&) const = default;
    };

    MessageRecorder() { installMessageBox(this); }
    // Installs none rather than the box that was there before, so nested recorders do not hand
    // back to the outer one.
    ~MessageRecorder() override { installMessageBox(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void show(const std::string& text, const std::string& title) override {
        messages.push_back({text, title});
    }

    std::vector<Message> messages;
};
