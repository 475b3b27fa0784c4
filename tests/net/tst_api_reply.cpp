/*
 * Checks, row by row, how a parsed JSON reply answers questions about its status, how its typed
 * readers convert or refuse a value, and how numbers are turned into text. A reader that fails
 * hands back a plain default such as 0 or empty text, so the tests compare ok() as well as the
 * value; only the flag tells a real zero from a failure. The flag belongs to the reply object and
 * stays down once a read has failed, so the order of reads on one reply matters. Each table row
 * starts from a freshly parsed text.
 */
#include "net/api_reply.h"
#include "net/wire.h"
#include "sums.h"

#include <QTest>

using net::ApiReply;

class TestApiReply : public QObject {
    Q_OBJECT
private slots:
    void statusTests_data();
    void statusTests();
    void unparsableText_data();
    void unparsableText();
    void readers_data();
    void readers();
    void readersAccumulate();
    void optionalReaders();
    void formatNumber_data();
    void formatNumber();
};

void TestApiReply::statusTests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exactTrue");
    QTest::addColumn<bool>("exactFalse");
    QTest::addColumn<bool>("trueByValue");
    QTest::addColumn<bool>("falseByValue");
    QTest::addColumn<bool>("wait");

    // The exact tests accept only a JSON boolean, while the by-value tests also take numbers and
    // numeric text. So 1, 1.0 and "1" are true by value but not exactly true.
    QTest::newRow("true") << R"({"status":true})" << true << false << true << false << false;
    QTest::newRow("1") << R"({"status":1})" << false << false << true << false << false;
    QTest::newRow("1.0") << R"({"status":1.0})" << false << false << true << false << false;
    QTest::newRow("text 1") << R"({"status":"1"})" << false << false << true << false << false;
    // The word "true" is not converted: it is neither true nor false by value. A caller must
    // therefore not read a failed true test as false.
    QTest::newRow("text true") << R"({"status":"true"})" << false << false << false << false << false;
    QTest::newRow("false") << R"({"status":false})" << false << true << false << true << false;
    QTest::newRow("0") << R"({"status":0})" << false << false << false << true << false;
    QTest::newRow("text 0") << R"({"status":"0"})" << false << false << false << true << false;
    // Empty text counts as false by value, whereas null and a missing key count as neither.
    QTest::newRow("empty text") << R"({"status":""})" << false << false << false << true << false;
    QTest::newRow("text false") << R"({"status":"false"})" << false << false << false << false << false;
    QTest::newRow("2") << R"({"status":2})" << false << false << false << false << false;
    QTest::newRow("null") << R"({"status":null})" << false << false << false << false << false;
    QTest::newRow("missing") << R"({"msg":"x"})" << false << false << false << false << false;
    QTest::newRow("wait") << R"({"status":"wait"})" << false << false << false << false << true;
    // The comparison with a status word is case-sensitive, so "Wait" does not match "wait".
    QTest::newRow("Wait") << R"({"status":"Wait"})" << false << false << false << false << false;
}

void TestApiReply::statusTests()
{
    QFETCH(QString, text);
    const auto reply = ApiReply::parse(text);
    // A failed parse gives a result that tests false, and the lines below dereference it.
    QVERIFY(reply);
    QTEST(reply->statusExactTrue(), "exactTrue");
    QTEST(reply->statusExactFalse(), "exactFalse");
    QTEST(reply->statusTrueByValue(), "trueByValue");
    QTEST(reply->statusFalseByValue(), "falseByValue");
    QTEST(reply->statusIs(QStringLiteral("wait")), "wait");
}

void TestApiReply::unparsableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("html") << "<html>Bad Gateway</html>";
    QTest::newRow("truncated") << R"({"status":true,"cre)";
    // Valid JSON is not enough: the top level must be an object. This array, the bare number and
    // the quoted text all parse as JSON values and are still refused.
    QTest::newRow("array") << R"([{"status":true}])";
    QTest::newRow("number") << "1";
    QTest::newRow("text") << R"("ok")";
}

void TestApiReply::unparsableText()
{
    QFETCH(QString, text);
    QVERIFY(!ApiReply::parse(text));
}

void TestApiReply::readers_data()
{
    // The name picks the branch in readers(); a name not listed there falls through to the object
    // reader.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("value"); // JSON text of the value; empty: key missing
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result"); // what the reader gave, as text

    QTest::newRow("number") << "number"
                            << "12.5" << true << "12.5";
    QTest::newRow("number from text") << "number"
                                      << R"("1000.25")" << true << "1000.25";
    // Blanks around a number in text are ignored, so " 7 " reads as 7.
    QTest::newRow("number from padded text") << "number"
                                             << R"(" 7 ")" << true << "7";
    QTest::newRow("number from empty text") << "number"
                                            << R"("")" << false << "0";
    QTest::newRow("number from word") << "number"
                                      << R"("abc")" << false << "0";
    QTest::newRow("number from bool") << "number"
                                      << "true" << false << "0";
    QTest::newRow("number from null") << "number"
                                      << "null" << false << "0";
    // Qt's own text conversion accepts "inf", so the reader has to turn away a value that is not
    // finite.
    QTest::newRow("number from inf text") << "number"
                                          << R"("inf")" << false << "0";
    QTest::newRow("number missing") << "number"
                                    << "" << false << "0";
    QTest::newRow("whole") << "whole"
                           << "1001" << true << "1001";
    QTest::newRow("whole from text") << "whole"
                                     << R"("1001")" << true << "1001";
    QTest::newRow("whole from 2.0") << "whole"
                                    << "2.0" << true << "2";
    // This is 2^53 + 1, which a double cannot hold. Going through a double would give
    // 9007199254740992, so the text must be converted directly to an integer.
    QTest::newRow("whole from big text") << "whole"
                                         << R"("9007199254740993")" << true << "9007199254740993";
    // A fraction is refused, not truncated to 2, while 2.0 above passes because nothing is lost.
    QTest::newRow("whole from fraction") << "whole"
                                         << "2.5" << false << "0";
    QTest::newRow("whole from fraction text") << "whole"
                                              << R"("2.5")" << false << "0";
    QTest::newRow("whole from array") << "whole"
                                      << "[1]" << false << "0";
    QTest::newRow("text") << "text"
                          << R"("a b")" << true << "a b";
    // The result is the same as for a missing key; only ok tells the two apart.
    QTest::newRow("empty text") << "text"
                                << R"("")" << true << "";
    QTest::newRow("text from number") << "text"
                                      << "5" << false << "";
    QTest::newRow("text from null") << "text"
                                    << "null" << false << "";
    QTest::newRow("text missing") << "text"
                                  << "" << false << "";
    QTest::newRow("array") << "array"
                           << "[1,2]" << true << "2 items";
    QTest::newRow("array from text") << "array"
                                     << R"("1,2")" << false << "0 items";
    QTest::newRow("object") << "object"
                            << R"({"a":1})" << true << "1 items";
    QTest::newRow("object from array") << "object"
                                       << "[]" << false << "0 items";
}

void TestApiReply::readers()
{
    QFETCH(QString, reader);
    QFETCH(QString, value);
    // The value is pasted in as raw JSON, so the quotes in the text rows are part of the data:
    // "1001" with its quotes becomes {"status":true,"v":"1001"}.
    const QString text =
        value.isEmpty() ? QStringLiteral(R"({"status":true})") : QStringLiteral(R"({"status":true,"v":%1})").arg(value);
    // Not const as in statusTests(), because a reader records its failure in the reply.
    auto reply = ApiReply::parse(text);
    QVERIFY(reply);
    const QString key = QStringLiteral("v");
    QString result;
    if (reader == QLatin1String("number"))
        result = net::formatNumber(reply->number(key));
    else if (reader == QLatin1String("whole"))
        result = QString::number(reply->whole(key));
    else if (reader == QLatin1String("text"))
        result = reply->text(key);
    else if (reader == QLatin1String("array"))
        result = QStringLiteral("%1 items").arg(reply->array(key).size());
    else
        result = QStringLiteral("%1 items").arg(reply->object(key).size());
    QTEST(reply->ok(), "ok");
    QTEST(result, "result");
}

void TestApiReply::readersAccumulate()
{
    // One bad value spoils the reply for good, whatever is read after it.
    auto reply = ApiReply::parse(R"({"status":true,"uid":"x","credit":"12.5","api_token":"t"})");
    QVERIFY(reply);
    // The text "x" is no whole number. The returned default is ignored, since only the flag is of
    // interest here.
    reply->whole(QStringLiteral("uid"));
    QVERIFY(!reply->ok());
    // Later good reads still return their real values, so a caller can read all fields first and
    // check ok() once at the end.
    QCOMPARE(reply->number(QStringLiteral("credit")), 12.5);
    QCOMPARE(reply->text(QStringLiteral("api_token")), QStringLiteral("t"));
    QVERIFY(!reply->ok());

    // The value 9 is a fine whole number, so the reader accepts it. reject() lets the caller lower
    // the same flag for a rule of its own, here a limit of 4.
    auto ranged = ApiReply::parse(R"({"look":9})");
    QVERIFY(ranged);
    if (ranged->whole(QStringLiteral("look")) > 4)
        ranged->reject();
    QVERIFY(!ranged->ok());
}

void TestApiReply::optionalReaders()
{
    auto reply = ApiReply::parse(R"({"status":false,"n":"3","m":[]})");
    QVERIFY(reply);
    // An absent key yields the fallback and leaves ok() up, unlike the plain readers.
    QCOMPARE(reply->textOr(QStringLiteral("message"), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(reply->numberOr(QStringLiteral("x"), 1.5), 1.5);
    // The key is present, so its text "3" is converted as whole() would do and the fallback 0 is
    // not used.
    QCOMPARE(reply->wholeOr(QStringLiteral("n"), 0), 3);
    QVERIFY(reply->ok());
    // Present but of the wrong kind is still unreadable.
    reply->textOr(QStringLiteral("m"), QString());
    QVERIFY(!reply->ok());
}

void TestApiReply::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("money");

    QTest::newRow("250") << 250.0 << "250"
                         << "250";
    QTest::newRow("12.5") << 12.5 << "12.5"
                          << "12.5";
    QTest::newRow("0.1") << 0.1 << "0.1"
                         << "0.1";
    // The sum comes out as 0.30000000000000004. The number form keeps every digit needed to read
    // the same double back; the money form rounds to cents and drops trailing zeros.
    QTest::newRow("0.1 x 3") << repeatedSum(0.1, 3) << "0.30000000000000004"
                             << "0.3";
    QTest::newRow("19.99 x 7") << repeatedSum(19.99, 7) << ""
                               << "139.93";
    QTest::newRow("0.01 x 1000") << repeatedSum(0.01, 1000) << ""
                                 << "10";
    // Neither form may switch to exponent notation, however large the value.
    QTest::newRow("large") << 1e21 << "1000000000000000000000"
                           << "1000000000000000000000";
    QTest::newRow("small") << 1e-7 << "0.0000001"
                           << "0";
    QTest::newRow("negative") << -2.75 << "-2.75"
                              << "-2.75";
    // Negative zero compares equal to zero yet keeps its sign bit, so a plain conversion could
    // print "-0".
    QTest::newRow("negative zero") << -0.0 << "0"
                                   << "0";
    // Rounding to cents turns -0.001 into negative zero, so the sign has to be dealt with after
    // the rounding, not before.
    QTest::newRow("rounds to -0") << -0.001 << "-0.001"
                                  << "0";
}

void TestApiReply::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, number); // empty: only the money form is of interest
    if (!number.isEmpty())
        QCOMPARE(net::formatNumber(value), number);
    QTEST(net::formatMoney(value), "money");
}

QTEST_GUILESS_MAIN(TestApiReply)
#include "tst_api_reply.moc"
