#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// The rules pages of the information windows, one per game:
// 1 Zirere Zozoze, 3 Riruri Deveva, 6 12-card game, 8 Card 120, 13 zodiac game, 14 crash game,
// 15 Ziruv, 16 Vide Zurovi.
struct RulesSection {
    QString heading;
    QStringList paragraphs;
};

struct RulesPage {
    QString title;
    QList<RulesSection> sections;
    bool isEmpty() const { return sections.isEmpty(); }
};

// The page with this number; an empty page for a number that names none.
RulesPage rulesPage(int number);
// The numbers of every page there is.
QList<int> rulesPageNumbers();

} // namespace ui
