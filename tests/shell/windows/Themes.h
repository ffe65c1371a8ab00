#pragma once

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include <iterator>

// Desktop themes the windows are tried under, as their palettes.
namespace Themes {

// A dark theme as a desktop's theme settings give it, role by role in QPalette's order.
inline QPalette darker() {
    const char* const colours[] = {
        "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
        "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (int role = 0; role < int(std::size(colours)); ++role)
        palette.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(colours[role])));
    return palette;
}

// The style's own light palette.
inline QPalette light() {
    return QApplication::style()->standardPalette();
}

// What Qt makes of a dark button colour alone.
inline QPalette fromDarkButtonColour() {
    return QPalette(QColor(0x31, 0x36, 0x3b));
}

} // namespace Themes
