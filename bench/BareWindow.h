#pragma once

#include <memory>

class QWidget;

// A plain window of the options dialog's size with one label and one button.
std::unique_ptr<QWidget> makeBareWindow();
