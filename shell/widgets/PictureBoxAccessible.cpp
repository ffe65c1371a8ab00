#include "shell/widgets/PictureBoxAccessible.h"

#include "shell/widgets/PictureBox.h"

// One place of the picture: a child without an object of its own, named as the box names it,
// described by what last happened there.
class PlaceAccessible : public QAccessibleInterface {
public:
    PlaceAccessible(const PictureBoxAccessible& box, std::size_t index,
                    const PictureBox::Place& place, QString news)
        : box_(box), index_(index), place_(place), news_(std::move(news)) {}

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
        const PictureBox& box = *box_.box();
        state.focused = !retired_ && box.hasFocus() && int(index_) == box.currentPlace();
        state.invisible = retired_;
        return state;
    }

    bool shows(const PictureBox::Place& place) const {
        return place.name == place_.name && place.area == place_.area;
    }
    // No longer a child of the box, nor anywhere on the screen.
    void retire() { retired_ = true; }

private:
    const PictureBoxAccessible& box_;
    std::size_t index_;
    PictureBox::Place place_;
    QString news_;
    bool retired_ = false;
};

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box)
    : QAccessibleWidget(box, box->accessibleRole()) {}

PictureBoxAccessible::~PictureBoxAccessible() {
    for (auto* children : {&children_, &retiring_, &retired_})
        for (Child& child : *children)
            drop(child);
}

PictureBox* PictureBoxAccessible::box() const {
    return static_cast<PictureBox*>(widget());
}

void PictureBoxAccessible::drop(Child& child) {
    // By its id: at the program's end Qt may have deleted the child already.
    if (child.place) QAccessible::deleteAccessibleInterface(child.id);
    child = {};
}

// The old interface stays a while, retired: a screen reader that still has the focus on it
// tells the new one from it by where the two lie, and, were it gone, would say the whole
// window again to place the new one. Made first, the new one cannot take the old one's id
// either, which a client would take for the object it already knows.
void PictureBoxAccessible::replace(std::size_t index, const QString& news) const {
    auto* fresh = new PlaceAccessible(*this, index, box()->places()[index], news);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(fresh);
    if (children_[index].place) {
        children_[index].place->retire();
        retiring_.push_back(children_[index]);
    }
    children_[index] = {fresh, id};
}

// As many children as places: those beyond the last place are retired.
void PictureBoxAccessible::fit() const {
    const std::size_t count = box()->places().size();
    for (std::size_t i = count; i < children_.size(); ++i) {
        if (!children_[i].place) continue;
        children_[i].place->retire();
        retiring_.push_back(children_[i]);
    }
    children_.resize(count);
}

int PictureBoxAccessible::childCount() const {
    return int(box()->places().size());
}

QAccessibleInterface* PictureBoxAccessible::child(int index) const {
    const auto& places = box()->places();
    if (index < 0 || std::size_t(index) >= places.size()) return nullptr;
    const auto at = std::size_t(index);
    if (children_.size() != places.size()) fit();
    if (!children_[at].place || !children_[at].place->shows(places[at])) replace(at, {});
    return children_[at].place;
}

int PictureBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (child && children_[i].place == child) return int(i);
    return -1;
}

QAccessibleInterface* PictureBoxAccessible::focusChild() const {
    return box()->hasFocus() ? child(box()->currentPlace()) : nullptr;
}

QAccessibleInterface* PictureBoxAccessible::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i)
        if (auto* place = child(i); place->rect().contains(x, y)) return place;
    return nullptr;
}

QAccessibleInterface* PictureBoxAccessible::renewCurrent(const QString& news) {
    const int current = box()->currentPlace();
    if (current < 0) return nullptr;
    const auto at = std::size_t(current);
    fit();
    for (Child& child : retired_)
        drop(child);
    retired_ = std::move(retiring_);
    retiring_.clear();
    replace(at, news);
    return children_[at].place;
}
