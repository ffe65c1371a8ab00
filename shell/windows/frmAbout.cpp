#include "shell/windows/frmAbout.h"

#include "art/CardArt.h"
#include "platform/MessageBox.h"
#include "shell/widgets/Legibility.h"
#include "shell/widgets/WindowLayout.h"
#include "shell/windows/Version.h"

#include <QLabel>
#include <QPushButton>

using WindowLayout::place;

namespace {

// Unless a dark theme's window would swallow it; its own text colour reads there.
void blackText(QLabel& label) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     Legibility::readable(Qt::black, palette.color(QPalette::Window),
                                          palette.color(QPalette::WindowText)));
    label.setPalette(palette);
}

QString versionText() {
    return QStringLiteral("Version ") + QString::fromStdString(versionNumber());
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    // A fixed box with only a close button; owned by its parent window, so not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("About Skellow"));
    setWindowIcon(art::programIcon());
    setFont(WindowLayout::windowFont());
    setFixedSize(WindowLayout::pixels(4530), WindowLayout::pixels(1890));

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(*cmdOK, 3120, 1440, 1260, 345);
    // Enter presses it as the default button, Esc closes the box as its cancel button would.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* lblDisclaimer = new QLabel(QStringLiteral("Provided as is."), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    place(*lblDisclaimer, 1080, 1200, 1455, 435);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    blackText(*lblDisclaimer);

    // The icon as it is, 32 pixels square.
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QString::fromLatin1(programTitle) + QStringLiteral(" icon"));
    picIcon->setPixmap(art::programIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    picIcon->setGeometry(
        QRect(WindowLayout::twipsRect(240, 240, 540, 540).topLeft(), QSize(32, 32)));

    lblTitle_ = new QLabel(QString::fromLatin1(programTitle), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setFont(WindowLayout::windowFont(true, 13.5));
    place(*lblTitle_, 1050, 240, 1245, 480);
    lblTitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    blackText(*lblTitle_);

    lblVersion_ = new QLabel(QStringLiteral("Version 1.0"), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    place(*lblVersion_, 1050, 780, 1365, 225);
    lblVersion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK->setFocus();
    Legibility::keepFocusVisible(*this);
    load();
    WindowLayout::centreOnScreen(*this);
}

frmAbout::~frmAbout() = default;

void frmAbout::load() {
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(programTitle));
    lblVersion_->setText(versionText());
    // A screen reader reads out, as a box opens, only its labels of three words or more: the
    // version is named with the program's title, which the caption holds too.
    lblVersion_->setAccessibleName(QString::fromLatin1(programTitle) + QStringLiteral(" ") +
                                   versionText().toLower());
    lblTitle_->setText(QString::fromLatin1(programTitle));
}
