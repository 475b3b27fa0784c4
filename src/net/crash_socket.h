#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpSocket;

namespace net {

// Cuts a byte stream into the messages of the crash game's socket: each message is its text
// followed by one zero byte. A read may hold part of a message or several. A message longer than
// kMaxFrame bytes (the zero byte not counted) is a failure of the stream: nothing more comes out.
class FrameSplitter {
public:
    static constexpr qsizetype kMaxFrame = 64 * 1024;

    // The whole messages that this read completes, in order; an empty frame is an empty text.
    QList<QByteArray> feed(const QByteArray &bytes);
    bool overflowed() const { return overflowed_; }
    // Bytes of a message not yet ended.
    qsizetype pending() const { return buffer_.size(); }

private:
    QByteArray buffer_;
    bool overflowed_ = false;
};

// A message as it goes on the wire: the text and one zero byte.
QByteArray frame(const QByteArray &text);

// The crash game's socket: TCP to the server, zero-byte framed texts both ways. Each event has one
// handler. close() is the client's own close: the handlers are unhooked first, the connection is
// aborted in whatever state it is (connecting included), and no event of it runs afterwards.
class CrashSocket : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> onConnect;
        std::function<void(const QByteArray &text)> onMessage;
        std::function<void()> onClose;         // the far end closed the connection
        std::function<void()> onIoError;       // a transport failure, an overlong message
        std::function<void()> onSecurityError; // the platform refused the connection
    };

    explicit CrashSocket(QObject *parent = nullptr);
    ~CrashSocket() override;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    void connectTo(const QString &host, quint16 port);
    // Sends one message; nothing while not connected.
    void send(const QByteArray &text);
    void close();
    bool connected() const;

private:
    // Aborts the connection, if any, keeping the handlers for the next one.
    void drop();
    void onReadyRead();
    void fail(std::function<void()> Handlers::*which);

    QPointer<QTcpSocket> socket_;
    FrameSplitter splitter_;
    Handlers handlers_;
};

} // namespace net
