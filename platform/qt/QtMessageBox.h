#pragma once

#include "platform/MessageBox.h"

// The message box of the desktop: modal, an OK button only, no icon.
class QtMessageBox final : public MessageBox {
public:
    void show(const std::string& text, const std::string& title) override;
};
