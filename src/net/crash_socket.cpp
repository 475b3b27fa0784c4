/*
 * Runs one TCP connection at a time and cuts its byte stream into zero-terminated messages. Bytes
 * go from onReadyRead through FrameSplitter::feed to the onMessage handler, one call per completed
 * text. The socket's signal lambdas compare their captured socket with socket_, so a replaced
 * socket is ignored. Failures end in fail, which clears all the handlers, so setHandlers must be
 * called again before a new connection can report anything.
 */
#include "net/crash_socket.h"

#include <QTcpSocket>

namespace net {

QList<QByteArray> FrameSplitter::feed(const QByteArray &bytes)
{
    QList<QByteArray> out;
    if (overflowed_)
        return out;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf('\0', from);
        const qsizetype upTo = end < 0 ? bytes.size() : end;
        // Checked before the append, so buffer_ never grows past the limit: 65530 bytes held plus
        // 6 more still fit, plus 7 overflow. Messages completed earlier in this call are still
        // returned.
        if (buffer_.size() + (upTo - from) > kMaxFrame) {
            overflowed_ = true;
            buffer_.clear();
            return out;
        }
        buffer_.append(bytes.constData() + from, upTo - from);
        // The unfinished tail stays in buffer_ for the next call: "ab" now and "c" with a zero
        // byte later give "abc".
        if (end < 0)
            break;
        out.append(buffer_);
        buffer_.clear();
        from = end + 1;
    }
    return out;
}

QByteArray frame(const QByteArray &text)
{
    QByteArray out = text;
    out.append('\0');
    return out;
}

CrashSocket::CrashSocket(QObject *parent) : QObject(parent)
{ }

CrashSocket::~CrashSocket()
{
    close();
}

void CrashSocket::connectTo(const QString &host, quint16 port)
{
    // drop() and not close(), since handlers set before this call must survive it. The new
    // splitter keeps a half message or an overflow of the old stream out of the new one.
    drop();
    splitter_ = FrameSplitter();
    auto *socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        // Handlers run from copies: one may close the socket, which unhooks them.
        if (socket == socket_ && handlers_.onConnect)
            std::function<void()>(handlers_.onConnect)();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket == socket_)
            onReadyRead();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        if (socket != socket_)
            return;
        // A close by the far end can raise both this error and disconnected; whichever comes first
        // clears socket_, so the other does nothing.
        if (error == QAbstractSocket::RemoteHostClosedError)
            fail(&Handlers::onClose);
        else if (error == QAbstractSocket::SocketAccessError)
            fail(&Handlers::onSecurityError);
        else
            fail(&Handlers::onIoError);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket == socket_)
            fail(&Handlers::onClose);
    });
    socket->connectToHost(host, port);
}

void CrashSocket::send(const QByteArray &text)
{
    if (connected())
        socket_->write(frame(text));
}

bool CrashSocket::connected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void CrashSocket::close()
{
    handlers_ = {};
    drop();
}

void CrashSocket::drop()
{
    if (!socket_)
        return;
    QTcpSocket *socket = socket_;
    // Cleared and disconnected before abort(), which can emit signals at once. The deletion is
    // deferred because drop() may be running inside a signal of this same socket.
    socket_ = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void CrashSocket::onReadyRead()
{
    const QByteArray bytes = socket_->readAll();
    const QList<QByteArray> messages = splitter_.feed(bytes);
    QPointer<QTcpSocket> reading = socket_;
    for (const QByteArray &text : messages) {
        // A handler may close the socket; what follows in this read is then dropped.
        if (!reading || reading != socket_)
            return;
        if (handlers_.onMessage)
            std::function<void(const QByteArray &)>(handlers_.onMessage)(text);
    }
    // Checked after the loop, so the messages that came before the overlong one are delivered
    // first.
    if (reading && reading == socket_ && splitter_.overflowed())
        fail(&Handlers::onIoError);
}

// One failure event per connection: the socket is dropped before its handler runs.
void CrashSocket::fail(std::function<void()> Handlers::*which)
{
    // Copied out first, because close() empties handlers_.
    std::function<void()> handler = handlers_.*which;
    close();
    if (handler)
        handler();
}

} // namespace net
