/*
 * Builds a small window with fixed positions and no layout.
 */
#include "BareWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

std::unique_ptr<QWidget> makeBareWindow() {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare window"));
    window->setFixedSize(635, 442);
    // The window is the parent of both children and deletes them with itself.
    auto* label = new QLabel(QStringLiteral("A label"), window.get());
    label->setGeometry(20, 20, 300, 24);
    auto* button = new QPushButton(QStringLiteral("&OK"), window.get());
    button->setGeometry(20, 60, 100, 30);
    return window;
}
