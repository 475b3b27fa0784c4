#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace scene {
class Element;
class TextField;
} // namespace scene

// A game's panel of its last draws: rows of texts, one per column, each named by the column's
// prefix followed by the row number ("single_hst_0"). Built once; each fill sets the rows that
// have an entry.
namespace ui {

class HistoryStrip {
public:
    struct Column {
        QString prefix;  // instance names: prefix + row number
        QString caption; // the heading over the column
        qreal width;
        QColor colour;
    };

    // The panel `name` at `at` in parent: a heading row, then `rows` rows of rowHeight.
    void build(scene::Element &parent, const QString &name, QPointF at, int rows, qreal rowHeight,
               std::vector<Column> columns);

    int rows() const { return int(texts_.size()); }
    int columns() const { return int(columns_.size()); }
    scene::TextField &text(int row, int column) const { return *texts_[row][column]; }
    scene::Element &panel() const { return *panel_; }

    // Row i shows entry(i), one text per column; a row whose entry is none keeps its texts, or
    // is emptied with emptyMissing.
    void fill(const std::function<std::optional<QStringList>(int row)> &entry, bool emptyMissing = false);

    // A number with leading zeros to `digits` places (5 -> "05").
    static QString padded(int value, int digits);
    // A bonus multiplier: `none` for 1, else the multiplier followed by `suffix` (3 -> "3X").
    static QString bonusText(int bonus, const QString &none, const QString &suffix);

private:
    scene::Element *panel_ = nullptr;
    std::vector<Column> columns_;
    std::vector<std::vector<scene::TextField *>> texts_;
};

} // namespace ui
