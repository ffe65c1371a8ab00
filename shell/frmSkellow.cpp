#include "shell/frmSkellow.h"

#include "art/CardArt.h"
#include "platform/MessageBox.h"
#include "shell/GameState.h"
#include "shell/MainMod.h"
#include "shell/PictureBox.h"
#include "shell/TableEvents.h"
#include "shell/WindowLayout.h"
#include "shell/frmAbout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using WindowLayout::place;

const char* const frmSkellow::helpText =
    "Drag each of the cards to one of the corner piles. Each pile must\r\n"
    "contain a different suit, and the cards must be built up from\r\n"
    "lowest card (Two) to highest card (Ace).  Right-click on a card to\r\n"
    "flip it (you cannot flip piles).";

frmSkellow::frmSkellow(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromLatin1(programTitle));
    setWindowIcon(art::programIcon());
    setFont(WindowLayout::windowFont());
    resize(WindowLayout::pixels(9525), WindowLayout::pixels(6630));

    // Played with the mouse only; its description tells how.
    picTable_ = new PictureBox(this, QAccessible::Canvas);
    picTable_->setObjectName(QStringLiteral("picTable"));
    picTable_->setAccessibleName(QStringLiteral("Card table"));
    picTable_->setAccessibleDescription(QStringLiteral(
        "Drag a card with the left mouse button onto a corner pile; right-click a card to turn "
        "it over. The card under the pointer is named after Current Card."));
    // The surface is made at the widget's size, so the size comes before any card.
    const QRect table = tableGeometry();
    picTable_->move(table.topLeft());
    picTable_->setFixedSize(table.size());
    picTable_->setSurfaceColours(QPalette::Button, QPalette::ButtonText);
    connect(picTable_, &PictureBox::pointerPressed, this, &frmSkellow::tablePressed);
    connect(picTable_, &PictureBox::pointerMoved, this, &frmSkellow::tableMoved);
    connect(picTable_, &PictureBox::pointerReleased, this, &frmSkellow::tableReleased);

    lblCurrentCard_ = new QLabel(this);
    lblCurrentCard_->setObjectName(QStringLiteral("lblCurrentCard"));
    // No accessible name of its own: QLabel then names itself by its text and announces each
    // new text to assistive technology, once, and nothing when the text stays the same.
    place(*lblCurrentCard_, 1560, 6240, 2775, 255);
    // Top-aligned like its caption, so the two read on one line; a little air at the left.
    lblCurrentCard_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCurrentCard_->setIndent(3);
    // Qt has no colour for inactive window borders; the light grey between the button face
    // and its shadow comes closest.
    lblCurrentCard_->setBackgroundRole(QPalette::Midlight);
    lblCurrentCard_->setAutoFillBackground(true);

    // In the desktop font the bold caption is wider than its 1215 twips: widened by 60 to the
    // left, so it still ends where the current card begins.
    auto* lblCurrentCardLabel = new QLabel(QStringLiteral("Current Card:"), this);
    lblCurrentCardLabel->setObjectName(QStringLiteral("lblCurrentCardLabel"));
    lblCurrentCardLabel->setFont(WindowLayout::windowFont(true));
    place(*lblCurrentCardLabel, 180, 6240, 1275, 375);
    lblCurrentCardLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    place(*cmdExit, 8640, 6240, 615, 375);
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, [] { MainMod::endProgram(); });

    auto* cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    place(*cmdHelp, 7920, 6240, 615, 375);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSkellow::showHelp);

    auto* cmdAbout = new QPushButton(QStringLiteral("&About"), this);
    cmdAbout->setObjectName(QStringLiteral("cmdAbout"));
    place(*cmdAbout, 7200, 6240, 615, 375);
    connect(cmdAbout, &QPushButton::clicked, this, &frmSkellow::showAbout);

    setTabOrder(cmdExit, cmdHelp);
    setTabOrder(cmdHelp, cmdAbout);
    cmdExit->setFocus();

    WindowLayout::centreOnScreen(*this);
}

frmSkellow::~frmSkellow() = default;

QRect frmSkellow::tableGeometry() {
    return WindowLayout::twipsRect(240, 120, 9015, 6015);
}

void frmSkellow::showCurrentCard(const std::optional<std::string>& name) {
    if (name) lblCurrentCard_->setText(QString::fromStdString(*name));
}

void frmSkellow::tablePressed(int button, bool, float x, float y) {
    if (!MainMod::tableTracker) return;
    showCurrentCard(TableEvents::pointerPressed(*MainMod::tableTracker, button, x, y));
}

void frmSkellow::tableMoved(int, bool, float x, float y) {
    if (!MainMod::tableTracker) return;
    showCurrentCard(TableEvents::pointerMoved(*MainMod::tableTracker, x, y));
}

void frmSkellow::tableReleased(int, bool, float x, float y) {
    if (!MainMod::tableTracker) return;
    TableEvents::pointerReleased(*MainMod::tableTracker, x, y);
}

void frmSkellow::showAbout() {
    frmAbout about(this);
    about.exec();
}

void frmSkellow::showHelp() {
    showMessage(helpText, "Skellow Instructions");
}

void frmSkellow::closeEvent(QCloseEvent* event) {
    event->accept();
    MainMod::endProgram();
}
