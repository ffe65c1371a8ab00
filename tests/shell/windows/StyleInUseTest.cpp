// The style and desktop theme a run of the tests was started for are the ones in use: one that
// is not installed leaves Qt's default in its place, and the tests would try that instead.
#include "shell/widgets/Legibility.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(StyleInUseTest, TheStyleAndThemeAskedForAreInUse) {
    const QString style = qEnvironmentVariable("SKELLOW_EXPECT_STYLE");
    if (style.isEmpty()) GTEST_SKIP() << "no style asked for";
    EXPECT_EQ(QApplication::style()->name().toLower().toStdString(), style.toLower().toStdString());
    // A desktop theme shows in the font and colours it gives.
    if (qEnvironmentVariableIsSet("SKELLOW_EXPECT_FONT")) {
        EXPECT_EQ(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString(),
                  qEnvironmentVariable("SKELLOW_EXPECT_FONT").toStdString());
    }
    if (qEnvironmentVariableIsSet("SKELLOW_EXPECT_DARK")) {
        EXPECT_EQ(Legibility::isDark(QApplication::palette()),
                  qEnvironmentVariable("SKELLOW_EXPECT_DARK") == QStringLiteral("1"));
    }
}

} // namespace
