#include "BareWindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto window = makeBareWindow();
    window->show();
    return QApplication::exec();
}
