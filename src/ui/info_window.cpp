/*
 * Shows a game's tickets, results and rules in one popup and asks for the tickets or results again
 * whenever their tab is shown. The constructor builds the elements once; setup() must then run
 * before use, because it hooks the controls and resets their looks. A request goes out with a
 * number through GameContext, its reply is read into tickets_ or draws_, and a recycled list binds
 * row elements to those vectors by index. Looks double as state: a tab at look 2 is current, and
 * the summary's View and Refresh obey clicks only at look 2. Open date pickers are held in
 * GameContext, so windows on the same client share the three slots.
 */
#include "ui/info_window.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/wire.h"
#include "scene/element.h"
#include "ui/calendar.h"
#include "ui/info_painters.h"
#include "ui/info_rows.h"
#include "ui/info_window_parts.h"
#include "ui/theme.h"

namespace ui {

using scene::Element;
using scene::Event;
using scene::TextField;

namespace {

// The page is 1160 wide and each tab's window sits at x 580, its middle, so x values inside a
// window are negative left of the centre. The summary list, 1104 wide, runs from -552 to 552,
// which is 28 to 1132 on the page.
constexpr QSizeF kPageSize(1160, 650);
constexpr qreal kPaneCentre = 580;
// The pitch is 4 more than the row height, which leaves the gap between rows. A list 390 high
// shows 390 / 52 = 7.5 rows.
constexpr qreal kRowPitch = 52;
constexpr qreal kRowHeight = 48;
// The header ends at 172 + 28 = 200 and the list at 204 + 390 = 594, just above the message line
// at 600, so these values have to move together.
constexpr qreal kListTop = 204;
constexpr qreal kListHeight = 390;
constexpr qreal kSummaryWidth = 1104;
constexpr qreal kResultsWidth = 720;

// Where each picker's grid starts, in its window's coordinates.
constexpr int kPickerX[] = {-90, -160, 155};
constexpr int kPickerY = 208;

const QString kNoData = QStringLiteral("No data found !!!");
const QString kWinAdded = QStringLiteral("Win Added Successfully");

using ui::theme::ListColumn;

// The columns of the two lists: heading, x and width within a row.
constexpr ListColumn kSummaryColumns[] = {
    {"Ticket", 6, 104},   {"Draw", 110, 80},       {"Start", 190, 95},        {"Played", 285, 80},
    {"Won", 365, 80},     {"End", 445, 80},        {"End Point", 525, 95},    {"Status", 620, 115},
    {"Result", 740, 130}, {"Draw Time", 872, 106}, {"Ticket Time", 980, 106},
};
// The header painter and makeDrawRow() both take their columns from this table, which keeps
// headings and cells aligned.
constexpr ListColumn kResultColumns[] = {{"Draw Time", 16, 330}, {"Result", 360, 330}};

TextField *label(Element *parent, const QString &name, QRectF r, const QString &text, Qt::Alignment align,
                 int size = 16, bool bold = true, QColor colour = ui::theme::kIvory)
{
    auto *t = new TextField(parent, name, r.size());
    t->setPos(r.topLeft());
    t->setFont(ui::theme::font(size, bold));
    t->setColor(colour);
    t->setAlignment(align);
    t->setText(text);
    return t;
}

// Controls given two looks are switched between 1 and 2 by this class, and several handlers read
// the look back to decide whether to act.
Element *control(Element *parent, const QString &name, QRectF r, Element::Painter painter, int looks)
{
    auto *e = new Element(parent, name, r.size());
    e->setPos(r.topLeft());
    e->setLookCount(looks);
    e->setPainter(std::move(painter));
    return e;
}

TextField *makeDateField(Element *parent, QRectF r)
{
    TextField *t = label(parent, QStringLiteral("fromDate"), r, {}, Qt::AlignCenter, 16, true, ui::theme::kNight);
    t->setPainter(ui::theme::dateFieldPainter());
    return t;
}

} // namespace

// A summary row's elements, kept so that binding it to another ticket only sets texts.
class InfoWindow::TicketItem : public Element {
public:
    using Element::Element;
    // Takes the row's clicks and shows its selection: look 2 when selected, otherwise 1.
    Element *base = nullptr;
    std::array<TextField *, ui::TicketRow::kFields> texts{};
    // Rewritten at every bind, because one element stands for different tickets over time.
    std::size_t ticket = 0; // the ticket row it stands for
};

// A results row's elements.
class InfoWindow::DrawItem : public Element {
public:
    using Element::Element;
    std::array<TextField *, ui::DrawRow::kFields> texts{};
};

// The identity is copied, but the client, profile and root are kept by reference or pointer and
// must outlive the window. Input handlers are not hooked here but in setup(), and the page stays
// hidden until a tab is shown.
InfoWindow::InfoWindow(context::GameContext &client, const context::GameIdentity &game, const InfoProfile &profile,
                       scene::Element &root)
    : client_(client), game_(game), profile_(profile), root_(&root)
{
    page_ = new Element(root_, profile_.page, kPageSize);
    page_->setPos((scene::kDesignWidth - kPageSize.width()) / 2, (scene::kDesignHeight - kPageSize.height()) / 2);
    // The high value puts the page above siblings on the root that have a lower one, both in
    // drawing and in receiving presses.
    page_->setZValue(1000);
    page_->setVisible(false);
    page_->setPainter(ui::theme::infoPagePainter());
    // The page takes the presses that its controls leave, so they never reach the game below.
    page_->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);

    label(page_, QStringLiteral("title_txt"), QRectF(28, 18, 420, 36), game_.title, Qt::AlignLeft | Qt::AlignVCenter,
          26, true, ui::theme::kGold);
    label(page_, QStringLiteral("subtitle_txt"), QRectF(28, 52, 300, 22), QStringLiteral("Tickets, results and rules"),
          Qt::AlignLeft | Qt::AlignVCenter, 14, false, ui::theme::kMuted.lighter(120));
    historyBtn_ = control(page_, QStringLiteral("history_btn"), QRectF(315, 64, 170, 42),
                          ui::theme::tabPainter(QStringLiteral("Summary")), 2);
    resultBtn_ = control(page_, QStringLiteral("result_btn"), QRectF(495, 64, 170, 42),
                         ui::theme::tabPainter(QStringLiteral("Results")), 2);
    rulesBtn_ = control(page_, QStringLiteral("rules_btn"), QRectF(675, 64, 170, 42),
                        ui::theme::tabPainter(QStringLiteral("Rules")), 2);
    closeBtn_ = control(page_, QStringLiteral("close_btn"), QRectF(kPageSize.width() - 66, 14, 42, 42),
                        ui::theme::closeButtonPainter(), 1);

    // The summary window.
    summary_ = new Element(page_, QStringLiteral("window_summary"));
    summary_->setPos(kPaneCentre, 0);
    label(summary_, QStringLiteral("from_lbl"), QRectF(-236, 128, 70, 30), QStringLiteral("From"),
          Qt::AlignRight | Qt::AlignVCenter);
    // Entries are stored by Picker value, the index that dateField(), opener() and pane() use.
    pickers_[int(Picker::SummaryFrom)] = {makeDateField(summary_, QRectF(-160, 128, 124, 30)),
                                          control(summary_, QStringLiteral("fromCalendar"), QRectF(-32, 127, 32, 32),
                                                  ui::theme::calendarOpenerPainter(), 1),
                                          summary_};
    label(summary_, QStringLiteral("to_lbl"), QRectF(79, 128, 70, 30), QStringLiteral("To"),
          Qt::AlignRight | Qt::AlignVCenter);
    pickers_[int(Picker::SummaryTo)] = {makeDateField(summary_, QRectF(155, 128, 124, 30)),
                                        control(summary_, QStringLiteral("toCalendar"), QRectF(283, 127, 32, 32),
                                                ui::theme::calendarOpenerPainter(), 1),
                                        summary_};
    // makeDateField() names every field fromDate; this one shares its window with another, so it
    // gets a name of its own.
    pickers_[int(Picker::SummaryTo)].field->setObjectName(QStringLiteral("toDate"));
    optAll_ = control(summary_, QStringLiteral("opt_all"), QRectF(336, 128, 124, 30),
                      ui::theme::optionPainter(QStringLiteral("All tickets")), 2);
    viewBtn_ = control(summary_, QStringLiteral("view_btn"), QRectF(466, 126, 90, 34),
                       ui::theme::readyPainter(QStringLiteral("View")), 2);
    control(summary_, QStringLiteral("header"), QRectF(-kSummaryWidth / 2, 172, kSummaryWidth, 28),
            ui::theme::listHeaderPainter(kSummaryColumns), 1);
    summaryPane_ = new ScrollPane(summary_, QStringLiteral("scrlpane"), QSizeF(kSummaryWidth, kListHeight));
    summaryPane_->setPos(-kSummaryWidth / 2, kListTop);
    // The first callback makes a row element and the second fills it for index k. The cast holds
    // because makeTicketRow() returns nothing but TicketItem rows.
    summaryHolder_ = new RecycledList(
        QStringLiteral("holder"), summaryPane_->viewportWidth(), kRowPitch, kRowHeight,
        [this](RecycledList &list) { return makeTicketRow(list); },
        [this](Element &row, std::size_t k) { bindTicketRow(static_cast<TicketItem &>(row), k); });
    summaryPane_->setContent(summaryHolder_);
    txtInfo_ = label(summary_, QStringLiteral("txt_info"), QRectF(-kSummaryWidth / 2, 600, 960, 34), {},
                     Qt::AlignLeft | Qt::AlignVCenter, 17, true, ui::theme::kGold);
    refreshBtn_ = control(summary_, QStringLiteral("refresh_btn"), QRectF(kSummaryWidth / 2 - 112, 600, 112, 34),
                          ui::theme::readyPainter(QStringLiteral("Refresh")), 2);

    // The results window.
    result_ = new Element(page_, QStringLiteral("window_result"));
    result_->setPos(kPaneCentre, 0);
    label(result_, QStringLiteral("date_lbl"), QRectF(-166, 128, 70, 30), QStringLiteral("Date"),
          Qt::AlignRight | Qt::AlignVCenter);
    pickers_[int(Picker::ResultFrom)] = {makeDateField(result_, QRectF(-90, 128, 124, 30)),
                                         control(result_, QStringLiteral("fromCalendar"), QRectF(38, 127, 32, 32),
                                                 ui::theme::calendarOpenerPainter(), 1),
                                         result_};
    resultViewBtn_ = control(result_, QStringLiteral("view_btn"), QRectF(92, 126, 90, 34),
                             ui::theme::readyPainter(QStringLiteral("View"), true), 2);
    control(result_, QStringLiteral("header"), QRectF(-kResultsWidth / 2, 172, kResultsWidth, 28),
            ui::theme::listHeaderPainter(kResultColumns), 1);
    resultPane_ = new ScrollPane(result_, QStringLiteral("scrlpane"), QSizeF(kResultsWidth, kListHeight));
    resultPane_->setPos(-kResultsWidth / 2, kListTop);
    resultHolder_ = new RecycledList(
        QStringLiteral("holder"), resultPane_->viewportWidth(), kRowPitch, kRowHeight,
        [this](RecycledList &list) { return makeDrawRow(list); },
        [this](Element &row, std::size_t k) { bindDrawRow(static_cast<DrawItem &>(row), k); });
    resultPane_->setContent(resultHolder_);

    // The rules window.
    rules_ = new Element(page_, QStringLiteral("window_rules"));
    rules_->setPos(kPaneCentre, 0);
    rulesPane_ = new ScrollPane(rules_, QStringLiteral("scrlpane"), QSizeF(kSummaryWidth, 500));
    rulesPane_->setPos(-kSummaryWidth / 2, 126);
    // Built without a parent and then given to the pane as its content. The pane has to exist
    // first, since the view takes its width from the pane's viewport.
    rulesPage_ = new RulesView(nullptr, QStringLiteral("rules"), rulesPane_->viewportWidth());
    rulesPane_->setContent(rulesPage_);
}

InfoWindow::~InfoWindow()
{
    *alive_ = false;
}

bool InfoWindow::screenShows() const
{
    return root_->isVisible();
}

// Returns a reference to the pointer in GameContext, so callers can fill or clear the shared slot
// in place. SummaryTo leaves the switch and takes the final return, which gives every path a
// result.
Calendar *&InfoWindow::slot(Picker which) const
{
    switch (which) {
    case Picker::ResultFrom:
        return client_.resultFromCalander;
    case Picker::SummaryFrom:
        return client_.historyFromCalendar;
    case Picker::SummaryTo:
        break;
    }
    return client_.historyToCalendar;
}

scene::Element &InfoWindow::pane(Picker which) const
{
    return *pickers_[static_cast<std::size_t>(which)].pane;
}

scene::TextField &InfoWindow::dateField(Picker which) const
{
    return *pickers_[static_cast<std::size_t>(which)].field;
}

scene::Element &InfoWindow::opener(Picker which) const
{
    return *pickers_[static_cast<std::size_t>(which)].opener;
}

Calendar *InfoWindow::openPicker(Picker which) const
{
    return slot(which);
}

// Visibility is asked relative to root_, so an open page still counts as open while the whole
// screen is hidden.
bool InfoWindow::isOpen() const
{
    return page_->isVisibleTo(root_);
}

// The lists and request numbers are left alone: rows from an earlier visit stay until something
// calls clearWindows().
void InfoWindow::setup()
{
    removeCalendars();
    page_->setVisible(false);
    showPane(summary_);
    setTabs(2, 1, 1);
    // Look 2 stands for all tickets and 1 for the narrower choice; requestSummary() sends this
    // number.
    optAll_->setLook(client_.summary_all_enabled ? 2 : 1);
    viewBtn_->setLook(1);
    refreshBtn_->setLook(1);
    txtInfo_->setText({});
    resultViewBtn_->setLook(1);
    // Day, month, year in this order, because rearrangedDate() later cuts the field's text by
    // position.
    const QString today =
        client_.currentDD + QLatin1Char('/') + client_.currentMM + QLatin1Char('/') + client_.currentYY;
    for (const PickerParts &p : pickers_)
        p.field->setText(today);
    hookControls();
    // In any other arming mode the button starts disarmed and waits for boardOpened().
    armInfo(profile_.arming == InfoProfile::Arming::WholeVisit);
}

void InfoWindow::hookControls()
{
    for (Picker which : {Picker::ResultFrom, Picker::SummaryFrom, Picker::SummaryTo})
        opener(which).on(Event::Press, [this, which] { togglePicker(which); });
    resultBtn_->on(Event::Press, [this] {
        // Look 1 means the tab is not current. A press on the current tab therefore neither
        // empties the list nor sends another request.
        if (resultBtn_->look() == 1)
            showResults();
    });
    // No look is tested, so each press sends a new request; resultsReplied() drops the answers to
    // earlier ones.
    resultViewBtn_->on(Event::Press, [this] { showResults(); });
    rulesBtn_->on(Event::Press, [this] {
        if (rulesBtn_->look() == 1)
            showRules();
    });
    historyBtn_->on(Event::Click, [this] {
        if (historyBtn_->look() != 1)
            return;
        // Must come before showSummary(), whose request sends this look as ticket_type.
        historyBtn_->setLook(2);
        showSummary();
    });
    for (Element *btn : {viewBtn_, refreshBtn_}) {
        btn->on(Event::Click, [this, btn] {
            // Look 1 is the busy state. Clicks are ignored until the latest request's reply or
            // failure sets both buttons back to 2.
            if (btn->look() != 2)
                return;
            btn->setLook(1);
            showSummary();
        });
    }
    optAll_->on(Event::Click, [this] { toggleAll(); });
    const Event closeEvent = profile_.close == InfoProfile::Close::ClickQuiet ? Event::Click : Event::Press;
    // Both events are unhooked before one is chosen, so exactly one of them closes the window.
    closeBtn_->off(Event::Press);
    closeBtn_->off(Event::Click);
    closeBtn_->on(closeEvent, [this] { close(); });
}

// Only stores the button; its handler comes with the next setup() or boardOpened(), so call this
// before them. A replaced button is unhooked, or it would go on opening this window.
void InfoWindow::setInfoButton(scene::Element *button)
{
    if (infoButton_ && infoButton_ != button)
        infoButton_->off(Event::Press);
    infoButton_ = button;
    // The look count is only ever raised: a button with three looks keeps three, while one with a
    // single look gains a second if the profile needs a disarmed look.
    if (infoButton_)
        infoButton_->setLookCount(
            std::max(infoButton_->lookCount(), profile_.arming == InfoProfile::Arming::WhileBoardOpen ? 2 : 1));
}

void InfoWindow::armInfo(bool armed)
{
    if (!infoButton_)
        return;
    if (armed) {
        // The screen is tested at the press rather than when arming, as its visibility can change
        // in between.
        infoButton_->on(Event::Press, [this] {
            if (profile_.infoNeedsScreen && !screenShows())
                return;
            open();
        });
    } else {
        infoButton_->off(Event::Press);
    }
    // In the other modes the button looks the same whether armed or not.
    if (profile_.arming == InfoProfile::Arming::WhileBoardOpen)
        infoButton_->setLook(armed ? 1 : 2);
}

void InfoWindow::boardOpened()
{
    if (profile_.arming != InfoProfile::Arming::WholeVisit)
        armInfo(true);
}

// A mode that is neither WholeVisit nor WhileBoardOpen stays armed after the board closes, until
// the next setup().
void InfoWindow::boardClosed()
{
    if (profile_.arming == InfoProfile::Arming::WhileBoardOpen)
        armInfo(false);
}

void InfoWindow::showPane(scene::Element *pane)
{
    for (Element *p : {summary_, result_, rules_})
        p->setVisible(p == pane);
}

void InfoWindow::setTabs(int history, int result, int rules)
{
    historyBtn_->setLook(history);
    resultBtn_->setLook(result);
    rulesBtn_->setLook(rules);
}

void InfoWindow::open()
{
    historyBtn_->setLook(2);
    showSummary();
}

void InfoWindow::beginTab(scene::Element *pane)
{
    client_.sounds().click_sound.play();
    removeCalendars();
    showPane(pane);
    txtInfo_->setText({});
}

// The history tab's own look is left to the callers: open() and the tab's click set it to 2, and
// View and Refresh lie in a window that is shown while it is already 2.
void InfoWindow::showSummary()
{
    beginTab(summary_);
    resultBtn_->setLook(1);
    rulesBtn_->setLook(1);
    viewBtn_->setLook(1);
    refreshBtn_->setLook(1);
    page_->setVisible(true);
    requestSummary();
}

// Leaves the message line and the busy looks alone, so takeReplied() can call it without losing
// the message just written. The lists are emptied first because summaryReplied() appends.
void InfoWindow::requestSummary()
{
    clearWindows();
    // If request 4 is still out when request 5 is sent, the reply to 4 finds 5 here and is
    // dropped.
    const unsigned request = ++summaryRequest_;
    // The handlers hold only a weak pointer. It expires when the window's members are destroyed,
    // so an outcome that arrives later does not touch the window.
    const std::weak_ptr<bool> alive = alive_;
    // Values are read as the controls stand now. A field showing DD/MM/YYYY goes out as
    // YYYY-MM-DD, and the all-tickets option as 2 when on, 1 when off.
    net::Fields fields{
        {QStringLiteral("game_id"), game_.game_id},
        {QStringLiteral("dt1"), ui::rearrangedDate(dateField(Picker::SummaryFrom).text(), QLatin1Char('-'))},
        {QStringLiteral("dt2"), ui::rearrangedDate(dateField(Picker::SummaryTo).text(), QLatin1Char('-'))},
        {QStringLiteral("all"), QString::number(optAll_->look())},
        {QStringLiteral("ticket_type"), QString::number(historyBtn_->look())},
    };
    net::Handlers handlers;
    handlers.onReply = [this, alive, request](const QString &text) {
        if (!alive.expired())
            summaryReplied(request, text);
    };
    handlers.onIoError = [this, alive, request] {
        if (!alive.expired())
            summaryFailed(request);
    };
    client_.call(QStringLiteral("gamesummary"), std::move(fields), std::move(handlers));
}

void InfoWindow::summaryFailed(unsigned request)
{
    // The failure of an older request must not make the buttons ready while a newer one is still
    // out.
    if (request != summaryRequest_)
        return;
    viewBtn_->setLook(2);
    refreshBtn_->setLook(2);
}

void InfoWindow::summaryReplied(unsigned request, const QString &text)
{
    // An outdated reply, or one that arrives while the screen is hidden, is dropped before it
    // changes a look, the message or a row.
    if (request != summaryRequest_ || !screenShows())
        return;
    // Done before the text is read, so that after an unreadable reply the list stays empty but the
    // player can ask again.
    viewBtn_->setLook(2);
    refreshBtn_->setLook(2);
    auto rows = ui::readSummary(profile_, text);
    if (!rows)
        return;
    if (rows->noData) {
        txtInfo_->setText(kNoData);
        return;
    }
    // The rows go in before setCount(), because binding reads tickets_[k]. Row elements keep an
    // index and no pointer, so the vector may reallocate here.
    tickets_.insert(tickets_.end(), std::make_move_iterator(rows->tickets.begin()),
                    std::make_move_iterator(rows->tickets.end()));
    summaryHolder_->setCount(tickets_.size());
    summaryPane_->setContent(summaryHolder_);
}

Element *InfoWindow::makeTicketRow(RecycledList &list)
{
    const qreal width = list.size().width();
    auto *row = new TicketItem(&list, QStringLiteral("summary_item"), QSizeF(width, kRowHeight));
    row->base = control(row, QStringLiteral("base"), QRectF(0, 0, width, kRowHeight), ui::theme::listRowPainter(), 2);

    // Each text in its column; the draw and ticket times in two lines, the date over the time.
    using F = ui::TicketRow;
    const auto &names = ui::ticketFieldNames();
    for (std::size_t field = 0; field < F::kFields; ++field) {
        const bool upper = field == F::DrawDate || field == F::TicketDate;
        const bool lower = field == F::DrawTime || field == F::TicketTime;
        // Fields up to Result (8) have the column of the same number. DrawDate (9) and DrawTime
        // (10) share column 9, TicketDate (11) and TicketTime (12) column 10; TicketTime, for
        // example, lands at x 980, y 24, under its date at y 4.
        const std::size_t column = field <= F::Result ? field : (field <= F::DrawTime ? 9 : 10);
        const ListColumn &c = kSummaryColumns[column];
        QRectF r(c.x, 0, c.w, kRowHeight);
        if (upper)
            r = QRectF(c.x, 4, c.w, 20);
        if (lower)
            r = QRectF(c.x, 24, c.w, 20);
        row->texts[field] =
            label(row, QString(names[field]), r, {}, Qt::AlignCenter, upper || lower ? 13 : 15, !(upper || lower),
                  upper || lower ? ui::theme::kIvory.darker(115) : ui::theme::kIvory);
    }
    TextField *status = row->texts[F::Status];
    status->setPainter(ui::theme::statusBadgePainter(*status));
    // The handler reads row->ticket at the click, not now, since the row may have been bound to
    // another ticket by then. Without this hook selected_ stays empty and rows keep look 1.
    if (profile_.rowSelection)
        row->base->on(Event::Click, [this, row] { selectTicket(row->ticket); });
    return row;
}

void InfoWindow::bindTicketRow(TicketItem &row, std::size_t k)
{
    const ui::TicketRow &t = tickets_[k];
    for (std::size_t field = 0; field < ui::TicketRow::kFields; ++field)
        row.texts[field]->setText(t.text(ui::TicketRow::Field(field)));
    // Set at every bind, even without a status colour, or a reused row would keep the colour of
    // its previous ticket.
    row.texts[ui::TicketRow::Status]->setColor(t.statusColour.value_or(ui::theme::kIvory));
    row.base->setLook(selected_ == k ? 2 : 1);
    row.ticket = k;
}

void InfoWindow::selectTicket(std::size_t k)
{
    // Clicking the selected row clears the selection: with 3 selected, a click on 3 leaves none
    // and a click on 5 selects 5.
    selected_ = selected_ == k ? std::nullopt : std::optional<std::size_t>(k);
    // The old and the new row both need their look changed, so the shown rows are bound again.
    summaryHolder_->rebind();
}

// Serves both the tab and the results' View button. Both lists are emptied, so going back to the
// summary starts from a fresh request.
void InfoWindow::showResults()
{
    beginTab(result_);
    clearWindows();
    setTabs(1, 2, 1);
    resultViewBtn_->setLook(2);
    page_->setVisible(true);

    const unsigned request = ++resultsRequest_;
    const std::weak_ptr<bool> alive = alive_;
    // This request takes the day with slashes, YYYY/MM/DD, where the summary uses dashes.
    net::Fields fields{
        {QStringLiteral("game_id"), game_.game_id},
        {QStringLiteral("dt"), ui::rearrangedDate(dateField(Picker::ResultFrom).text(), QLatin1Char('/'))},
    };
    net::Handlers handlers;
    handlers.onReply = [this, alive, request](const QString &text) {
        if (!alive.expired())
            resultsReplied(request, text);
    };
    // A failure leaves the list as clearWindows() left it; the View button was not made busy, so
    // no look has to be restored.
    handlers.onIoError = [] {};
    client_.call(QStringLiteral("drawtime"), std::move(fields), std::move(handlers));
}

void InfoWindow::resultsReplied(unsigned request, const QString &text)
{
    // Unlike a summary reply, this one is also taken in while the screen is hidden.
    if (request != resultsRequest_)
        return;
    auto rows = ui::readResults(profile_, text);
    if (!rows)
        return;
    draws_.insert(draws_.end(), std::make_move_iterator(rows->begin()), std::make_move_iterator(rows->end()));
    resultHolder_->setCount(draws_.size());
    resultPane_->setContent(resultHolder_);
}

Element *InfoWindow::makeDrawRow(RecycledList &list)
{
    const qreal width = list.size().width();
    auto *row = new DrawItem(&list, QStringLiteral("result_item"), QSizeF(width, kRowHeight));
    // The row paints its own background; draws cannot be selected, so no separate base element is
    // needed.
    row->setPainter(ui::theme::listRowPainter());
    const ListColumn &t = kResultColumns[0];
    const ListColumn &r = kResultColumns[1];
    row->texts[ui::DrawRow::DrawTime] =
        label(row, QStringLiteral("txt_drawtime"), QRectF(t.x, 0, t.w, kRowHeight), {}, Qt::AlignCenter, 16, false);
    row->texts[ui::DrawRow::Result] = label(row, QStringLiteral("txt_result"), QRectF(r.x, 0, r.w, kRowHeight), {},
                                            Qt::AlignCenter, 18, true, ui::theme::kGold);
    return row;
}

void InfoWindow::bindDrawRow(DrawItem &row, std::size_t k)
{
    const ui::DrawRow &d = draws_[k];
    for (std::size_t field = 0; field < ui::DrawRow::kFields; ++field)
        row.texts[field]->setText(d.text(ui::DrawRow::Field(field)));
}

// Sends no request, but empties the ticket and draw lists like the other tabs and always starts at
// the top of the page.
void InfoWindow::showRules()
{
    beginTab(rules_);
    clearWindows();
    setTabs(1, 1, 2);
    rulesPage_->setPage(profile_.rulesPage);
    rulesPane_->scrollTo(0);
    rulesPane_->setContent(rulesPage_);
    page_->setVisible(true);
}

void InfoWindow::toggleAll()
{
    // Look 1 before the click means the option is being turned on. Nothing is sent: the change
    // counts from the next summary request, and other windows on this client read the shared flag
    // in their setup().
    const bool on = optAll_->look() == 1;
    optAll_->setLook(on ? 2 : 1);
    client_.summary_all_enabled = on;
}

void InfoWindow::close()
{
    removeCalendars();
    // The quiet way keeps both lists and plays no sound; otherwise the lists are emptied and the
    // select sound is played.
    if (profile_.close == InfoProfile::Close::ClickQuiet) {
        page_->setVisible(false);
        return;
    }
    clearWindows();
    page_->setVisible(false);
    client_.sounds().selectSnd.play();
}

void InfoWindow::hide()
{
    removeCalendars();
    page_->setVisible(false);
}

void InfoWindow::shut()
{
    removeCalendars();
    clearWindows();
    page_->setVisible(false);
}

void InfoWindow::takeReplied(bool taken, const QString &msg)
{
    if (profile_.takeReply == InfoProfile::TakeReply::None)
        return;
    // Written before the request, which leaves the line alone. A reply without tickets then
    // replaces it with the no-data text.
    writeInfo(taken ? kWinAdded : msg);
    if (taken && profile_.takeReply == InfoProfile::TakeReply::MessageAndSummary)
        requestSummary();
}

void InfoWindow::writeInfo(const QString &text)
{
    txtInfo_->setText(text);
}

void InfoWindow::togglePicker(Picker which)
{
    if (slot(which)) {
        removeCalendars();
        return;
    }
    // All three slots are closed, not just this window's own, so at most one picker is open on the
    // client.
    removeCalendars();
    // Indexed by Picker; the values equal the left edges of the date fields, -90, -160 and 155, so
    // each picker lines up with its field.
    const int x = kPickerX[static_cast<int>(which)];
    auto *picker = new Calendar(client_.services().wall.now(), &pane(which), QStringLiteral("Times New Roman"), 13, 30,
                                3, x, kPickerY, x, -10, x + 25, -10, 39);
    picker->setZValue(100);
    picker->setListener([this, which] { pickerPressed(which); });
    picker->buttonClickfN1();
    // Stored last, when the picker is fully set up. Until then the slot is null, and
    // pickerPressed() ignores a listener call made during the set-up.
    slot(which) = picker;
}

void InfoWindow::pickerPressed(Picker which)
{
    // A reference to the shared slot, so that closePicker() below works on the slot itself and not
    // on a copy.
    Calendar *&open = slot(which);
    if (!open)
        return;
    dateField(which).setText(open->pickedText());
    // The field follows every press, but the picker closes only once dateArray holds something;
    // other presses leave it open.
    if (!open->dateArray.isEmpty())
        closePicker(open);
}

void InfoWindow::removeCalendars()
{
    closePicker(client_.resultFromCalander);
    closePicker(client_.historyFromCalendar);
    closePicker(client_.historyToCalendar);
}

// Does not cancel requests: a reply to the latest one can still fill its list afterwards.
void InfoWindow::clearWindows()
{
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<ui::TicketRow>().swap(tickets_);
    std::vector<ui::DrawRow>().swap(draws_);
    // The selection is an index, so it would point at an unrelated ticket once new rows arrive.
    selected_.reset();
    // The counts must drop to 0 together with the vectors, as a row bound to an old index would
    // read past their end.
    for (auto [list, pane] : {std::pair{summaryHolder_, summaryPane_}, std::pair{resultHolder_, resultPane_}}) {
        list->setCount(0);
        pane->scrollTo(0);
        pane->setContent(list);
    }
}

std::vector<scene::Element *> InfoWindow::summaryRows() const
{
    return summaryHolder_->shownRows();
}

std::vector<scene::Element *> InfoWindow::resultRows() const
{
    return resultHolder_->shownRows();
}

} // namespace ui
