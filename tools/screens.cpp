// tavroplay-screens OUTDIR: renders the stage of a client to one PNG per known state.
//
// Each state starts from a fresh client and development server (the end-to-end fixture of the
// tests), is brought about by pressing and typing as a player would, and is drawn at the design
// size of 1366 x 768. The states are the tests' own list (support/screen_states.h): a new state is
// one more entry there, and the reachability test presses through it too.
#include "scene/element.h"
#include "scene/view.h"
#include "support/client_fixture.h"
#include "support/screen_states.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

bool render(ClientFixture &f, const QString &path)
{
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    f.client->stage().render(&painter, QRectF(image.rect()), QRectF(0, 0, scene::kDesignWidth, scene::kDesignHeight));
    painter.end();
    return image.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    // The fixture's view takes the pointer; it never shows on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: tavroplay-screens OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "tavroplay-screens: cannot make " << out.path() << "\n";
        return 1;
    }

    int failures = 0;
    QTextStream log(stdout);
    for (const ScreenState &shot : screenStates()) {
        ClientFixture f;
        const QString path = out.filePath(shot.name + QStringLiteral(".png"));
        if (!shot.prepare(f) || !render(f, path)) {
            err << "tavroplay-screens: " << shot.name << " failed\n";
            ++failures;
            continue;
        }
        log << path << "\n";
        log.flush();
    }
    return failures == 0 ? 0 : 1;
}
