#pragma once

// The client and the development server in one process: the server on a free port of
// 127.0.0.1 on a manual clock, an ApiClient pointed at it.

#include "devserver/server.h"

#include "net/api_client.h"
#include "net/api_reply.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

// What a call's handlers saw.
struct Outcome {
    int replies = 0;
    int ioErrors = 0;
    int securityErrors = 0;
    QString text;
    int total() const { return replies + ioErrors + securityErrors; }
    QString kind() const
    {
        if (total() != 1)
            return QStringLiteral("%1 outcomes").arg(total());
        return replies ? QStringLiteral("reply") : ioErrors ? QStringLiteral("io") : QStringLiteral("security");
    }
};

// A plain HTTP exchange that bypasses ApiClient, for requests the client never makes.
struct RawReply {
    int status = 0;
    QByteArray body;
    std::optional<net::ApiReply> json() const { return net::ApiReply::parse(QString::fromUtf8(body)); }
};

struct NetFixture {
    platform::Clock clock{platform::Clock::Mode::Manual};
    platform::ManualWallClock wall{clock, QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC)};
    platform::ScriptedRandom random;
    platform::SeededRandom serverRandom{11};
    devserver::Server server{clock, wall, serverRandom};
    net::ApiClient client{random};
    QNetworkAccessManager raw;

    NetFixture()
    {
        QVERIFY(server.listen() != 0);
        client.setBaseUrl(server.baseUrl());
        server.addUser(QStringLiteral("alice"), QStringLiteral("secret"), 250.5);
    }

    // Pumps events until no call of the client is in flight.
    [[nodiscard]] bool settle()
    {
        return QTest::qWaitFor([this] { return client.inFlight() == 0; }, 20000);
    }

    // Pumps events until the server has received n requests in all.
    [[nodiscard]] bool receivedCount(int n)
    {
        return QTest::qWaitFor([this, n] { return server.received().size() >= n; }, 20000);
    }

    static net::Handlers record(Outcome &o, bool ownSecurityHandler = true)
    {
        net::Handlers h;
        h.onReply = [&o](const QString &text) {
            ++o.replies;
            o.text = text;
        };
        h.onIoError = [&o] { ++o.ioErrors; };
        if (ownSecurityHandler)
            h.onSecurityError = [&o] { ++o.securityErrors; };
        return h;
    }

    // Sends one call and waits for its outcome.
    Outcome call(const net::ApiRequest &request)
    {
        Outcome o;
        client.post(request, record(o));
        if (!settle())
            qWarning("call did not settle");
        return o;
    }

    net::ApiRequest loginRequest(const QString &name, const QString &password)
    {
        return {QStringLiteral("login"),
                net::QueryForm::Random,
                {},
                {{QStringLiteral("username"), name},
                 {QStringLiteral("password"), password},
                 {QStringLiteral("dev"), QStringLiteral("2")}}};
    }

    // Logs in through the client; the token, empty when refused.
    QString login(const QString &name = QStringLiteral("alice"), const QString &password = QStringLiteral("secret"))
    {
        const Outcome o = call(loginRequest(name, password));
        auto reply = net::ApiReply::parse(o.text);
        if (!reply || !reply->statusTrueByValue())
            return {};
        return reply->text(QStringLiteral("api_token"));
    }

    RawReply rawPost(const QString &pathAndQuery, const QByteArray &body, const QByteArray &method = "POST",
                     const QByteArray &type = "application/x-www-form-urlencoded")
    {
        QNetworkRequest request(QUrl(server.baseUrl().toString() + pathAndQuery));
        if (!type.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        QNetworkReply *reply = raw.sendCustomRequest(request, method, body);
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 20000))
            qWarning("raw request did not finish");
        RawReply out{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        delete reply;
        return out;
    }
};
