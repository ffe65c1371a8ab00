#include "shell/windows/frmSkellowOptions.h"

#include "art/CardArt.h"
#include "cards/Card.h"
#include "platform/qt/PictureBuilder.h"
#include "shell/widgets/ClassicFrameStyle.h"
#include "shell/widgets/IconAboveButton.h"
#include "shell/widgets/Legibility.h"
#include "shell/widgets/PictureBox.h"
#include "shell/widgets/SpaceWrappingLabel.h"
#include "shell/widgets/SpokenSlider.h"
#include "shell/widgets/WindowLayout.h"
#include "shell/widgets/WrappingRadioButton.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/PictureForecast.h"
#include "shell/windows/frmSkellow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <array>
#include <vector>

using WindowLayout::place;

namespace {

// Positions and sizes in twips, inside the frame that holds the control.
struct Placement {
    int left, top, width, height;
};

// An option button and the code it chooses.
template <typename Code> struct Choice {
    const char* name;
    const char* caption;
    Placement at;
    Code code;
};

struct DeckChoice {
    const char* name;
    const char* caption;
    DeckType code;
    int top;
    int width;
    const char* description;
};

// "Standard with Jokers" is wider than its box in the desktop font; widened to 2025 (from
// 1935) it still ends before the description.
constexpr std::array<DeckChoice, 8> deckChoices{{
    {"optDeckStandard", "Standard", DeckType::Standard, 240, 1575, "Standard 52-card deck"},
    {"optDeckStandardWithJokers", "Standard with Jokers", DeckType::StandardWithJokers, 480, 2025,
     "Standard 52-card deck plus two jokers"},
    {"optDeck36Card", "36-card deck", DeckType::Deck36, 720, 1815,
     "Standard 52-card deck without any 2, 3, 4, or 5s"},
    {"optDeck32Card", "32-card deck", DeckType::Deck32, 960, 1815,
     "Standard 52-card deck without any 2, 3, 4, 5, or 6s"},
    {"optDeck24Card", "24-card deck", DeckType::Deck24, 1200, 1455,
     "Standard 52-card deck without any 2, 3, 4, 5, 6, 7, or 8s"},
    {"optDeckDouble", "Double", DeckType::Double, 1440, 1455, "Two standard 52-card decks"},
    {"optDeckPinochle", "Pinochle", DeckType::Pinochle, 1680, 1215, "Two 24-card decks"},
    {"optDeckBigPinochle", "Big Pinochle", DeckType::BigPinochle, 1920, 1455, "Two 32-card decks"},
}};

QGroupBox* makeFrame(QWidget* parent, QStyle* style, const char* name, const char* caption,
                     Placement at) {
    auto* frame = new QGroupBox(parent);
    frame->setStyle(style);
    frame->setTitle(QString::fromLatin1(caption));
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFont(WindowLayout::windowFont(true));
    place(*frame, at.left, at.top, at.width, at.height);
    return frame;
}

// The deck options lie a row of 240 apart, closer than some styles' indicators are tall
// (Adwaita's are 22 pixels). Every option draws its indicator no taller than that row less a
// pixel, so that neighbours keep apart and the dialog's indicators are all of one size.
constexpr int deckRowPitch = 240;

WrappingRadioButton* makeOption(QWidget* frame, const char* name, const char* caption,
                                Placement at) {
    auto* option = new WrappingRadioButton(QString::fromLatin1(caption), frame);
    option->setObjectName(QString::fromLatin1(name));
    option->setFont(WindowLayout::windowFont());
    option->setIndicatorLimit(WindowLayout::pixels(deckRowPitch) - 1);
    place(*option, at.left, at.top, at.width, at.height);
    return option;
}

// An option reacts when it comes on, however it was chosen: a click, an arrow key, or the
// action assistive technology offers, which turns it on without a click.
template <typename Reaction>
void whenChosen(QRadioButton* option, QObject* context, Reaction reaction) {
    QObject::connect(option, &QAbstractButton::toggled, context, [reaction](bool on) {
        if (on) reaction();
    });
}

// Where each preview lies in its frame.
QRect previewRect() {
    return WindowLayout::twipsRect(1320, 240, 1335, 1935);
}

PictureBox* makePreview(QWidget* frame, const char* name) {
    auto* preview = new PictureBox(frame);
    preview->setObjectName(QString::fromLatin1(name));
    // The surface is made at the widget's size, so the size comes first.
    const QRect at = previewRect();
    preview->move(at.topLeft());
    preview->setFixedSize(at.size());
    preview->setSurfaceColours(QPalette::Window, QPalette::WindowText);
    return preview;
}

// The frame's option buttons, the one for `on` switched on, each telling `chosen` its code when
// chosen; they take the places in the tab order from `firstTab` on.
template <typename Code, std::size_t N>
void addChoices(QWidget* frame, const std::array<Choice<Code>, N>& choices, Code on,
                std::function<void(Code)> chosen, std::vector<QWidget*>& tabOrder,
                std::size_t firstTab) {
    for (std::size_t i = 0; i < N; ++i) {
        const Choice<Code>& choice = choices[i];
        auto* option = makeOption(frame, choice.name, choice.caption, choice.at);
        option->setChecked(choice.code == on);
        whenChosen(option, frame, [chosen, code = choice.code] { chosen(code); });
        tabOrder[firstTab + i] = option;
    }
}

QString sizeWord(CardSize size) {
    switch (size) {
    case CardSize::Small:
        return QStringLiteral("small");
    case CardSize::Medium:
        return QStringLiteral("medium");
    case CardSize::Normal:
        break;
    }
    return QStringLiteral("normal");
}

// Play's choices, in the order the set-up takes them.
void startGameWith(const GameChoices& c) {
    MainMod::startGame(c.size, c.backStyle, c.faceDir, c.dckType, c.sortOrder, c.inPile);
}

} // namespace

frmSkellowOptions::frmSkellowOptions(QWidget* parent)
    : QDialog(parent), frameStyle_(new ClassicFrameStyle), startGame_(startGameWith) {
    // An ordinary window with the usual title-bar buttons, not a dialog box.
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Skellow Options"));
    setWindowIcon(art::programIcon());
    setFont(WindowLayout::windowFont());
    WindowLayout::setClientSize(*this, 8595, 5220);
    buildPreviewsAhead();
    createControls();
    // Its child from now on, deleted after the frames that use it.
    frameStyle_->setParent(this);
    Legibility::keepFocusVisible(*this);
    load();
    // After the handlers that record the choice, so that it sees the choice made.
    for (auto* option : findChildren<QRadioButton*>())
        whenChosen(option, this, [this] { lookAhead(); });
    connect(sldBackDesign_, &QSlider::valueChanged, this, &frmSkellowOptions::lookAhead);
    WindowLayout::centreOnScreen(*this);
}

frmSkellowOptions::~frmSkellowOptions() = default;

void frmSkellowOptions::createControls() {
    TabOrder tabOrder(33, nullptr);
    createCardSize(tabOrder);
    createBackDesign(tabOrder);
    createCardOrder(tabOrder);
    createFaceDirAndLayout(tabOrder);
    createDeckType(tabOrder);
    createButtons(tabOrder);

    QWidget* previous = nullptr;
    for (QWidget* control : tabOrder) {
        if (!control) continue;
        if (previous) setTabOrder(previous, control);
        previous = control;
    }
    tabOrder[0]->setFocus();
}

void frmSkellowOptions::createCardSize(TabOrder& tabOrder) {
    auto* fraCardSize =
        makeFrame(this, frameStyle_, "fraCardSize", "Card Size", {120, 120, 2895, 2415});
    const std::array<Choice<CardSize>, 3> sizes{{
        {"optCardSmall", "Small", {240, 240, 855, 375}, CardSize::Small},
        {"optCardMedium", "Medium", {240, 600, 1095, 375}, CardSize::Medium},
        {"optCardNormal", "Normal", {240, 960, 975, 495}, CardSize::Normal},
    }};
    addChoices<CardSize>(
        fraCardSize, sizes, CardSize::Normal, [this](CardSize size) { cardSizeChosen(size); },
        tabOrder, 3);
    pctCardSize_ = makePreview(fraCardSize, "pctCardSize");
}

void frmSkellowOptions::createBackDesign(TabOrder& tabOrder) {
    auto* fraBackDesign =
        makeFrame(this, frameStyle_, "fraBackDesign", "Back Design", {3240, 120, 2895, 2415});
    sldBackDesign_ = new SpokenSlider(Qt::Vertical, fraBackDesign);
    sldBackDesign_->setObjectName(QStringLiteral("sldBackDesign"));
    sldBackDesign_->setFont(WindowLayout::windowFont());
    place(*sldBackDesign_, 360, 360, 630, 1935);
    // The first design at the top, and the arrow keys move the handle the way they point.
    sldBackDesign_->setInvertedAppearance(true);
    sldBackDesign_->setInvertedControls(true);
    sldBackDesign_->setTickPosition(QSlider::TicksBothSides);
    sldBackDesign_->setTickInterval(1);
    sldBackDesign_->setPageStep(1);
    // Assistive technology hears it as the frame's slider, its position in words.
    tabOrder[7] = sldBackDesign_;
    pctBackDesign_ = makePreview(fraBackDesign, "pctBackDesign");
}

void frmSkellowOptions::createCardOrder(TabOrder& tabOrder) {
    // The long captions wrap onto two lines; at the desktop font's width the first line needs
    // 1770 twips and the second line 390 of height, so those four are widened to 1770 (they
    // still end inside the frame) and the two of 375 made 390 high.
    auto* fraCardOrder =
        makeFrame(this, frameStyle_, "fraCardOrder", "Card Order", {6360, 120, 2055, 3495});
    const std::array<Choice<SortOrder>, 6> orders{{
        {"optNaturalOrder", "Natural", {240, 240, 1335, 375}, SortOrder::Natural},
        {"optShuffled", "Shuffled", {240, 720, 1575, 375}, SortOrder::Shuffled},
        {"optByRankSuitAsc",
         "By rank then suit, ascending",
         {240, 1200, 1770, 390},
         SortOrder::RankSuitAscending},
        {"optByRankSuitDesc",
         "By rank then suit, descending",
         {240, 1680, 1770, 495},
         SortOrder::RankSuitDescending},
        {"optBySuitRankAsc",
         "By suit then rank, ascending",
         {240, 2280, 1770, 495},
         SortOrder::SuitRankAscending},
        {"optBySuitRankDesc",
         "By suit then rank, descending",
         {240, 2880, 1770, 390},
         SortOrder::SuitRankDescending},
    }};
    addChoices<SortOrder>(
        fraCardOrder, orders, SortOrder::Natural,
        [this](SortOrder order) { chosenSortOrder_ = order; }, tabOrder, 9);
}

void frmSkellowOptions::createFaceDirAndLayout(TabOrder& tabOrder) {
    auto* fraFaceDir =
        makeFrame(this, frameStyle_, "fraFaceDir", "Face Direction", {120, 2760, 1695, 1095});
    const std::array<Choice<FaceDir>, 2> faces{{
        {"optFaceUp", "Face Up", {240, 240, 1335, 375}, FaceDir::Up},
        {"optFaceDown", "Face Down", {240, 600, 1335, 375}, FaceDir::Down},
    }};
    addChoices<FaceDir>(
        fraFaceDir, faces, FaceDir::Up, [this](FaceDir faceDir) { chosenFaceDir_ = faceDir; },
        tabOrder, 16);

    auto* fraLayout =
        makeFrame(this, frameStyle_, "fraLayout", "Card Layout", {120, 3960, 1695, 1095});
    const std::array<Choice<bool>, 2> layouts{{
        {"optLayoutSpread", "Spread", {240, 240, 1095, 375}, false},
        {"optLayoutInPile", "In Pile", {240, 600, 1215, 255}, true},
    }};
    addChoices<bool>(
        fraLayout, layouts, false, [this](bool inPile) { chosenInPile_ = inPile; }, tabOrder, 19);
}

void frmSkellowOptions::createDeckType(TabOrder& tabOrder) {
    auto* fraDeckType =
        makeFrame(this, frameStyle_, "fraDeckType", "Deck Type", {2040, 2760, 4095, 2295});
    for (std::size_t i = 0; i < deckChoices.size(); ++i) {
        const DeckChoice& deck = deckChoices[i];
        auto* option =
            makeOption(fraDeckType, deck.name, deck.caption, {240, deck.top, deck.width, 255});
        // The description belongs to the option and is what the label shows for it.
        option->setAccessibleDescription(QString::fromLatin1(deck.description));
        option->setChecked(deck.code == DeckType::Standard);
        whenChosen(option, this, [this, option, code = deck.code] {
            deckTypeChosen(option->accessibleDescription(), code);
        });
        tabOrder[22 + i] = option;
    }
    lblDeckDescription_ = new SpaceWrappingLabel(fraDeckType);
    lblDeckDescription_->setObjectName(QStringLiteral("lblDeckDescription"));
    lblDeckDescription_->setFont(WindowLayout::windowFont(true));
    place(*lblDeckDescription_, 2280, 720, 1575, 1095);
    lblDeckDescription_->setAlignment(Qt::AlignCenter);
    lblDeckDescription_->setWordWrap(true);
    lblDeckDescription_->setAutoFillBackground(true);
    QPalette lightOrange = lblDeckDescription_->palette();
    lightOrange.setColor(QPalette::Window, QColor(255, 224, 192));
    lightOrange.setColor(QPalette::WindowText, Qt::black);
    lblDeckDescription_->setPalette(lightOrange);
}

void frmSkellowOptions::createButtons(TabOrder& tabOrder) {
    cmdExit_ = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    place(*cmdExit_, 6360, 3720, 2055, 375);
    connect(cmdExit_, &QPushButton::clicked, this, &frmSkellowOptions::exit);
    tabOrder[1] = cmdExit_;

    auto* cmdPlay = new IconAboveButton(QStringLiteral("&Play"), this);
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    place(*cmdPlay, 6360, 4200, 2055, 855);
    cmdPlay->setIcon(art::programIcon());
    cmdPlay->setIconSize(QSize(32, 32));
    cmdPlay->setDefault(true);
    connect(cmdPlay, &QPushButton::clicked, this, &frmSkellowOptions::play);
    tabOrder[0] = cmdPlay;
}

void frmSkellowOptions::load() {
    sizePreview_ = std::make_shared<Card>();
    sizePreview_->setAttributes(&pctCardSize_->surface(), CardSize::Normal, FaceDir::Up,
                                Visibility::Single, 1);
    sizePreview_->setRankAndSuit(rank::ace, suit::spade);
    centrePreview(*sizePreview_, pctCardSize_->surface());
    sizePreview_->draw();
    describeSizePreview();

    backPreview_ = std::make_shared<Card>();
    sldBackDesign_->setMinimum(1);
    sldBackDesign_->setMaximum(4);
    sldBackDesign_->setValue(1);
    backPreview_->setAttributes(&pctBackDesign_->surface(), CardSize::Normal, FaceDir::Down,
                                Visibility::Single, sldBackDesign_->value());
    centrePreview(*backPreview_, pctBackDesign_->surface());
    backPreview_->draw();
    describeBackDesign();
    // Connected only now: setting the range and the first position is not the player's move.
    connect(sldBackDesign_, &QSlider::valueChanged, this, &frmSkellowOptions::backDesignChosen);
    // On a screen of another ratio each preview is drawn afresh, sharp, at once.
    for (const auto& [box, card] : {std::pair{pctCardSize_, sizePreview_.get()},
                                    std::pair{pctBackDesign_, backPreview_.get()}}) {
        connect(box, &PictureBox::ratioChanged, this, [box = box, card = card] {
            box->surface().clear();
            card->draw();
        });
    }

    chosenFaceDir_ = FaceDir::Up;
    lblDeckDescription_->setText(QString::fromLatin1(deckChoices[0].description));
    chosenDckType_ = DeckType::Standard;
    chosenSortOrder_ = SortOrder::Natural;
    chosenInPile_ = false;
}

void frmSkellowOptions::centrePreview(Card& preview, const PictureSurface& surface) {
    const std::int32_t width = preview.x2() - preview.x1() + 1;
    const std::int32_t height = preview.y2() - preview.y1() + 1;
    preview.setPosition(float((double(surface.width()) - width) / 2),
                        float((double(surface.height()) - height) / 2), Align::Near, Align::Near);
}

void frmSkellowOptions::cardSizeChosen(CardSize size) {
    sizePreview_->setAttributes(&pctCardSize_->surface(), size, FaceDir::Up, Visibility::Single, 1);
    centrePreview(*sizePreview_, pctCardSize_->surface());
    pctCardSize_->surface().clear();
    sizePreview_->draw();
    describeSizePreview();
}

void frmSkellowOptions::backDesignChosen() {
    // Drawn over the last back in the same place; nothing is cleared or moved.
    backPreview_->setAttributes(&pctBackDesign_->surface(), CardSize::Normal, FaceDir::Down,
                                Visibility::Single, sldBackDesign_->value());
    backPreview_->draw();
    describeBackDesign();
}

// The previews are pictures without a caption: their names say what they show.
void frmSkellowOptions::describeSizePreview() {
    pctCardSize_->setAccessibleName(
        QStringLiteral("Card size preview: %1, %2 size")
            .arg(QString::fromStdString(sizePreview_->getStr()), sizeWord(sizePreview_->size())));
}

void frmSkellowOptions::describeBackDesign() {
    const QString design = QStringLiteral("Back design %1 of %2")
                               .arg(backPreview_->backStyle())
                               .arg(sldBackDesign_->maximum());
    pctBackDesign_->setAccessibleName(design);
}

void frmSkellowOptions::deckTypeChosen(const QString& description, DeckType dckType) {
    lblDeckDescription_->setText(description);
    chosenDckType_ = dckType;
}

void frmSkellowOptions::buildPreviewsAhead() {
    // The two pictures Load draws, found as Load finds them; they are built while the controls
    // are made, and Load waits for any still in hand.
    PictureForecast::NotingSurface notes(previewRect().size(), devicePixelRatioF());
    Card ace;
    ace.setAttributes(&notes, CardSize::Normal, FaceDir::Up, Visibility::Single, 1);
    ace.setRankAndSuit(rank::ace, suit::spade);
    centrePreview(ace, notes);
    ace.draw();
    Card back;
    back.setAttributes(&notes, CardSize::Normal, FaceDir::Down, Visibility::Single, 1);
    centrePreview(back, notes);
    back.draw();
    builder_ = std::make_unique<PictureBuilder>();
    builder_->want(notes.pictures);
}

void frmSkellowOptions::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Once the dialog is on screen, its idle time is the table's; the look-ahead starts when the
    // first frame is done, so as not to hold it up.
    if (!paintedOnce_) {
        paintedOnce_ = true;
        QMetaObject::invokeMethod(this, &frmSkellowOptions::lookAhead, Qt::QueuedConnection);
    }
}

void frmSkellowOptions::lookAhead() {
    if (!paintedOnce_) return;
    builder_->want(PictureForecast::picturesOfGame(frmSkellow::tableGeometry().size(),
                                                   devicePixelRatioF(), choices()));
}

GameChoices frmSkellowOptions::choices() const {
    return {sizePreview_->size(), backPreview_->backStyle(), chosenFaceDir_,
            chosenDckType_,       chosenSortOrder_,          chosenInPile_};
}

void frmSkellowOptions::play() {
    // What is still to build goes in the order the table paints it, on this thread.
    if (builder_) builder_->want({});
    hide();
    // Copies: the set-up closes this dialog.
    const StartGame start = startGame_;
    start(choices());
}

void frmSkellowOptions::exit() {
    hide();
    MainMod::endProgram();
}

void frmSkellowOptions::reject() {
    cmdExit_->click();
}

void frmSkellowOptions::closeEvent(QCloseEvent* event) {
    event->accept();
    MainMod::endProgram();
}
