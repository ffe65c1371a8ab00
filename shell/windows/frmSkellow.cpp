#include "shell/windows/frmSkellow.h"

#include "art/CardArt.h"
#include "cards/Card.h"
#include "packs/CardPack.h"
#include "platform/MessageBox.h"
#include "rules/PileAccepter.h"
#include "shell/game/GameState.h"
#include "shell/game/TablePointer.h"
#include "shell/game/TableSummary.h"
#include "shell/widgets/Legibility.h"
#include "shell/widgets/PictureBox.h"
#include "shell/widgets/WindowLayout.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmAbout.h"
#include "table/CardTracker.h"
#include "table/ReadingOrder.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

using WindowLayout::place;

namespace {

// The window is a dialog only so that Enter presses Exit: a screen reader that took it for one
// would read the current card's label as the window's message each time it came back to it.
QAccessibleInterface* mainWindowAccessible(const QString& className, QObject* object) {
    auto* window =
        className == QLatin1String("frmSkellow") ? qobject_cast<frmSkellow*>(object) : nullptr;
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

// A part of a card in the table's logical pixels.
QRect pixelsOf(const VisibleArea::Rect& part) {
    return {QPoint(part.x1 / twipsPerPixel, part.y1 / twipsPerPixel),
            QPoint(part.x2 / twipsPerPixel, part.y2 / twipsPerPixel)};
}

// One of the buttons along the window's foot, beside the current card, at `left` twips.
template <typename Pressed>
QPushButton* makeButton(frmSkellow* window, const char* name, const char* caption, int left,
                        Pressed pressed) {
    auto* button = new QPushButton(QString::fromLatin1(caption), window);
    button->setObjectName(QString::fromLatin1(name));
    place(*button, left, 6240, 615, 375);
    QObject::connect(button, &QPushButton::clicked, window, pressed);
    return button;
}

} // namespace

const char* const frmSkellow::helpText =
    "Drag each of the cards to one of the corner piles. Each pile must\r\n"
    "contain a different suit, and the cards must be built up from\r\n"
    "lowest card (Two) to highest card (Ace).  Right-click on a card to\r\n"
    "flip it (you cannot flip piles).";

frmSkellow::frmSkellow(QWidget* parent)
    : QDialog(parent), pointer_(std::make_unique<TablePointer>(MainMod::game())) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(mainWindowAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromLatin1(programTitle));
    setWindowIcon(art::programIcon());
    setFont(WindowLayout::windowFont());
    WindowLayout::setClientSize(*this, 9525, 6630);

    // Played with the mouse or the keys; its cards and piles are its places, each said as the
    // keyboard pointer comes to it. The description is read whenever the table has the focus
    // again, so it only tells where the keys are listed.
    picTable_ = new PictureBox(this, QAccessible::Canvas);
    picTable_->setObjectName(QStringLiteral("picTable"));
    picTable_->setAccessibleName(QStringLiteral("Card table"));
    picTable_->setAccessibleDescription(
        QStringLiteral("Played with the mouse or the keys; the manual page, man skellow, lists "
                       "the keys."));
    picTable_->setFocusPolicy(Qt::StrongFocus);
    // The surface is made at the widget's size, so the size comes before any card.
    const QRect table = tableGeometry();
    picTable_->move(table.topLeft());
    picTable_->setFixedSize(table.size());
    // A sunken edge where the table ends, drawn inside its laid-out size: the corner piles
    // still fit just within it, and a card dragged to the edge goes under it.
    picTable_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picTable_->setSurfaceColours(QPalette::Button, QPalette::ButtonText);
    connect(picTable_, &PictureBox::pointerPressed, this, &frmSkellow::tablePressed);
    connect(picTable_, &PictureBox::pointerMoved, this, &frmSkellow::tableMoved);
    connect(picTable_, &PictureBox::pointerReleased, this, &frmSkellow::tableReleased);
    connect(picTable_, &PictureBox::keyPressed, this, &frmSkellow::tableKey);
    // On a screen of another ratio the table is painted afresh, sharp, at once.
    connect(picTable_, &PictureBox::ratioChanged, this, [this] {
        if (holdsTheGame()) MainMod::tableTracker->repaint();
    });
    // Come back by Tab, the keyboard pointer shows again where the mouse may have hidden it.
    connect(picTable_, &PictureBox::tabbedInto, this, [this] { showFocusMark(true); });

    lblCurrentCard_ = new QLabel(this);
    lblCurrentCard_->setObjectName(QStringLiteral("lblCurrentCard"));
    // No accessible name of its own: QLabel then names itself by its text and announces each
    // new text to assistive technology, once, and nothing when the text stays the same.
    place(*lblCurrentCard_, 1560, 6240, 2775, 255);
    lblCurrentCard_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
    alignBaselines(*lblCurrentCardLabel, *lblCurrentCard_);

    auto* cmdExit = makeButton(this, "cmdExit", "E&xit", 8640, [] { MainMod::endProgram(); });
    cmdExit->setDefault(true);
    auto* cmdHelp = makeButton(this, "cmdHelp", "&Help", 7920, &frmSkellow::showHelp);
    auto* cmdAbout = makeButton(this, "cmdAbout", "&About", 7200, &frmSkellow::showAbout);

    // The table comes first and has the focus; it never takes Enter, which presses Exit.
    setTabOrder(picTable_, cmdExit);
    setTabOrder(cmdExit, cmdHelp);
    setTabOrder(cmdHelp, cmdAbout);
    picTable_->setFocus();
    Legibility::keepFocusVisible(*this);

    WindowLayout::centreOnScreen(*this);
}

frmSkellow::~frmSkellow() = default;

// The caption and the value start at the same top but in different fonts, and the value sits
// in a box of its own: the value is put in the middle of its box, a little air at its left,
// and whichever text stands higher is lowered so that the two share one baseline.
void frmSkellow::alignBaselines(QLabel& caption, QLabel& value) {
    const QFontMetrics captionMetrics(caption.font());
    const QFontMetrics valueMetrics(value.font());
    const int centred = std::max(0, (value.height() - valueMetrics.height()) / 2);
    const int baseline = std::max(centred + valueMetrics.ascent(), captionMetrics.ascent());
    value.setContentsMargins(3, baseline - valueMetrics.ascent(), 0, 0);
    caption.setContentsMargins(0, baseline - captionMetrics.ascent(), 0, 0);
}

QRect frmSkellow::tableGeometry() {
    return WindowLayout::twipsRect(240, 120, 9015, 6015);
}

void frmSkellow::showCurrentCard(const std::optional<std::string>& name) {
    if (name) lblCurrentCard_->setText(QString::fromStdString(*name));
}

bool frmSkellow::holdsTheGame() const {
    return MainMod::tableTracker && picTable_->madeSurface() &&
           MainMod::tableTracker->picture() == picTable_->madeSurface();
}

// The mouse moves the keyboard pointer too, and hides its mark until the next key.
void frmSkellow::tablePressed(PointerButton button, int buttons, bool, float x, float y) {
    if (!holdsTheGame()) return;
    handling_ = glance();
    showCurrentCard(pointer_->pointerPressed(button, buttons, x, y));
    showFocusMark(false);
    tellPlaces(std::exchange(handling_, std::nullopt), false,
               button == PointerButton::Right ? TableNews::Act::Turn : TableNews::Act::Other);
}

void frmSkellow::tableMoved(int buttons, bool, float x, float y) {
    if (!holdsTheGame()) return;
    const auto before = glance();
    showCurrentCard(pointer_->pointerMoved(buttons, x, y));
    showFocusMark(false);
    tellPlaces(before, false);
}

void frmSkellow::tableReleased(PointerButton button, int buttons, bool, float x, float y) {
    if (!holdsTheGame()) return;
    handling_ = glance();
    pointer_->pointerReleased(button, buttons, x, y);
    showFocusMark(false);
    tellPlaces(std::exchange(handling_, std::nullopt), false);
}

void frmSkellow::tableDealt() {
    pointer_->goHome();
    showFocusMark(true);
    if (const auto now = glance()) showPlaces(*now);
}

std::optional<TableNews::Glance> frmSkellow::glance() const {
    if (!QAccessible::isActive() || !holdsTheGame()) return std::nullopt;
    return TableNews::glance(*MainMod::tableTracker, pointer_->position());
}

void frmSkellow::showPlaces(const TableNews::Glance& now) {
    const auto order = ReadingOrder::of(*MainMod::tableTracker);
    std::vector<PictureBox::Place> places;
    places.reserve(order.size());
    for (const auto& place : order) {
        QRect area;
        for (const auto& part : place.parts)
            area |= pixelsOf(part);
        places.push_back({QString::fromStdString(place.card->getStr()), area});
    }
    const auto current = ReadingOrder::find(order, now.under.get());
    picTable_->setPlaces(std::move(places), current ? int(*current) : -1);
}

void frmSkellow::tellPlaces(const std::optional<TableNews::Glance>& before, bool always,
                            TableNews::Act act) {
    const bool droppedAlready = std::exchange(dropTold_, false);
    if (!before || !holdsTheGame()) return;
    const auto after = TableNews::glance(*MainMod::tableTracker, pointer_->position());
    if (!always && TableNews::between(MainMod::game(), *before, after, act).empty() &&
        after.under == before->under)
        return;
    // The drop was said as the win's box opened: what is left is what shows of the place now.
    const std::string news = !droppedAlready ? TableNews::told(MainMod::game(), *before, after, act)
                             : after.under ? TableSummary::aboutPlace(MainMod::game(), *after.under)
                                           : std::string();
    showPlaces(after);
    picTable_->announceCurrentPlace(QString::fromStdString(news));
}

bool frmSkellow::tellHiddenCorner(TableKey key, const TableNews::Glance& before) {
    const auto pile = pointer_->cornerOf(key);
    if (before.carried || !pile) return false;
    const auto now = TableNews::glance(*MainMod::tableTracker, pointer_->position());
    if (!now.under || now.under == pile) return false;
    showPlaces(now);
    std::string about = TableSummary::aboutPlace(MainMod::game(), *pile);
    about += (about.empty() ? "" : ", ") + std::string("under the ") + now.under->getStr();
    const QRect area = pixelsOf({pile->x1(), pile->y1(), pile->x2(), pile->y2()});
    picTable_->announceCurrentPlace(QString::fromStdString(about),
                                    QString::fromStdString(pile->getStr()), area);
    return true;
}

bool frmSkellow::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked && handling_) tellDropBeforeBox();
    return QDialog::event(event);
}

void frmSkellow::tellDropBeforeBox() {
    QWidget* box = QApplication::activeModalWidget();
    if (!holdsTheGame() || !handling_->carried || !box) return;
    // The card being judged is still the current card, its move no longer in progress.
    const CardTracker& tracker = *MainMod::tableTracker;
    const auto& card = handling_->carried;
    const auto pile = tracker.curCard() == card ? tracker.findDropPile(*card) : nullptr;
    if (!pile || !pile->pack()) return;
    const auto& rules = pile->pack()->accepter();
    if (!rules || !rules->wouldAccept(*pile, *card)) return;
    // A box the rules open over a card they take is the win's. The table cannot be heard
    // before it, as a screen reader passes over the focus given there when the box takes it at
    // once: the box names the card laid as it is read.
    const std::string laid =
        card->getStr() + ", laid on " + TableSummary::pileName(MainMod::game(), *pile) + ". ";
    box->setAccessibleName(QString::fromStdString(laid) + box->windowTitle());
    dropTold_ = true;
}

namespace {

std::optional<TableKey> tableKeyOf(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Left:
        return TableKey::Left;
    case Qt::Key_Right:
        return TableKey::Right;
    case Qt::Key_Up:
        return TableKey::Up;
    case Qt::Key_Down:
        return TableKey::Down;
    case Qt::Key_Home:
        return TableKey::Home;
    case Qt::Key_End:
        return TableKey::End;
    case Qt::Key_1:
        return TableKey::TopLeft;
    case Qt::Key_2:
        return TableKey::TopRight;
    case Qt::Key_3:
        return TableKey::BottomLeft;
    case Qt::Key_4:
        return TableKey::BottomRight;
    case Qt::Key_Space:
        return TableKey::Space;
    case Qt::Key_Escape:
        return TableKey::Escape;
    case Qt::Key_F:
    case Qt::Key_Menu:
        return TableKey::Turn;
    case Qt::Key_F10:
        if (shift) return TableKey::Turn;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// S says how the table stands.
bool isStateKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_S &&
           !(event.modifiers() &
             (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

void frmSkellow::tableKey(QKeyEvent* event) {
    if (isStateKey(*event) && holdsTheGame()) {
        event->accept();
        if (event->isAutoRepeat()) return;
        if (const auto now = glance()) {
            showPlaces(*now);
            picTable_->announceCurrentPlace(
                QString::fromStdString(TableSummary::of(MainMod::game())));
        }
        return;
    }
    const auto key = tableKeyOf(*event);
    if (!key || !holdsTheGame()) return;
    event->accept();
    // Held down, only the arrows repeat: a card is not picked up and dropped in turn.
    const bool moves = *key == TableKey::Left || *key == TableKey::Right || *key == TableKey::Up ||
                       *key == TableKey::Down;
    if (event->isAutoRepeat() && !moves) return;
    handling_ = glance();
    showCurrentCard(pointer_->keyPressed(*key, event->modifiers() & Qt::ShiftModifier));
    showFocusMark(true);
    const auto before = std::exchange(handling_, std::nullopt);
    const bool corner = *key == TableKey::TopLeft || *key == TableKey::TopRight ||
                        *key == TableKey::BottomLeft || *key == TableKey::BottomRight;
    if (before && corner && tellHiddenCorner(*key, *before)) return;
    using TableNews::Act;
    const Act act = *key == TableKey::Turn                                  ? Act::Turn
                    : *key == TableKey::Escape && before && before->carried ? Act::PutBack
                                                                            : Act::Other;
    tellPlaces(before, true, act);
}

void frmSkellow::showFocusMark(bool shown) {
    QRegion mark;
    if (shown && holdsTheGame()) {
        for (const auto& part : pointer_->markedParts())
            mark += pixelsOf(part);
    }
    picTable_->setFocusMark(mark);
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
