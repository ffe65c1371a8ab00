#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The window given the keyboard, as the window system would when it is clicked.
inline void activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Sends the key to whichever control has the focus, as the keyboard would, and lets the work it
// queued run.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus) << "nothing has the focus";
    QTest::keyClick(focus, key, modifiers);
    QCoreApplication::processEvents();
}
