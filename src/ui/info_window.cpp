#include "ui/info_window.h"

#include "context/game_context.h"
#include "context/soundbank.h"
#include "net/api_reply.h"
#include "net/wire.h"
#include "scene/element.h"
#include "ui/calendar.h"
#include "ui/info_window_parts.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

using scene::Element;
using scene::Event;
using scene::TextField;

namespace {

constexpr QSizeF kPageSize(1160, 650);
constexpr qreal kPaneCentre = 580;
constexpr qreal kRowPitch = 52;
constexpr qreal kRowHeight = 48;
constexpr qreal kListTop = 204;
constexpr qreal kListHeight = 390;
constexpr qreal kSummaryWidth = 1104;
constexpr qreal kResultsWidth = 720;

// Where each picker's grid starts, in its window's coordinates.
constexpr int kPickerX[] = {-90, -160, 155};
constexpr int kPickerY = 208;

const QString kNoData = QStringLiteral("No data found !!!");
const QString kWinAdded = QStringLiteral("Win Added Successfully");

// Summary columns: x and width within a row.
struct Column {
    const char *heading;
    qreal x;
    qreal w;
};
constexpr Column kSummaryColumns[] = {
    {"Ticket", 6, 104},    {"Draw", 110, 80},    {"Start", 190, 95},    {"Played", 285, 80},
    {"Won", 365, 80},      {"End", 445, 80},     {"End Point", 525, 95}, {"Status", 620, 115},
    {"Result", 740, 130},  {"Draw Time", 872, 106}, {"Ticket Time", 980, 106},
};
constexpr Column kResultColumns[] = {{"Draw Time", 16, 330}, {"Result", 360, 330}};

Element::Painter tabPainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const bool current = look == 2;
        QPainterPath path;
        path.addRoundedRect(r.adjusted(1, 1, -1, 6), 12, 12);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (current) {
            g.setColorAt(0, theme::kGold.lighter(115));
            g.setColorAt(1, theme::kGoldDark);
        } else {
            g.setColorAt(0, theme::kDeep.lighter(150));
            g.setColorAt(1, theme::kDeep);
        }
        p.save();
        p.setClipRect(r);
        p.setBrush(g);
        p.setPen(QPen(current ? theme::kGold : theme::kMuted, 1.5));
        p.drawPath(path);
        p.restore();
        p.setPen(current ? theme::kNight : theme::kIvory);
        p.setFont(theme::font(17, true));
        p.drawText(r, Qt::AlignCenter, label);
    };
}

// A busy/ready control: look 2 ready, look 1 busy.
Element::Painter readyPainter(const QString &label, bool alwaysReady = false)
{
    const Element::Painter button = theme::buttonPainter(label, theme::kEmerald);
    return [button, alwaysReady](QPainter &p, const QRectF &r, int look) {
        button(p, r, alwaysReady || look == 2 ? 1 : 2);
    };
}

Element::Painter fieldPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(theme::kIvory);
        p.setPen(QPen(theme::kGoldDark, 1.5));
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    };
}

Element::Painter openerPainter()
{
    return [](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body = r.adjusted(3, 5, -3, -3);
        p.setBrush(theme::kIvory);
        p.setPen(QPen(theme::kGoldDark, 1.5));
        p.drawRoundedRect(body, 4, 4);
        p.setBrush(theme::kCrimson);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(body.left(), body.top(), body.width(), 7), 3, 3);
        p.setBrush(theme::kNight);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(body.left() + 3.5 + col * (body.width() - 7) / 4.0,
                                  body.top() + 10 + row * 4.5, 3, 3));
        p.setPen(QPen(theme::kGoldDark, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(body.left() + 6, r.top() + 2), QPointF(body.left() + 6, body.top() + 4));
        p.drawLine(QPointF(body.right() - 6, r.top() + 2), QPointF(body.right() - 6, body.top() + 4));
    };
}

Element::Painter optionPainter(const QString &label)
{
    return [label](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(r.left() + 2, r.center().y() - 11, 22, 22);
        p.setBrush(look == 2 ? theme::kGold : theme::kIvory);
        p.setPen(QPen(theme::kGoldDark, 1.5));
        p.drawRoundedRect(box, 5, 5);
        if (look == 2) {
            p.setPen(QPen(theme::kNight, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPolygonF tick;
            tick << QPointF(box.left() + 5, box.center().y()) << QPointF(box.left() + 9.5, box.bottom() - 5.5)
                 << QPointF(box.right() - 4.5, box.top() + 5.5);
            p.drawPolyline(tick);
        }
        p.setPen(theme::kIvory);
        p.setFont(theme::font(16, true));
        p.drawText(r.adjusted(32, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    };
}

template <std::size_t N>
Element::Painter headerPainter(const Column (&columns)[N])
{
    return [&columns](QPainter &p, const QRectF &r, int) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(r, 6, 6);
        p.setFont(theme::font(13, true));
        p.setPen(theme::kGold);
        for (const Column &c : columns)
            p.drawText(QRectF(r.left() + c.x, r.top(), c.w, r.height()), Qt::AlignCenter,
                       QString::fromLatin1(c.heading).toUpper());
    };
}

Element::Painter rowPainter()
{
    return [](QPainter &p, const QRectF &r, int look) {
        p.setRenderHint(QPainter::Antialiasing);
        if (look == 2) {
            p.setBrush(QColor(0xf5, 0xc2, 0x42, 70));
            p.setPen(QPen(theme::kGold, 1.5));
        } else {
            p.setBrush(QColor(255, 255, 255, 16));
            p.setPen(QPen(QColor(255, 255, 255, 30), 1));
        }
        p.drawRoundedRect(r.adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    };
}

TextField *label(Element *parent, const QString &name, QRectF r, const QString &text, Qt::Alignment align,
                 int size = 16, bool bold = true, QColor colour = theme::kIvory)
{
    auto *t = new TextField(parent, name, r.size());
    t->setPos(r.topLeft());
    t->setFont(theme::font(size, bold));
    t->setColor(colour);
    t->setAlignment(align);
    t->setText(text);
    return t;
}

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
    TextField *t = label(parent, QStringLiteral("fromDate"), r, {}, Qt::AlignCenter, 16, true, theme::kNight);
    t->setPainter(fieldPainter());
    return t;
}

// A value of a row as text: texts as sent, numbers in their shortest plain form, null as the
// empty text. Lists and objects are no row value.
std::optional<QString> textOf(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return net::formatNumber(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QString();
    default:
        return std::nullopt;
    }
}

std::optional<double> numberOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

// The row's time split at its first blank: the date before, the time after.
std::pair<QString, QString> splitAtBlank(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank + 1)};
}

} // namespace

// One ticket as the reply gives it, every value already as its text.
struct InfoWindow::Ticket {
    QString id, draw, start, play, win, endpoint, status, result, bonus, drawTime, ticketTime;
    std::optional<double> playN, winN;
};

InfoWindow::InfoWindow(GameContext &client, const InfoProfile &profile, scene::Element &root)
    : client_(client), profile_(profile), root_(&root)
{
    page_ = new Element(root_, profile_.page, kPageSize);
    page_->setPos((scene::kDesignWidth - kPageSize.width()) / 2, (scene::kDesignHeight - kPageSize.height()) / 2);
    page_->setZValue(1000);
    page_->setVisible(false);
    page_->setPainter([](QPainter &p, const QRectF &r, int look) {
        // A shadow, the panel and the rule under the tabs.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(r.adjusted(6, 8, 0, 0), 16, 16);
        theme::panelPainter(theme::kDeep)(p, r.adjusted(0, 0, -6, -8), look);
        p.setPen(QPen(QColor(0xf5, 0xc2, 0x42, 120), 1.5));
        p.drawLine(QPointF(24, 106), QPointF(r.width() - 30, 106));
    });
    // The page takes the presses that its controls leave, so they never reach the game below.
    page_->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);

    label(page_, QStringLiteral("title_txt"), QRectF(28, 18, 420, 36), profile_.title, Qt::AlignLeft | Qt::AlignVCenter,
          26, true, theme::kGold);
    label(page_, QStringLiteral("subtitle_txt"), QRectF(28, 52, 300, 22), QStringLiteral("Tickets, results and rules"),
          Qt::AlignLeft | Qt::AlignVCenter, 14, false, theme::kMuted.lighter(120));
    historyBtn_ = control(page_, QStringLiteral("history_btn"), QRectF(315, 64, 170, 42), tabPainter(QStringLiteral("Summary")), 2);
    resultBtn_ = control(page_, QStringLiteral("result_btn"), QRectF(495, 64, 170, 42), tabPainter(QStringLiteral("Results")), 2);
    rulesBtn_ = control(page_, QStringLiteral("rules_btn"), QRectF(675, 64, 170, 42), tabPainter(QStringLiteral("Rules")), 2);
    closeBtn_ = control(page_, QStringLiteral("close_btn"), QRectF(kPageSize.width() - 66, 14, 42, 42), theme::closeButtonPainter(), 1);

    // The summary window.
    summary_ = new Element(page_, QStringLiteral("window_summary"));
    summary_->setPos(kPaneCentre, 0);
    label(summary_, QStringLiteral("from_lbl"), QRectF(-236, 128, 70, 30), QStringLiteral("From"), Qt::AlignRight | Qt::AlignVCenter);
    pickers_[int(Picker::SummaryFrom)] = {makeDateField(summary_, QRectF(-160, 128, 124, 30)),
                                          control(summary_, QStringLiteral("fromCalendar"), QRectF(-32, 127, 32, 32),
                                                  openerPainter(), 1),
                                          summary_};
    label(summary_, QStringLiteral("to_lbl"), QRectF(79, 128, 70, 30), QStringLiteral("To"), Qt::AlignRight | Qt::AlignVCenter);
    pickers_[int(Picker::SummaryTo)] = {makeDateField(summary_, QRectF(155, 128, 124, 30)),
                                        control(summary_, QStringLiteral("toCalendar"), QRectF(283, 127, 32, 32),
                                                openerPainter(), 1),
                                        summary_};
    pickers_[int(Picker::SummaryTo)].field->setObjectName(QStringLiteral("toDate"));
    optAll_ = control(summary_, QStringLiteral("opt_all"), QRectF(336, 128, 124, 30), optionPainter(QStringLiteral("All tickets")), 2);
    viewBtn_ = control(summary_, QStringLiteral("view_btn"), QRectF(466, 126, 90, 34), readyPainter(QStringLiteral("View")), 2);
    control(summary_, QStringLiteral("header"), QRectF(-kSummaryWidth / 2, 172, kSummaryWidth, 28),
            headerPainter(kSummaryColumns), 1);
    summaryPane_ = new ScrollPane(summary_, QStringLiteral("scrlpane"), QSizeF(kSummaryWidth, kListHeight));
    summaryPane_->setPos(-kSummaryWidth / 2, kListTop);
    summaryHolder_ = new Element(nullptr, QStringLiteral("holder"), QSizeF(summaryPane_->viewportWidth(), 0));
    summaryPane_->setContent(summaryHolder_);
    txtInfo_ = label(summary_, QStringLiteral("txt_info"), QRectF(-kSummaryWidth / 2, 600, 960, 34), {},
                     Qt::AlignLeft | Qt::AlignVCenter, 17, true, theme::kGold);
    refreshBtn_ = control(summary_, QStringLiteral("refresh_btn"), QRectF(kSummaryWidth / 2 - 112, 600, 112, 34),
                          readyPainter(QStringLiteral("Refresh")), 2);

    // The results window.
    result_ = new Element(page_, QStringLiteral("window_result"));
    result_->setPos(kPaneCentre, 0);
    label(result_, QStringLiteral("date_lbl"), QRectF(-166, 128, 70, 30), QStringLiteral("Date"), Qt::AlignRight | Qt::AlignVCenter);
    pickers_[int(Picker::ResultFrom)] = {makeDateField(result_, QRectF(-90, 128, 124, 30)),
                                         control(result_, QStringLiteral("fromCalendar"), QRectF(38, 127, 32, 32),
                                                 openerPainter(), 1),
                                         result_};
    resultViewBtn_ = control(result_, QStringLiteral("view_btn"), QRectF(92, 126, 90, 34),
                             readyPainter(QStringLiteral("View"), true), 2);
    control(result_, QStringLiteral("header"), QRectF(-kResultsWidth / 2, 172, kResultsWidth, 28),
            headerPainter(kResultColumns), 1);
    resultPane_ = new ScrollPane(result_, QStringLiteral("scrlpane"), QSizeF(kResultsWidth, kListHeight));
    resultPane_->setPos(-kResultsWidth / 2, kListTop);
    resultHolder_ = new Element(nullptr, QStringLiteral("holder"), QSizeF(resultPane_->viewportWidth(), 0));
    resultPane_->setContent(resultHolder_);

    // The rules window.
    rules_ = new Element(page_, QStringLiteral("window_rules"));
    rules_->setPos(kPaneCentre, 0);
    rulesPane_ = new ScrollPane(rules_, QStringLiteral("scrlpane"), QSizeF(kSummaryWidth, 500));
    rulesPane_->setPos(-kSummaryWidth / 2, 126);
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

bool InfoWindow::isOpen() const
{
    return page_->isVisibleTo(root_);
}

void InfoWindow::setup()
{
    removeCalendars();
    page_->setVisible(false);
    showPane(summary_);
    setTabs(2, 1, 1);
    optAll_->setLook(client_.summary_all_enabled ? 2 : 1);
    viewBtn_->setLook(1);
    refreshBtn_->setLook(1);
    txtInfo_->setText({});
    resultViewBtn_->setLook(1);
    const QString today = client_.currentDD + QLatin1Char('/') + client_.currentMM + QLatin1Char('/') + client_.currentYY;
    for (const PickerParts &p : pickers_)
        p.field->setText(today);
    hookControls();
    armInfo(profile_.arming == InfoProfile::Arming::WholeVisit);
}

void InfoWindow::hookControls()
{
    for (Picker which : {Picker::ResultFrom, Picker::SummaryFrom, Picker::SummaryTo})
        opener(which).on(Event::Press, [this, which] { togglePicker(which); });
    resultBtn_->on(Event::Press, [this] {
        if (resultBtn_->look() == 1)
            showResults();
    });
    resultViewBtn_->on(Event::Press, [this] { showResults(); });
    rulesBtn_->on(Event::Press, [this] {
        if (rulesBtn_->look() == 1)
            showRules();
    });
    historyBtn_->on(Event::Click, [this] {
        if (historyBtn_->look() != 1)
            return;
        historyBtn_->setLook(2);
        showSummary();
    });
    for (Element *btn : {viewBtn_, refreshBtn_}) {
        btn->on(Event::Click, [this, btn] {
            if (btn->look() != 2)
                return;
            btn->setLook(1);
            showSummary();
        });
    }
    optAll_->on(Event::Click, [this] { toggleAll(); });
    const Event closeEvent = profile_.close == InfoProfile::Close::ClickQuiet ? Event::Click : Event::Press;
    closeBtn_->off(Event::Press);
    closeBtn_->off(Event::Click);
    closeBtn_->on(closeEvent, [this] { close(); });
}

void InfoWindow::setInfoButton(scene::Element *button)
{
    if (infoButton_ && infoButton_ != button)
        infoButton_->off(Event::Press);
    infoButton_ = button;
    if (infoButton_)
        infoButton_->setLookCount(std::max(infoButton_->lookCount(), profile_.arming == InfoProfile::Arming::WhileBoardOpen ? 2 : 1));
}

void InfoWindow::armInfo(bool armed)
{
    if (!infoButton_)
        return;
    if (armed) {
        infoButton_->on(Event::Press, [this] {
            if (profile_.infoNeedsScreen && !screenShows())
                return;
            open();
        });
    } else {
        infoButton_->off(Event::Press);
    }
    if (profile_.arming == InfoProfile::Arming::WhileBoardOpen)
        infoButton_->setLook(armed ? 1 : 2);
}

void InfoWindow::boardOpened()
{
    if (profile_.arming != InfoProfile::Arming::WholeVisit)
        armInfo(true);
}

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

QString InfoWindow::rearranged(const QString &date, QChar sep)
{
    return date.mid(6, 4) + sep + date.mid(3, 2) + sep + date.mid(0, 2);
}

void InfoWindow::requestSummary()
{
    clearWindows();
    const unsigned request = ++summaryRequest_;
    const std::weak_ptr<bool> alive = alive_;
    net::Fields fields{
        {QStringLiteral("game_id"), profile_.game_id},
        {QStringLiteral("dt1"), rearranged(dateField(Picker::SummaryFrom).text(), QLatin1Char('-'))},
        {QStringLiteral("dt2"), rearranged(dateField(Picker::SummaryTo).text(), QLatin1Char('-'))},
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
    if (request != summaryRequest_)
        return;
    viewBtn_->setLook(2);
    refreshBtn_->setLook(2);
}

std::optional<std::vector<InfoWindow::Ticket>> InfoWindow::readTickets(const QString &text, bool &noData) const
{
    noData = false;
    const auto reply = net::ApiReply::parse(text);
    if (!reply)
        return std::nullopt;
    if (!reply->statusTrueByValue()) {
        noData = true;
        return std::vector<Ticket>{};
    }
    const QJsonObject &json = reply->json();

    // value(key, k): the value of ticket k under key, undefined when missing.
    std::function<QJsonValue(const QString &, qsizetype)> value;
    qsizetype count = 0;
    if (profile_.summaryLayout == InfoProfile::SummaryLayout::ParallelLists) {
        const QJsonValue ids = json.value(QStringLiteral("game_id"));
        if (!ids.isArray())
            return std::nullopt;
        count = ids.toArray().size();
        value = [&json](const QString &key, qsizetype k) {
            const QJsonValue list = json.value(key);
            return list.isArray() && k < list.toArray().size() ? list.toArray().at(k) : QJsonValue(QJsonValue::Undefined);
        };
    } else {
        const QJsonValue data = json.value(QStringLiteral("data"));
        if (!data.isArray())
            return std::nullopt;
        const QJsonArray rows = data.toArray();
        count = rows.size();
        value = [rows](const QString &key, qsizetype k) {
            const QJsonValue row = rows.at(k);
            return row.isObject() ? row.toObject().value(key) : QJsonValue(QJsonValue::Undefined);
        };
    }

    std::vector<Ticket> tickets;
    for (qsizetype k = 0; k < count; ++k) {
        bool ok = true;
        auto text = [&](const char *key) {
            const auto t = textOf(value(QString::fromLatin1(key), k));
            ok = ok && t.has_value();
            return t.value_or(QString());
        };
        Ticket t;
        t.id = profile_.showTicketId ? text("game_id") : QString();
        t.draw = text("game_play");
        t.start = text("startpoint");
        t.play = text("play");
        t.win = text("win");
        t.endpoint = text("endpoint");
        t.status = text("ticket_status");
        t.result = text("result");
        t.drawTime = text("draw_time");
        t.ticketTime = text("ticket_time");
        if (!t.result.isEmpty() && profile_.summaryResult && !profile_.summaryBonusKey.isEmpty()) {
            const auto b = textOf(value(profile_.summaryBonusKey, k));
            ok = ok && b.has_value();
            t.bonus = b.value_or(QString());
        }
        if (!t.status.isEmpty() && t.status != QLatin1String("CANCELLED")) {
            t.playN = numberOf(value(QStringLiteral("play"), k));
            t.winN = numberOf(value(QStringLiteral("win"), k));
            ok = ok && t.playN && t.winN;
        }
        if (!ok)
            return std::nullopt;
        tickets.push_back(std::move(t));
    }
    return tickets;
}

void InfoWindow::summaryReplied(unsigned request, const QString &text)
{
    if (request != summaryRequest_ || !screenShows())
        return;
    viewBtn_->setLook(2);
    refreshBtn_->setLook(2);
    bool noData = false;
    const auto tickets = readTickets(text, noData);
    if (!tickets)
        return;
    if (noData) {
        txtInfo_->setText(kNoData);
        return;
    }
    int k = 0;
    for (const Ticket &t : *tickets)
        addTicketRow(t, k++);
    summaryPane_->setContent(summaryHolder_);
}

QString InfoWindow::dateTimeText(const QString &t)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (!form.match(t).hasMatch())
        return t; // not a server time: shown as sent
    const QString date = t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.mid(0, 4);
    const int h = t.mid(11, 2).toInt();
    if (h > 12)
        return date + QLatin1Char(' ') + QString::number(h - 12) + t.mid(13, 6) + QStringLiteral("PM");
    return date + t.mid(10, 9) + (h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

void InfoWindow::addTicketRow(const Ticket &t, int k)
{
    const qreal width = summaryHolder_->size().width();
    auto *row = new Element(summaryHolder_, QStringLiteral("summary_item"), QSizeF(width, kRowHeight));
    row->setPos(0, kRowPitch * k);
    Element *base = control(row, QStringLiteral("base"), QRectF(0, 0, width, kRowHeight), rowPainter(), 2);
    base->setLook(1);

    auto cell = [row](const char *name, int column, const QString &text, bool upper = false, bool lower = false) {
        const Column &c = kSummaryColumns[column];
        QRectF r(c.x, 0, c.w, kRowHeight);
        if (upper)
            r = QRectF(c.x, 4, c.w, 20);
        if (lower)
            r = QRectF(c.x, 24, c.w, 20);
        TextField *f = label(row, QString::fromLatin1(name), r, text, Qt::AlignCenter, upper || lower ? 13 : 15,
                             !(upper || lower), upper || lower ? theme::kIvory.darker(115) : theme::kIvory);
        return f;
    };
    cell("txt_ticketID", 0, t.id);
    cell("txt_gameID", 1, t.draw);
    cell("txt_startPoint", 2, t.start);
    cell("txt_played", 3, t.play);
    TextField *won = cell("txt_won", 4, t.win);
    TextField *end = cell("txt_end", 5, QString());
    TextField *endPoint = cell("txt_endPoint", 6, t.endpoint);
    TextField *status = cell("txt_status", 7, t.status);
    TextField *result = cell("txt_result", 8, t.result.isEmpty() || !profile_.summaryResult
                                                  ? QString()
                                                  : profile_.summaryResult(t.result, t.bonus));
    const auto [drawDate, drawClock] = splitAtBlank(dateTimeText(t.drawTime));
    TextField *drawdate = cell("txt_drawdate", 9, drawDate, true);
    TextField *drawtime = cell("txt_drawtime", 9, drawClock, false, true);
    const auto [ticketDate, ticketClock] = splitAtBlank(dateTimeText(t.ticketTime));
    cell("txt_ticketdate", 10, ticketDate, true);
    cell("txt_tickettime", 10, ticketClock, false, true);

    for (const InfoProfile::StatusColour &sc : profile_.statusColours) {
        if (sc.status == t.status) {
            status->setColor(sc.colour);
            break;
        }
    }
    // A badge behind the status keeps every status colour legible on the row.
    status->setPainter([status](QPainter &p, const QRectF &r, int) {
        if (status->text().isEmpty())
            return;
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = status->color();
        const bool dark = 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF() < 0.4;
        const qreal w = std::min(r.width() - 4, QFontMetricsF(status->font()).horizontalAdvance(status->text()) + 18);
        const QRectF pill(r.center().x() - w / 2, r.center().y() - 12, w, 24);
        p.setPen(QPen(c, 1.2));
        p.setBrush(dark ? QColor(0xf7, 0xf1, 0xe3, 235) : QColor(0x0b, 0x10, 0x2a, 200));
        p.drawRoundedRect(pill, 12, 12);
    });

    if (t.status.isEmpty() || t.status == QLatin1String("CANCELLED")) {
        won->setText({});
        end->setText({});
        endPoint->setText({});
        result->setText({});
        if (!t.status.isEmpty()) {
            drawdate->setText({});
            drawtime->setText({});
        }
    } else {
        end->setText(net::formatMoney(*t.playN - *t.winN));
    }

    if (profile_.rowSelection)
        base->on(Event::Click, [this, base] { selectTicket(base); });
}

void InfoWindow::selectTicket(scene::Element *base)
{
    if (base->look() == 2) {
        base->setLook(1);
        return;
    }
    for (Element *row : summaryRows()) {
        if (Element *b = scene::find(row, QStringLiteral("base")))
            b->setLook(1);
    }
    base->setLook(2);
}

void InfoWindow::showResults()
{
    beginTab(result_);
    clearWindows();
    setTabs(1, 2, 1);
    resultViewBtn_->setLook(2);
    page_->setVisible(true);

    const unsigned request = ++resultsRequest_;
    const std::weak_ptr<bool> alive = alive_;
    net::Fields fields{
        {QStringLiteral("game_id"), profile_.game_id},
        {QStringLiteral("dt"), rearranged(dateField(Picker::ResultFrom).text(), QLatin1Char('/'))},
    };
    net::Handlers handlers;
    handlers.onReply = [this, alive, request](const QString &text) {
        if (!alive.expired())
            resultsReplied(request, text);
    };
    handlers.onIoError = [] {};
    client_.call(QStringLiteral("drawtime"), std::move(fields), std::move(handlers));
}

void InfoWindow::resultsReplied(unsigned request, const QString &text)
{
    if (request != resultsRequest_)
        return;
    const auto reply = net::ApiReply::parse(text);
    if (!reply || !reply->statusTrueByValue())
        return;
    const QJsonValue data = reply->json().value(QStringLiteral("data"));
    if (!data.isArray())
        return;
    std::vector<std::pair<QString, QString>> rows;
    for (const QJsonValue &entry : data.toArray()) {
        if (!entry.isObject())
            return;
        const QJsonObject o = entry.toObject();
        const auto drawtime = textOf(o.value(QStringLiteral("drawtime")));
        const auto result = textOf(o.value(QStringLiteral("result")));
        if (!drawtime || !result)
            return;
        QString shown;
        if (!result->isEmpty() && profile_.resultsResult) {
            QString bonus;
            if (!profile_.resultsBonusKey.isEmpty()) {
                const auto b = textOf(o.value(profile_.resultsBonusKey));
                if (!b)
                    return;
                bonus = *b;
            }
            shown = profile_.resultsResult(*result, bonus);
        }
        rows.emplace_back(dateTimeText(*drawtime), shown);
    }
    int k = static_cast<int>(resultRows().size());
    for (const auto &[drawtime, result] : rows)
        addResultRow(drawtime, result, k++);
    resultPane_->setContent(resultHolder_);
}

void InfoWindow::addResultRow(const QString &drawtime, const QString &result, int k)
{
    const qreal width = resultHolder_->size().width();
    auto *row = new Element(resultHolder_, QStringLiteral("result_item"), QSizeF(width, kRowHeight));
    row->setPos(0, kRowPitch * k);
    row->setPainter(rowPainter());
    const Column &t = kResultColumns[0];
    const Column &r = kResultColumns[1];
    label(row, QStringLiteral("txt_drawtime"), QRectF(t.x, 0, t.w, kRowHeight), drawtime, Qt::AlignCenter, 16, false);
    label(row, QStringLiteral("txt_result"), QRectF(r.x, 0, r.w, kRowHeight), result, Qt::AlignCenter, 18, true,
          theme::kGold);
}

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
    const bool on = optAll_->look() == 1;
    optAll_->setLook(on ? 2 : 1);
    client_.summary_all_enabled = on;
}

void InfoWindow::close()
{
    removeCalendars();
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
    removeCalendars();
    const int x = kPickerX[static_cast<int>(which)];
    auto *picker = new Calendar(client_.services().wall.now(), &pane(which), QStringLiteral("Times New Roman"), 13, 30, 3,
                                x, kPickerY, x, -10, x + 25, -10, 39);
    picker->setZValue(100);
    picker->setListener([this, which] { pickerPressed(which); });
    picker->buttonClickfN1();
    slot(which) = picker;
}

void InfoWindow::pickerPressed(Picker which)
{
    Calendar *&open = slot(which);
    if (!open)
        return;
    dateField(which).setText(open->pickedText());
    if (!open->dateArray.isEmpty())
        closePicker(open);
}

void InfoWindow::removeCalendars()
{
    closePicker(client_.resultFromCalander);
    closePicker(client_.historyFromCalendar);
    closePicker(client_.historyToCalendar);
}

void InfoWindow::clearList(scene::Element *holder, ScrollPane *pane)
{
    const QList<QGraphicsItem *> rows = holder->childItems();
    for (QGraphicsItem *row : rows)
        delete row;
    pane->scrollTo(0);
    pane->setContent(holder);
}

void InfoWindow::clearWindows()
{
    clearList(summaryHolder_, summaryPane_);
    clearList(resultHolder_, resultPane_);
}

std::vector<scene::Element *> InfoWindow::summaryRows() const
{
    std::vector<Element *> rows;
    for (QGraphicsItem *item : summaryHolder_->childItems())
        if (auto *e = dynamic_cast<Element *>(item->toGraphicsObject()))
            rows.push_back(e);
    return rows;
}

std::vector<scene::Element *> InfoWindow::resultRows() const
{
    std::vector<Element *> rows;
    for (QGraphicsItem *item : resultHolder_->childItems())
        if (auto *e = dynamic_cast<Element *>(item->toGraphicsObject()))
            rows.push_back(e);
    return rows;
}
