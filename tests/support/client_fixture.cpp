#include "support/client_fixture.h"

#include "devserver/zr_calls.h"

#include "platform/store.h"
#include "scene/controls.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QMouseEvent>
#include <QSettings>
#include <QtTest>

namespace {

// A scene event filter that records the first item a press is offered to; with holdBack it
// keeps that press and its release from the item, so that nothing handles them.
class PressProbe final : public QGraphicsItem {
public:
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }

    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::GraphicsSceneMousePress:
        case QEvent::GraphicsSceneMouseDoubleClick:
            if (!reached)
                reached = watched;
            return holdBack;
        case QEvent::GraphicsSceneMouseRelease:
            return holdBack;
        default:
            return false;
        }
    }

    QGraphicsItem *reached = nullptr;
    bool holdBack = false;
};

// A probe watching every item under a view point while it lives. Removing the probe from the
// scene drops its filters, also from items that a handler hid in between.
struct Watch {
    Watch(QGraphicsView &view, QPoint at, bool holdBack)
    {
        QGraphicsScene *stage = view.scene();
        probe = new PressProbe;
        probe->holdBack = holdBack;
        probe->setVisible(false);
        stage->addItem(probe);
        under = stage->items(view.mapToScene(at));
        for (QGraphicsItem *item : under)
            item->installSceneEventFilter(probe);
    }

    // The press aimed at e went to it or a child, or to nothing above it: an element without
    // handlers lets a press through to what lies below.
    bool cameThrough(const scene::Element &e) const
    {
        const QGraphicsItem *reached = probe->reached;
        if (!reached || reached == &e || e.isAncestorOf(reached))
            return true;
        const qsizetype self = under.indexOf(&e);
        if (self >= 0 && under.indexOf(reached) > self)
            return true;
        qWarning("a press on %s reached %s", qPrintable(describe(&e)), qPrintable(describe(reached)));
        return false;
    }

    // An item by the instance names of it and the elements it lies in.
    static QString describe(const QGraphicsItem *item)
    {
        QStringList path;
        for (; item; item = item->parentItem()) {
            const QGraphicsObject *o = item->toGraphicsObject();
            path.prepend(o && !o->objectName().isEmpty() ? o->objectName() : QStringLiteral("?"));
        }
        return path.join(QLatin1Char('/'));
    }
    ~Watch() { delete probe; }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    PressProbe *probe;
    QList<QGraphicsItem *> under; // topmost first
};

bool reaches(const QGraphicsItem *reached, const scene::Element &e)
{
    return reached && (reached == &e || e.isAncestorOf(reached));
}

} // namespace

ClientFixture::ClientFixture()
{
    platform::setDataDir(dir.path());
    vault = std::make_unique<platform::SealedVault>(dir.filePath(QStringLiteral("tavroplay_vault.key")));
    services = std::make_unique<platform::Services>(platform::Services{clock, wall, random, sound, shell, *vault});
    if (server.listen() == 0)
        qFatal("the development server cannot listen");
    if (server.crash().listen() == 0)
        qFatal("the development server's crash socket cannot listen");
    server.addUser(kUser, kPassword, kBalance);
    restart();
}

ClientFixture::~ClientFixture()
{
    view.reset();
    client.reset();
}

void ClientFixture::restart()
{
    view.reset();
    client.reset();
    client::GameClient::Options options;
    options.server = server.baseUrl();
    options.crashPort = server.crashPort();
    options.window = false;
    client = std::make_unique<client::GameClient>(*services, options);
    view = std::make_unique<scene::StageView>(&client->stage());
    view->setFixedSize(scene::kDesignWidth, scene::kDesignHeight);
    // Nobody looks at it: it takes events and is never painted, which keeps the tests quick.
    view->setUpdatesEnabled(false);
    view->show();
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view.get()))
        qWarning("the fixture's view did not become active; typing will not reach the inputs");
    client->launch();
}

bool ClientFixture::settle()
{
    return waitFor([this] { return client->apiClient().inFlight() == 0; });
}

bool ClientFixture::waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

bool ClientFixture::arrived(const QString &endpoint, int n)
{
    return waitFor([this, &endpoint, n] { return requests(endpoint).size() >= n; });
}

scene::Element *ClientFixture::element(const QString &name) const
{
    return client->element(name);
}

bool ClientFixture::press(const QString &name)
{
    scene::Element *e = element(name);
    return e && press(*e);
}

bool ClientFixture::press(scene::Element &e)
{
    if (!pressDown(e))
        return false;
    release(e);
    return true;
}

bool ClientFixture::hold(scene::Element &e, qint64 ms)
{
    if (!pressDown(e))
        return false;
    clock.advance(ms);
    release(e);
    return true;
}

namespace {
// A button pressed over the element's centre, and released there with `up`.
bool pressAt(QGraphicsView &view, scene::Element &e, Qt::MouseButton button, bool up)
{
    if (!e.isVisible())
        return false;
    const QPoint at = view.mapFromScene(e.mapToScene(e.boundingRect().center()));
    const Watch watch(view, at, false);
    QTest::mousePress(view.viewport(), button, Qt::NoModifier, at);
    if (up)
        QTest::mouseRelease(view.viewport(), button, Qt::NoModifier, at);
    return watch.cameThrough(e);
}
} // namespace

bool ClientFixture::pressDown(scene::Element &e)
{
    return pressAt(*view, e, Qt::LeftButton, false);
}

void ClientFixture::release(scene::Element &e)
{
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(e));
}

bool ClientFixture::rightPress(scene::Element &e)
{
    return pressAt(*view, e, Qt::RightButton, true);
}

namespace {
void moveTo(QGraphicsView &view, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    QWidget *port = view.viewport();
    QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
}
} // namespace

void ClientFixture::hover(scene::Element &e)
{
    moveTo(*view, centreOf(e));
}

void ClientFixture::moveAway()
{
    moveTo(*view, QPoint(view->width() - 1, view->height() - 1));
}

void ClientFixture::dragAway()
{
    moveTo(*view, QPoint(view->width() - 1, view->height() - 1), Qt::LeftButton);
}

QPoint ClientFixture::centreOf(const QGraphicsItem &item) const
{
    return view->mapFromScene(item.mapToScene(item.boundingRect().center()));
}

QGraphicsItem *ClientFixture::reachedAt(QPoint at)
{
    const Watch watch(*view, at, true);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return watch.probe->reached;
}

bool ClientFixture::reachable(scene::Element &e)
{
    return e.isVisible() && reaches(reachedAt(centreOf(e)), e);
}

bool ClientFixture::type(const QString &name, const QString &text)
{
    auto *input = dynamic_cast<scene::InputField *>(element(name));
    // Keys go to the active window: another window of the test may have taken that from the view.
    if (!view->isActiveWindow()) {
        view->activateWindow();
        if (!QTest::qWaitForWindowActive(view.get()))
            return false;
    }
    if (!input || !press(*input))
        return false;
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Keys of the ASCII range by their key codes; any other character as the text of its key.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(keys, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return input->text() == text;
}

QString ClientFixture::text(const QString &name) const
{
    scene::Element *e = element(name);
    if (auto *line = dynamic_cast<scene::TextField *>(e))
        return line->text();
    if (auto *input = dynamic_cast<scene::InputField *>(e))
        return input->text();
    return {};
}

bool ClientFixture::submitLogin(const QString &user, const QString &password)
{
    return type(QStringLiteral("username_txt"), user) && type(QStringLiteral("password_txt"), password)
           && press(QStringLiteral("submit_btn")) && settle();
}

bool ClientFixture::login(const QString &user, const QString &password)
{
    return submitLogin(user, password) && client->showing(context::ScreenId::Lobby) && settle();
}

QHash<QString, QString> ClientFixture::storeOnDisk(const QString &name) const
{
    // A copy under a new name each time: QSettings caches files by name.
    static int copies = 0;
    const QString path = platform::Store(name).filePath();
    const QString copy = dir.filePath(QStringLiteral("%1.on-disk-%2.ini").arg(name).arg(++copies));
    QHash<QString, QString> values;
    if (!QFile::copy(path, copy))
        return values;
    {
        const QSettings settings(copy, QSettings::IniFormat);
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key).toString());
    }
    QFile::remove(copy);
    return values;
}

QList<devserver::Received> ClientFixture::requests(const QString &endpoint) const
{
    QList<devserver::Received> out;
    for (const devserver::Received &r : server.received())
        if (r.endpoint == endpoint)
            out.append(r);
    return out;
}
