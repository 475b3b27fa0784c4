#pragma once

#include "context/game_identity.h"
#include "ui/info_profiles.h"
#include "ui/info_rows.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>
namespace context {
class GameContext;
}
namespace scene {
class Element;
class TextField;
} // namespace scene

namespace ui {

class Calendar;

class RecycledList;
class RulesView;
class ScrollPane;
// namespace scene

// A game's information window: a popup on the game's screen with three tabs, the summary of the
// player's tickets between two dates, the results of one day and the game's rules page. One
// design for every game; the profile gives what sets each game apart. A game screen makes one
// on its root when it is built and keeps it for the life of the program.
//
// The window's screen shows while its root is visible (the client shows one screen root at a
// time). Each list keeps the number of its latest request; outcomes of older requests are dropped.
class InfoWindow {
public:
    // The three date pickers, each with its slot in GameContext.
    enum class Picker { ResultFrom, SummaryFrom, SummaryTo };

    // The window of this game, set apart from the others by its profile.
    InfoWindow(context::GameContext &client, const context::GameIdentity &game, const InfoProfile &profile,
               scene::Element &root);
    ~InfoWindow();
    InfoWindow(const InfoWindow &) = delete;
    InfoWindow &operator=(const InfoWindow &) = delete;

    const context::GameIdentity &game() const { return game_; }
    const InfoProfile &profile() const { return profile_; }

    // The window set-up, run by the screen's set-up at every entry: hidden, summary tab current,
    // busy looks, today's date in the three fields, the all-tickets look from the shared flag,
    // every control hooked.
    void setup();

    // The game's info button, armed as the profile says: setup() arms it for the whole visit or
    // disarms it until boardOpened(); boardClosed() disarms a button that works only while the
    // board is open.
    void setInfoButton(scene::Element *button);
    void boardOpened();
    void boardClosed();

    // The info button: the summary tab current and shown, its request sent.
    void open();
    // Hides the window with its open picker closed; the lists stay.
    void hide();
    // The game's shut: pickers closed, lists emptied, window hidden, no sound.
    void shut();
    // The close control, as the profile says.
    void close();
    bool isOpen() const;

    // The take reply's writes: "Win Added Successfully" or the refusal's message into the
    // summary's message line, and in the games that refresh it a summary request.
    void takeReplied(bool taken, const QString &msg);
    void writeInfo(const QString &text);
    // The summary request with the date fields and looks as they stand; empties both lists.
    void requestSummary();

    // The tabs.
    void showSummary();
    void showResults();
    void showRules();
    void toggleAll();
    // Closes every open picker (all three slots) and empties both lists.
    void removeCalendars();
    void clearWindows();
    // A press on a picker's opener: closes it when it is open, otherwise opens it alone.
    void togglePicker(Picker which);

    // Elements by role, for the game screen and tests.
    scene::Element &page() const { return *page_; }
    scene::Element &summaryWindow() const { return *summary_; }
    scene::Element &resultWindow() const { return *result_; }
    scene::Element &rulesWindow() const { return *rules_; }
    scene::TextField &dateField(Picker which) const;
    scene::Element &opener(Picker which) const;
    Calendar *openPicker(Picker which) const;
    scene::TextField &infoLine() const { return *txtInfo_; }
    RecycledList &summaryHolder() const { return *summaryHolder_; }
    RecycledList &resultHolder() const { return *resultHolder_; }
    ScrollPane &summaryPane() const { return *summaryPane_; }
    ScrollPane &resultPane() const { return *resultPane_; }
    RulesView &rulesView() const { return *rulesPage_; }
    // Every row of each list, and the row elements made for the part its pane shows.
    const std::vector<ui::TicketRow> &tickets() const { return tickets_; }
    const std::vector<ui::DrawRow> &draws() const { return draws_; }
    std::vector<scene::Element *> summaryRows() const;
    std::vector<scene::Element *> resultRows() const;

private:
    class TicketItem;
    class DrawItem;

    bool screenShows() const;
    Calendar *&slot(Picker which) const;
    scene::Element &pane(Picker which) const;
    void pickerPressed(Picker which);
    void hookControls();
    void armInfo(bool armed);
    void showPane(scene::Element *pane);
    // The start of showing a tab: the click sound, every picker closed, only that tab's window.
    void beginTab(scene::Element *pane);
    void setTabs(int history, int result, int rules);

    void summaryReplied(unsigned request, const QString &text);
    void summaryFailed(unsigned request);
    void resultsReplied(unsigned request, const QString &text);
    scene::Element *makeTicketRow(RecycledList &list);
    void bindTicketRow(TicketItem &row, std::size_t k);
    scene::Element *makeDrawRow(RecycledList &list);
    void bindDrawRow(DrawItem &row, std::size_t k);
    void selectTicket(std::size_t k);

    context::GameContext &client_;
    context::GameIdentity game_;
    const InfoProfile &profile_;
    scene::Element *root_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    scene::Element *page_ = nullptr;
    scene::Element *historyBtn_ = nullptr;
    scene::Element *resultBtn_ = nullptr;
    scene::Element *rulesBtn_ = nullptr;
    scene::Element *closeBtn_ = nullptr;
    scene::Element *summary_ = nullptr;
    scene::Element *result_ = nullptr;
    scene::Element *rules_ = nullptr;

    // Per picker, by Picker: its date field, its opener and the window it opens in.
    struct PickerParts {
        scene::TextField *field = nullptr;
        scene::Element *opener = nullptr;
        scene::Element *pane = nullptr;
    };
    std::array<PickerParts, 3> pickers_{};
    scene::Element *optAll_ = nullptr;
    scene::Element *viewBtn_ = nullptr;
    scene::Element *refreshBtn_ = nullptr;
    scene::TextField *txtInfo_ = nullptr;
    RecycledList *summaryHolder_ = nullptr;
    ScrollPane *summaryPane_ = nullptr;
    std::vector<ui::TicketRow> tickets_;
    std::optional<std::size_t> selected_; // the selected ticket row

    scene::Element *resultViewBtn_ = nullptr;
    RecycledList *resultHolder_ = nullptr;
    ScrollPane *resultPane_ = nullptr;
    std::vector<ui::DrawRow> draws_;

    RulesView *rulesPage_ = nullptr;
    ScrollPane *rulesPane_ = nullptr;

    scene::Element *infoButton_ = nullptr;
    unsigned summaryRequest_ = 0;
    unsigned resultsRequest_ = 0;
};

} // namespace ui
