#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageBox::show(const std::string& text, const std::string& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(title));
    // Lines may be joined by CR LF; a label breaks on the LF alone.
    box.setText(QString::fromStdString(text).remove(QLatin1Char('\r')));
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
