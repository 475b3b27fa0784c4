#include "net/api_client.h"

#include "platform/services.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace net {

// Endpoints and outcome kinds only: never a password, the token, a query, a body or a reply.
Q_LOGGING_CATEGORY(lcNet, "tavroplay.net", QtWarningMsg)

namespace {

// The form body as a device that cannot be rewound. The transport resends a request whose
// connection closed before any reply; without a way back to the start of the body it ends the
// call as a failure instead, so no call reaches the server twice.
class OneShotBody final : public QIODevice {
public:
    explicit OneShotBody(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return data_.size() - pos_ + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, data_.size() - pos_);
        std::memcpy(out, data_.constData() + pos_, n);
        pos_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

} // namespace

ApiClient::ApiClient(platform::Random &random, QObject *parent)
    : QObject(parent), random_(random), manager_(new QNetworkAccessManager(this))
{ }

ApiClient::~ApiClient() = default;

QByteArray ApiClient::query(const ApiRequest &request)
{
    // The token is percent-encoded outside the unreserved set, so that the server's query
    // decoding gives back exactly the token that the login reply gave ("%41", "#", "+", "&"
    // and spaces included); a token of unreserved characters goes unchanged.
    const QByteArray token = "api_token=" + request.token.toUtf8().toPercentEncoding();
    switch (request.form) {
    case QueryForm::Random:
        return formatNumber(random_.next()).toLatin1();
    case QueryForm::TokenAndBreaker:
        return token + "&cookie=" + formatNumber(random_.next()).toLatin1();
    case QueryForm::Token:
        break;
    }
    return token;
}

void ApiClient::post(const ApiRequest &request, Handlers handlers)
{
    // Put together already encoded and taken strictly, so that nothing is decoded again.
    const QUrl url = QUrl::fromEncoded(base_.toEncoded() + "api/" + request.endpoint.toUtf8() + '?' + query(request),
                                       QUrl::StrictMode);
    QNetworkRequest http(url);
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    http.setTransferTimeout(timeoutMs_);
    const QByteArray form = encodeForm(request.fields);
    http.setHeader(QNetworkRequest::ContentLengthHeader, form.size());
    http.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);

    auto *body = new OneShotBody(form);
    QNetworkReply *reply = manager_->post(http, body);
    body->setParent(reply);
    ++inFlight_;
    qCDebug(lcNet) << "post" << request.endpoint;

    auto tlsFailed = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::sslErrors, this, [tlsFailed] { *tlsFailed = true; });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, tlsFailed, handlers = std::move(handlers), endpoint = request.endpoint,
             generation = generation_] {
                reply->deleteLater();
                const QNetworkReply::NetworkError error = reply->error();
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (generation != generation_) {
                    qCDebug(lcNet) << endpoint << "dropped: earlier session";
                } else if (error == QNetworkReply::NoError && status < 400) {
                    qCDebug(lcNet) << endpoint << "reply";
                    if (handlers.onReply)
                        handlers.onReply(QString::fromUtf8(reply->readAll()));
                } else if (*tlsFailed || error == QNetworkReply::SslHandshakeFailedError) {
                    qCDebug(lcNet) << endpoint << "security failure";
                    if (handlers.onSecurityError)
                        handlers.onSecurityError();
                    else if (handlers.onIoError)
                        handlers.onIoError();
                } else {
                    qCDebug(lcNet) << endpoint << "input-output failure" << error << status;
                    if (handlers.onIoError)
                        handlers.onIoError();
                }
                finish();
            });
}

void ApiClient::finish()
{
    if (--inFlight_ == 0)
        emit settled();
}

} // namespace net
