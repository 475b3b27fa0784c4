#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace platform {

// The folder that holds the named stores; tests point it at a temporary folder.
QString dataDir();
void setDataDir(const QString &dir);

// A named local key-value store of texts: an INI file of that name in dataDir(). Changes reach
// storage at sync() (or when the store is destroyed).
class Store {
public:
    explicit Store(const QString &name);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    QString value(const QString &key, const QString &fallback = {}) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void sync();
    QString filePath() const;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace platform
