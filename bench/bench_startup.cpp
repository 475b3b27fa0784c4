// Start-up to the first drawn login screen: GameClient made, screen 1 shown (the whole start-up)
// and the 1366 x 768 stage rendered once.
#include "bench_support.h"
#include "client/game_client.h"
#include "scene/element.h"
#include "scene/view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::Rig rig;
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QImage image(scene::kDesignWidth, scene::kDesignHeight, QImage::Format_ARGB32_Premultiplied);
    bench::report(QStringLiteral("start-up to first drawn login screen"), runs, [&] {
        client::GameClient::Options options;
        options.window = false;
        client::GameClient client(rig.services, options);
        client.launch();
        QPainter painter(&image);
        client.stage().render(&painter);
    });
    return 0;
}
