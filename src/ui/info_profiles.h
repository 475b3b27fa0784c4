#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace ui {

// What sets one game's information window apart from the others, beside the game's identity:
// its names, request keys, row texts, colours, rules page, close variant and guards.
struct InfoProfile {
    // When the game's info button works.
    enum class Arming {
        FromBoardOpening, // from the first opening of the board in the visit to the screen's end
        WhileBoardOpen,   // only while the board is open (look 1 armed, look 2 disarmed)
        WholeVisit,       // from the screen's set-up on
    };
    // The close control: a press that empties the lists and plays the select sound, or a quiet
    // click that only hides the window.
    enum class Close { PressWithSound, ClickQuiet };
    // What the game's take reply writes into the window.
    enum class TakeReply { None, Message, MessageAndSummary };
    // How the summary reply lays its tickets out: parallel lists at the top level, one entry
    // per ticket in each, or a list of ticket objects under `data`.
    enum class SummaryLayout { ParallelLists, DataRows };

    struct StatusColour {
        QString status;
        QColor colour;
    };
    // A row's result text from the result and bonus as sent; only called for a result that is
    // not the empty text.
    using ResultText = std::function<QString(const QString &result, const QString &bonus)>;

    // The rows of a results reply of the game's own form: each row's draw time as sent and its
    // result text; none when the reply holds no rows it can show.
    using ResultsRows = std::function<std::optional<QList<std::pair<QString, QString>>>(const QJsonObject &reply)>;

    QString page;       // instance name of the window
    QString infoButton; // instance name of the game's info button
    Arming arming = Arming::WholeVisit;
    bool infoNeedsScreen = false; // the info button acts only while the game's screen shows

    SummaryLayout summaryLayout = SummaryLayout::DataRows;
    QString summaryBonusKey;  // empty: the summary reads no bonus
    QString resultsBonusKey;  // empty: the results read no bonus
    ResultText summaryResult; // null: a ticket row shows no result
    ResultText resultsResult;
    ResultsRows resultsRows; // null: `data` holds one object per draw
    QList<StatusColour> statusColours;
    bool showTicketId = true;
    // A summary or results row that cannot be read stops the reply's handling there: true, the
    // rows before it stay; false, the reply adds no row at all.
    bool keepsRowsBeforeFault = false;
    bool rowSelection = false;

    int rulesPage = 0;
    Close close = Close::PressWithSound;
    TakeReply takeReply = TakeReply::None;
};

// "" black, "PENDING" blue, "NO WIN" yellow, the game's win word green, "CANCELLED" red.
QList<InfoProfile::StatusColour> standardStatusColours(const QString &won);

const InfoProfile &zirereZozozeInfo();
const InfoProfile &riruriDevevaInfo();
const InfoProfile &card120Info();
const InfoProfile &zodiacInfo();
const InfoProfile &ziruvInfo();
const InfoProfile &twelveCardInfo();
const InfoProfile &videZuroviInfo();

} // namespace ui
