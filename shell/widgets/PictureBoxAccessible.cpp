#include "shell/widgets/PictureBoxAccessible.h"

#include "shell/widgets/PictureBox.h"

// One place of the picture, without an object of its own: either the box's child there, or
// the object the focus is given to when something is said there, named as it is said and
// described by what happened.
class PlaceAccessible : public QAccessibleInterface {
public:
    enum class Kind { Child, Focus };

    PlaceAccessible(const PictureBoxAccessible& box, Kind kind, std::size_t index,
                    PictureBox::Place place, QString news)
        : box_(box), kind_(kind), index_(index), place_(std::move(place)), news_(std::move(news)) {}

    bool isValid() const override { return box_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_.window(); }
    QAccessibleInterface* parent() const override {
        return const_cast<PictureBoxAccessible*>(&box_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return place_.name;
        if (t == QAccessible::Description) return news_;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (retired_) return {};
        const PictureBox& box = *box_.box();
        return {box.mapToGlobal(box.contentsRect().topLeft() + place_.area.topLeft()),
                place_.area.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = kind_ == Kind::Focus && !retired_ && box_.box()->hasFocus();
        state.invisible = retired_;
        return state;
    }

    std::size_t index() const { return index_; }
    bool shows(const PictureBox::Place& place) const {
        return place.name == place_.name && place.area == place_.area;
    }
    // No longer a child of the box, nor anywhere on the screen: a reader that still holds it
    // tells a new object of the same name from it by where the two lie.
    void retire() { retired_ = true; }

private:
    const PictureBoxAccessible& box_;
    Kind kind_;
    std::size_t index_;
    PictureBox::Place place_;
    QString news_;
    bool retired_ = false;
};

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box)
    : QAccessibleWidget(box, box->accessibleRole()) {}

PictureBoxAccessible::~PictureBoxAccessible() {
    for (Child& child : children_)
        drop(child);
    for (Child& child : replaced_)
        drop(child);
    for (Child& child : retired_)
        drop(child);
    drop(focus_);
}

PictureBox* PictureBoxAccessible::box() const {
    return static_cast<PictureBox*>(widget());
}

void PictureBoxAccessible::drop(Child& child) {
    // By its id: at the program's end Qt may have deleted the child already.
    if (child.place) QAccessible::deleteAccessibleInterface(child.id);
    child = {};
}

// As many children as places: those beyond the last place are retired.
void PictureBoxAccessible::fit() const {
    const std::size_t count = box()->places().size();
    for (std::size_t i = count; i < children_.size(); ++i) {
        if (!children_[i].place) continue;
        children_[i].place->retire();
        replaced_.push_back(children_[i]);
    }
    children_.resize(count);
}

int PictureBoxAccessible::childCount() const {
    return int(box()->places().size());
}

// A child that no longer shows its place is replaced; the old one stays a while, retired, for a
// reader that still holds it, and the new one is made first, so that it cannot take the old
// one's id, which a reader would take for the object it already knows.
QAccessibleInterface* PictureBoxAccessible::child(int index) const {
    const auto& places = box()->places();
    if (index < 0 || std::size_t(index) >= places.size()) return nullptr;
    const auto at = std::size_t(index);
    if (children_.size() != places.size()) fit();
    Child& child = children_[at];
    if (!child.place || !child.place->shows(places[at])) {
        auto* fresh = new PlaceAccessible(*this, PlaceAccessible::Kind::Child, at, places[at], {});
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(fresh);
        if (child.place) {
            child.place->retire();
            replaced_.push_back(child);
        }
        child = {fresh, id};
    }
    return child.place;
}

int PictureBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].place == child) return int(i);
    // The focus stands for the place it was given at, while that place is there.
    if (child == focus_.place && focus_.place->index() < box()->places().size())
        return int(focus_.place->index());
    return -1;
}

QAccessibleInterface* PictureBoxAccessible::focusChild() const {
    if (!box()->hasFocus() || box()->currentPlace() < 0) return nullptr;
    return focus_.place ? focus_.place : child(box()->currentPlace());
}

QAccessibleInterface* PictureBoxAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i)
        if (auto* place = child(i); place->rect().contains(x, y)) return place;
    return nullptr;
}

QAccessibleInterface* PictureBoxAccessible::renewFocus(const QString& news, const QString& name,
                                                       const QRect& area) {
    const int current = box()->currentPlace();
    if (current < 0) return nullptr;
    const auto at = std::size_t(current);
    PictureBox::Place said = box()->places()[at];
    if (!name.isEmpty()) said.name = name;
    if (!area.isEmpty()) said.area = area;
    // Two rounds old, a reader has long let go of them.
    for (Child& child : retired_)
        drop(child);
    retired_ = std::move(replaced_);
    replaced_.clear();
    auto* fresh = new PlaceAccessible(*this, PlaceAccessible::Kind::Focus, at, said, news);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(fresh);
    if (focus_.place) {
        focus_.place->retire();
        retired_.push_back(focus_);
    }
    focus_ = {fresh, id};
    return fresh;
}
