/*
 * Maps a store name to an INI file in a folder that can be overridden, and reads and writes its
 * texts through QSettings. The folder is looked up once, in the constructor, so setDataDir()
 * affects only stores made after it.
 */
#include "platform/store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {
QString &dataDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

QString dataDir()
{
    QString dir = dataDirOverride();
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

void setDataDir(const QString &dir)
{
    dataDirOverride() = dir;
}

Store::Store(const QString &name)
    : settings_(
        std::make_unique<QSettings>(QDir(dataDir()).filePath(name + QStringLiteral(".ini")), QSettings::IniFormat))
{ }

// Defaulted here, not in the header, because unique_ptr needs the complete QSettings type to
// delete it.
Store::~Store() = default;

QString Store::value(const QString &key, const QString &fallback) const
{
    return settings_->value(key, fallback).toString();
}

bool Store::contains(const QString &key) const
{
    return settings_->contains(key);
}

void Store::setValue(const QString &key, const QString &value)
{
    settings_->setValue(key, value);
}

void Store::sync()
{
    settings_->sync();
}

QString Store::filePath() const
{
    return settings_->fileName();
}

} // namespace platform
