// Compares two folders of screen pictures pixel by pixel: every PNG of the first against the one
// of the same name in the second. Prints each picture that differs (or is missing) with the count
// of differing pixels; exits 1 when any differs.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() != 3) {
        out << "usage: tavroplay-screens-diff BEFORE_DIR AFTER_DIR\n";
        return 2;
    }
    const QDir before(args[1]), after(args[2]);
    QStringList names = before.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString &n : after.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        if (!names.contains(n))
            names << n;
    }
    int differing = 0;
    for (const QString &name : names) {
        const QImage a(before.filePath(name)), b(after.filePath(name));
        if (a.isNull() || b.isNull()) {
            out << name << ": only in " << (a.isNull() ? args[2] : args[1]) << "\n";
            ++differing;
            continue;
        }
        if (a.size() != b.size()) {
            out << name << ": sizes differ\n";
            ++differing;
            continue;
        }
        const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
        qint64 pixels = 0;
        for (int row = 0; row < x.height(); ++row) {
            const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
            const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
            for (int col = 0; col < x.width(); ++col)
                pixels += p[col] != q[col];
        }
        if (pixels > 0) {
            out << name << ": " << pixels << " pixels differ\n";
            ++differing;
        }
    }
    out << names.size() << " pictures, " << differing << " differ\n";
    return differing ? 1 : 0;
}
