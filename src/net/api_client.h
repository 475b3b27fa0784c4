#pragma once

#include "net/wire.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace platform {
class Random;
}

namespace net {

// The query after "?": a fresh random number; the token and a fresh random number as
// "cookie"; or the token alone.
enum class QueryForm { Random, TokenAndBreaker, Token };

// One call to the game server.
struct ApiRequest {
    QString endpoint;
    QueryForm form = QueryForm::Token;
    QString token;
    Fields fields;
};

// The outcomes of a call; exactly one of them runs. Without onSecurityError a security
// failure runs onIoError.
struct Handlers {
    std::function<void(const QString &text)> onReply;
    std::function<void()> onIoError;
    std::function<void()> onSecurityError;
};

// Sends calls as form-encoded HTTP POSTs to base + "api/" + endpoint + "?" + query.
//
// Transport errors, an HTTP status of 400 or more and the transfer time limit end a call as an
// input-output failure; TLS errors as a security failure. Each call belongs to the session it
// was sent in: after endSession() the outcomes of earlier calls are dropped unhandled.
class ApiClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit ApiClient(platform::Random &random, QObject *parent = nullptr);
    ~ApiClient() override;

    void setBaseUrl(const QUrl &base) { base_ = base; }
    QUrl baseUrl() const { return base_; }
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }

    void post(const ApiRequest &request, Handlers handlers);

    // Ends the current session: outcomes of calls sent before are dropped.
    void endSession() { ++generation_; }
    // Calls whose outcome has not arrived yet, dropped ones included.
    int inFlight() const { return inFlight_; }

signals:
    // inFlight() dropped to 0.
    void settled();

private:
    QByteArray query(const ApiRequest &request);
    void finish();

    platform::Random &random_;
    QNetworkAccessManager *manager_;
    QUrl base_;
    int timeoutMs_ = kDefaultTimeoutMs;
    quint64 generation_ = 0;
    int inFlight_ = 0;
};

} // namespace net
