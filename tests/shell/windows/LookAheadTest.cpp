#include "support/WindowTest.h"

#include "cards/CardImages.h"
#include "platform/qt/DeviceGeometry.h"
#include "platform/qt/PictureBuilder.h"
#include "platform/qt/PictureCache.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/GameSetup.h"
#include "shell/windows/PictureForecast.h"

#include <QDeadlineTimer>
#include <QSlider>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

// A picture as a failure names it.
static void PrintTo(const PictureCache::Key& key, std::ostream* out) {
    *out << "picture " << key.index << " at " << key.devicePixels.width() << "x"
         << key.devicePixels.height();
}

static std::ostream& operator<<(std::ostream& out, const GameChoices& g) {
    return out << "{size " << code(g.size) << ", back " << g.backStyle << ", face "
               << code(g.faceDir) << ", deck " << code(g.dckType) << ", order " << code(g.sortOrder)
               << ", pile " << g.inPile << "}";
}

namespace {

using Key = PictureCache::Key;

// Paints on the table window's own surface and notes every picture at the size the surface
// renders it.
class PictureLog final : public PictureSurface {
public:
    explicit PictureLog(RetainedImage& table) : table_(table) {}

    float width() const override { return table_.width(); }
    float height() const override { return table_.height(); }
    Colour backColor() const override { return table_.backColor(); }
    Colour foreColor() const override { return table_.foreColor(); }

    void clear() override { table_.clear(); }
    void paintPicture(const Picture& p, float x, float y, float w, float h) override {
        table_.paintPicture(p, x, y, w, h);
        const QRect device = DeviceGeometry::pictureRect(x, y, w, h, table_.logicalSize(),
                                                         table_.devicePixelRatio());
        const Key key{p.index, device.size()};
        if (std::find(painted.begin(), painted.end(), key) == painted.end()) painted.push_back(key);
    }
    void drawLine(float x1, float y1, float x2, float y2, Colour c) override {
        table_.drawLine(x1, y1, x2, y2, c);
    }
    void drawFrame(float x1, float y1, float x2, float y2, Colour c) override {
        table_.drawFrame(x1, y1, x2, y2, c);
    }
    void fillRect(float x1, float y1, float x2, float y2, Colour c) override {
        table_.fillRect(x1, y1, x2, y2, c);
    }
    void drawCircle(float x, float y, float r, Colour c) override { table_.drawCircle(x, y, r, c); }

    std::vector<Key> painted;

private:
    RetainedImage& table_;
};

using Game = GameChoices;

std::vector<Key> forecastOf(const Game& g, qreal ratio) {
    return PictureForecast::picturesOfGame(frmSkellow::tableGeometry().size(), ratio, g);
}

bool contains(const std::vector<Key>& keys, const Key& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The forecast the options dialog makes, against what the set-up really paints on the table
// window: the same pictures at the same sizes, or, for a shuffled deck, at least those.
class ForecastTest : public WindowTest, public testing::WithParamInterface<Game> {};

TEST_P(ForecastTest, NamesEveryPictureTheTablePaints) {
    const Game g = GetParam();
    frmSkellow& window = MainMod::tableWindow();
    window.show();
    RetainedImage& surface = window.picTable().surface();
    PictureLog log(surface);
    std::shared_ptr<CardTracker> tracker;
    std::shared_ptr<CardPack> topLeft, topRight, bottomLeft, bottomRight;
    MainMod::setUpGame({tracker, topLeft, topRight, bottomLeft, bottomRight}, log, g);
    ASSERT_FALSE(log.painted.empty());

    const std::vector<Key> forecast = forecastOf(g, surface.devicePixelRatio());
    if (g.sortOrder == SortOrder::Shuffled) {
        for (const Key& key : log.painted)
            EXPECT_TRUE(contains(forecast, key))
                << "picture " << key.index << " at " << key.devicePixels.width() << "x"
                << key.devicePixels.height() << " not foreseen";
    } else {
        EXPECT_EQ(forecast, log.painted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ForecastTest,
    testing::Values(
        // The dialog's defaults; the double deck's third row is a pixel lower.
        Game{CardSize::Normal, 1, FaceDir::Up, DeckType::Standard, SortOrder::Natural, false},
        Game{CardSize::Normal, 3, FaceDir::Up, DeckType::Double, SortOrder::Natural, false},
        // Face down shows only the back; a pile only its top card.
        Game{CardSize::Small, 2, FaceDir::Down, DeckType::StandardWithJokers,
             SortOrder::SuitRankAscending, false},
        Game{CardSize::Medium, 4, FaceDir::Up, DeckType::Pinochle, SortOrder::RankSuitDescending,
             true},
        // Shuffled, any card may come anywhere, on top of the pile too.
        Game{CardSize::Normal, 1, FaceDir::Up, DeckType::StandardWithJokers, SortOrder::Shuffled,
             false},
        Game{CardSize::Medium, 2, FaceDir::Up, DeckType::Deck24, SortOrder::Shuffled, true}));

// Waits, however slow the machine, until the cache holds every one of the pictures.
bool waitUntilKept(const PictureCache& cache, const std::vector<Key>& keys) {
    const auto allKept = [&] {
        return std::all_of(keys.begin(), keys.end(), [&](const Key& key) {
            return cache.holds(key.index, key.devicePixels);
        });
    };
    QDeadlineTimer deadline(60000);
    while (!allKept() && !deadline.hasExpired())
        QThread::msleep(1);
    return allKept();
}

// Pictures a builder made on its own thread, against the same pictures rendered on this one.
TEST(PictureBuilderTest, BuildsThePicturesTheWindowThreadWouldRender) {
    // Sizes no other picture of the run is rendered at, in caches of their own.
    const std::vector<Key> keys{{1, {97, 151}},  {45, {97, 151}}, {50, {61, 95}},
                                {53, {70, 109}}, {56, {83, 128}}, {29, {160, 249}}};
    PictureCache built, rendered;
    {
        PictureBuilder builder(built);
        builder.want(keys);
        EXPECT_TRUE(waitUntilKept(built, keys));
    }
    for (const Key& key : keys) {
        const QImage& ahead = built.picture(key.index, key.devicePixels);
        ASSERT_FALSE(ahead.isNull()) << key.index;
        EXPECT_EQ(ahead, rendered.picture(key.index, key.devicePixels)) << key.index;
    }
}

// The builder's thread held before each picture it builds: the test sees which it takes and
// lets it on one picture at a time. Ending the builder lets a held thread go.
class HeldSteps {
public:
    PictureBuilder::Step step() {
        return [this](const Key& next, std::stop_token ending) {
            std::unique_lock lock(mutex_);
            taken_.push_back(next);
            changed_.notify_all();
            changed_.wait(lock, ending, [this] { return passes_ >= taken_.size(); });
        };
    }
    // The n-th picture the thread took, counting from 1, once it has taken it.
    Key heldAt(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return taken_.size() >= n; });
        return taken_[n - 1];
    }
    void letOn() {
        const std::lock_guard lock(mutex_);
        ++passes_;
        changed_.notify_all();
    }
    std::size_t taken() {
        const std::lock_guard lock(mutex_);
        return taken_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::vector<Key> taken_;
    std::size_t passes_ = 0;
};

TEST(PictureBuilderTest, ANewWishReplacesTheOldAndAnEndedBuilderStops) {
    std::vector<Key> many;
    for (int index = 1; index <= CardImages::count; ++index)
        many.push_back({index, {90, 140}});
    const std::vector<Key> few{{57, {40, 62}}, {12, {40, 62}}};
    PictureCache cache;
    HeldSteps steps;
    {
        PictureBuilder builder(cache, steps.step());
        builder.want(many);
        EXPECT_EQ(steps.heldAt(1), many[0]);
        // The rest of the old wish is dropped for the new one.
        builder.want(few);
        steps.letOn();
        EXPECT_EQ(steps.heldAt(2), few[0]);
        steps.letOn();
        EXPECT_EQ(steps.heldAt(3), few[1]);
        steps.letOn();
        // Wished again, the picture already kept is passed over.
        builder.want(many);
        EXPECT_EQ(steps.heldAt(4), many[1]);
    }
    // Ended with the second picture in hand: that one was finished, and nothing after it.
    EXPECT_EQ(steps.taken(), 4u);
    for (const Key& key : few)
        EXPECT_TRUE(cache.holds(key.index, key.devicePixels)) << key.index;
    std::vector<int> kept;
    for (const Key& key : many)
        if (cache.holds(key.index, key.devicePixels)) kept.push_back(key.index);
    EXPECT_EQ(kept, (std::vector<int>{many[0].index, many[1].index}));
}

// Once on screen, the dialog has the pictures of the game its choices make built while the
// player is still choosing.
TEST_F(OptionsWindowTest, BuildsTheTablesPicturesBeforePlay) {
    const std::vector<Key> wanted = forecastOf(
        {CardSize::Medium, 4, FaceDir::Down, DeckType::BigPinochle, SortOrder::Natural, true},
        dialog().devicePixelRatioF());
    const auto allKept = [&] {
        return std::all_of(wanted.begin(), wanted.end(), [](const Key& key) {
            return PictureCache::shared().holds(key.index, key.devicePixels);
        });
    };
    ASSERT_FALSE(wanted.empty());
    ASSERT_FALSE(allKept());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    click(control(dialog(), "optCardMedium"));
    click(control(dialog(), "optFaceDown"));
    click(control(dialog(), "optDeckBigPinochle"));
    click(control(dialog(), "optLayoutInPile"));
    control<QSlider>(dialog(), "sldBackDesign").setValue(4);
    // A wait for the worker, however slow the machine, not a measure of its speed.
    QDeadlineTimer deadline(60000);
    while (!allKept() && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_TRUE(allKept());
    EXPECT_TRUE(starts.empty()) << "built without Play";
}

} // namespace

namespace {

// The table painted ahead, for a game whose deal is known: the table the set-up paints on a
// fresh surface, which the set-up, painting it again, finds with nothing left to change.
class TableAheadTest : public WindowTest, public testing::WithParamInterface<Game> {};

TEST_P(TableAheadTest, IsTheTableTheSetUpPaintsAndLeavesItNothingToDo) {
    const Game g = GetParam();
    // A ratio between whole ones, where the edges fall inside device pixels.
    const RetainedImage::Look look = frmSkellow::tableSurfaceLook(1.5);
    const std::unique_ptr<RetainedImage> ahead = PictureForecast::paintTable(look, g);
    ASSERT_TRUE(ahead);
    auto setUp = [&](RetainedImage& table) {
        std::shared_ptr<CardTracker> tracker;
        std::shared_ptr<CardPack> topLeft, topRight, bottomLeft, bottomRight;
        MainMod::setUpGame({tracker, topLeft, topRight, bottomLeft, bottomRight}, table, g);
    };
    RetainedImage fresh(look);
    setUp(fresh);
    EXPECT_TRUE(ahead->image() == fresh.image());
    int changes = 0;
    ahead->setPaintedCallback([&](const QRect&) { ++changes; });
    setUp(*ahead);
    EXPECT_TRUE(ahead->image() == fresh.image());
    EXPECT_EQ(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, TableAheadTest,
                         testing::Values(Game{CardSize::Normal, 1, FaceDir::Up, DeckType::Standard,
                                              SortOrder::Natural, false},
                                         Game{CardSize::Normal, 3, FaceDir::Up, DeckType::Double,
                                              SortOrder::Natural, false},
                                         Game{CardSize::Small, 2, FaceDir::Down, DeckType::Deck24,
                                              SortOrder::RankSuitDescending, false},
                                         Game{CardSize::Medium, 4, FaceDir::Up, DeckType::Pinochle,
                                              SortOrder::SuitRankAscending, true}));

TEST(TableAheadTest, NoneForADeckShuffledOrAGameTheDialogCannotChoose) {
    const RetainedImage::Look look = frmSkellow::tableSurfaceLook(1);
    EXPECT_FALSE(PictureForecast::paintTable(
        look, {CardSize::Normal, 1, FaceDir::Up, DeckType::Standard, SortOrder::Shuffled, false}));
    EXPECT_FALSE(PictureForecast::paintTable(
        look, {CardSize(7), 1, FaceDir::Up, DeckType::Standard, SortOrder::Natural, false}));
    std::stop_source ended;
    ended.request_stop();
    EXPECT_FALSE(PictureForecast::paintTable(
        look, {CardSize::Normal, 1, FaceDir::Up, DeckType::Standard, SortOrder::Natural, false},
        ended.get_token()));
}

TEST(TableAheadTest, IsHandedOverForItsOwnChoicesOnce) {
    const Game standard{CardSize::Normal,   1,    FaceDir::Up, DeckType::Standard,
                        SortOrder::Natural, false};
    Game other = standard;
    other.backStyle = 2;
    PictureForecast::TableAhead ahead;
    ahead.keep(standard, std::make_unique<RetainedImage>(frmSkellow::tableSurfaceLook(1)));
    EXPECT_FALSE(ahead.take(other));
    EXPECT_TRUE(ahead.holds(standard));
    EXPECT_TRUE(ahead.take(standard));
    EXPECT_FALSE(ahead.take(standard)) << "once";
}

// Play takes the table offered for its choices, made as its own would be, and no other.
class OfferedTableTest : public WindowTest {
protected:
    const Game doubleDeck{CardSize::Normal,   3,    FaceDir::Up, DeckType::Double,
                          SortOrder::Natural, false};

    static void start(const Game& g) {
        MainMod::startGame(g.size, g.backStyle, g.faceDir, g.dckType, g.sortOrder, g.inPile);
    }
    // The ratio of the screen the table window is on (2 on a doubled weston).
    static qreal screenRatio() { return MainMod::tableWindow().devicePixelRatioF(); }
    // The table a fresh surface shows once the set-up has painted it.
    static QImage freshTable(const RetainedImage::Look& look, const Game& g) {
        RetainedImage fresh(look);
        std::shared_ptr<CardTracker> tracker;
        std::shared_ptr<CardPack> topLeft, topRight, bottomLeft, bottomRight;
        MainMod::setUpGame({tracker, topLeft, topRight, bottomLeft, bottomRight}, fresh, g);
        return fresh.image().copy();
    }
};

TEST_F(OfferedTableTest, PlayTakesTheTableOfferedForItsChoices) {
    const RetainedImage::Look look = frmSkellow::tableSurfaceLook(screenRatio());
    auto ahead = PictureForecast::paintTable(look, doubleDeck);
    const RetainedImage* offered = ahead.get();
    MainMod::offerTable(std::move(ahead), doubleDeck);
    start(doubleDeck);
    RetainedImage& table = MainMod::tableWindow().picTable().surface();
    EXPECT_EQ(&table, offered);
    EXPECT_TRUE(table.image() == freshTable(look, doubleDeck));
}

TEST_F(OfferedTableTest, PlayLeavesATableForOtherChoices) {
    // The double deck's third row would be left on the table of a single deck.
    MainMod::offerTable(
        PictureForecast::paintTable(frmSkellow::tableSurfaceLook(screenRatio()), doubleDeck),
        doubleDeck);
    Game single = doubleDeck;
    single.dckType = DeckType::Standard;
    start(single);
    RetainedImage& table = MainMod::tableWindow().picTable().surface();
    EXPECT_TRUE(table.image() == freshTable(table.look(), single));
}

TEST_F(OfferedTableTest, PlayLeavesATableMadeForAScreenOfAnotherRatio) {
    const qreal ratio = screenRatio();
    MainMod::offerTable(
        PictureForecast::paintTable(frmSkellow::tableSurfaceLook(ratio + 1), doubleDeck),
        doubleDeck);
    start(doubleDeck);
    RetainedImage& table = MainMod::tableWindow().picTable().surface();
    EXPECT_EQ(table.devicePixelRatio(), ratio);
    EXPECT_TRUE(table.image() == freshTable(table.look(), doubleDeck));
}

// The dialog paints the table while the player chooses, and Play shows that table.
TEST_F(OptionsWindowTest, PlayShowsTheTablePaintedWhileThePlayerChose) {
    dialog().setStartGame([](const GameChoices& c) {
        MainMod::startGame(c.size, c.backStyle, c.faceDir, c.dckType, c.sortOrder, c.inPile);
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    click(control(dialog(), "optDeckDouble"));
    // A wait for the worker, however slow the machine, not a measure of its speed.
    QDeadlineTimer deadline(60000);
    while (!dialog().tablePaintedAhead() && !deadline.hasExpired())
        QTest::qWait(10);
    ASSERT_TRUE(dialog().tablePaintedAhead());
    const GameChoices chosen = dialog().choices();
    const RetainedImage::Look look = frmSkellow::tableSurfaceLook(dialog().devicePixelRatioF());
    RetainedImage fresh(look);
    std::shared_ptr<CardTracker> tracker;
    std::shared_ptr<CardPack> topLeft, topRight, bottomLeft, bottomRight;
    MainMod::setUpGame({tracker, topLeft, topRight, bottomLeft, bottomRight}, fresh, chosen);
    click(control(dialog(), "cmdPlay"));
    RetainedImage& table = MainMod::tableWindow().picTable().surface();
    EXPECT_TRUE(table.image() == fresh.image());
    EXPECT_TRUE(PictureCache::shared().count() > 0);
}

} // namespace
