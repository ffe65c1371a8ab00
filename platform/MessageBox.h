#pragma once

#include <cstddef>
#include <string>

inline constexpr const char* programTitle = "Skellow";

// A modal message box with an OK button only and no icon.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& text, const std::string& title) = 0;
};

// Makes `box` the one every message goes to; it is not owned. nullptr restores the
// fallback, which writes the message to standard error.
void installMessageBox(MessageBox* box);

void showMessage(const std::string& text, const std::string& title = programTitle);

// How many messages have been shown so far: a handler that sees the count change knows that a
// modal box came between the event it handles and what it does next.
std::size_t messagesShown();
