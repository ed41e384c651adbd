// What a stored passage leaves outside the database: the line of the backup
// file (Windows-1254) and the web post; and that neither can cost a row.
#include "tests/access/passfixture.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include "access/webpost.h"

using namespace veltran;
using namespace veltran::access;
using namespace veltran::test;

namespace {

TEST(PassageText, OnlyTheLettersAToZAreUpperCased) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"ayşe yılmaz", "AYşE YıLMAZ"},
        {"çiğdem özgür", "çIğDEM öZGüR"},
        {"İsmail IŞIK", "İSMAIL IŞIK"},
        {"mary-jane o'neil 2", "MARY-JANE O'NEIL 2"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(upperAsciiLetters(typed), stored) << typed.toStdString();
}

// Surrounding spaces and leading zeros are accepted. 99999999999 does not fit an int and must give
// no value instead of a wrapped number.
TEST(PassageText, UserNumberMustBeAWholeNumber) {
    const std::vector<std::pair<QString, std::optional<int>>> cases = {
        {"25", 25}, {" 25 ", 25}, {"007", 7}, {"", std::nullopt}, {"25a", std::nullopt},
        {"2.5", std::nullopt}, {"99999999999", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(userNumberValue(text), value) << text.toStdString();
}

// A character the code page lacks becomes one question mark, counted by character and not by unit:
// the last one in the final check takes two UTF-16 units in a QString but still gives a single
// mark.
TEST(PassageText, Windows1254BytesOfTheTurkishLetters) {
    EXPECT_EQ(toWindows1254("çğıöşüÇĞİÖŞÜ"), QByteArray("\xE7\xF0\xFD\xF6\xFE\xFC\xC7\xD0\xDD\xD6\xDE\xDC"));
    EXPECT_EQ(toWindows1254("Ab 1:."), QByteArray("Ab 1:."));
    EXPECT_EQ(toWindows1254("€…é"), QByteArray("\x80\x85\xE9"));
    // Not in the code page: the Latin-1 letters Windows-1254 replaced, and others.
    EXPECT_EQ(toWindows1254(QString::fromUtf8("\xC3\x90\xC3\xBE\xE2\x82\xBD\xF0\x9F\x98\x80")), QByteArray("????"));
}

// Day, month and hour are padded to two digits, so 9:05:07 on 2 March gives 02.03.2026 and
// 09:05:07. The line has no line end of its own; that is added when it is appended to the file.
TEST(PassageText, BackupLineHoldsTheStoredValuesInOrder) {
    PassageRow row;
    row.machineNo = "30";
    row.terminalName = "Turnike 3";
    row.terminalUser = "25";
    row.direction = "Çıkış";
    row.date = QDate(2026, 3, 2);
    row.time = QTime(9, 5, 7);
    row.name = "AYşE YıLMAZ";
    EXPECT_EQ(backupLine(row), "PCihazID: 30 PCihazAd: Turnike 3 PKartID: 25 PTipi: Çıkış PTarih: 02.03.2026 "
                               "PSaat: 09:05:07 PAdSoyad: AYşE YıLMAZ");
}

using PassageFiles = PassFixture;

TEST_F(PassageFiles, EveryStoredRowAppendsItsLineInWindows1254) {
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    // The second argument sets the direction: 0 is written as Giriş here, and 1 as Çıkış in the
    // next record.
    turnstile.present("25", 0, 1, kPresented);
    // 3600 seconds later, which turns 09:30:15 into 10:30:15 in the second line.
    turnstile.present("25", 1, 1, kPresented.addSecs(3600));

    runZk(3);

    QFile file(QDir(dataDir.path()).filePath("Yedek/yedek.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so the CRLF line ends are compared byte for byte.
    // The literals are split after \xFE because the following E would otherwise be read as another
    // hex digit.
    EXPECT_EQ(file.readAll(),
              QByteArray("PCihazID: 30 PCihazAd: Turnike 3 PKartID: 25 PTipi: Giri\xFE PTarih: 02.03.2026 "
                         "PSaat: 09:30:15 PAdSoyad: AY\xFE" "E Y\xFDLMAZ\r\n"
                         "PCihazID: 30 PCihazAd: Turnike 3 PKartID: 25 PTipi: \xC7\xFDk\xFD\xFE PTarih: 02.03.2026 "
                         "PSaat: 10:30:15 PAdSoyad: AY\xFE" "E Y\xFDLMAZ\r\n"));
}

TEST_F(PassageFiles, UnwritableBackupFolderKeepsTheRowsAndThePassGoesOn) {
    // "Yedek" is a file here, so neither the folder nor the file can be made.
    QFile blocker(QDir(dataDir.path()).filePath("Yedek"));
    // Opening for writing is what creates the blocking file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    addMember(5, "26");
    turnstile.present("25", 0, 1, kPresented);
    turnstile.present("26", 0, 1, kPresented);

    runZk(3);

    EXPECT_EQ(rowCount(), 2);
    // The listener hears of both rows although neither reached the backup file.
    EXPECT_EQ(listener.stored.size(), 2u);
    // One warning for each row: the second write is tried again after the first has failed.
    EXPECT_EQ(warnings.filter("Yedek").size(), 2) << warnings.join("\n").toStdString();
}

// --- web post ---

struct Received {
    // One request as it arrived, with the body still in its multipart form; formFields takes it
    // apart.
    QByteArray method, path, contentType, body;
};

// A one-request-at-a-time HTTP server on 127.0.0.1 that records what arrives.
class LocalHttpServer {
public:
    // With answer false a request is still read and recorded but gets no reply, which leaves the
    // client to its timeout. Port 0 lets the system choose a free port, so url() has to ask the
    // server for it.
    explicit LocalHttpServer(bool answer = true) : answer_(answer) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // A request can arrive in several pieces, so each socket collects its own bytes.
                // The lambda shares ownership of the buffer, which thus lives as long as the
                // connection to readyRead.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    // The blank line ending the headers has not come yet; the next readyRead looks
                    // again from the start of the buffer.
                    if (end < 0) return;
                    const QByteArray head = buffer->left(end);
                    qsizetype length = 0;
                    for (const QByteArray& line : head.split('\n')) {
                        // 15 is the length of "content-length:". Splitting at the line feed leaves
                        // a carriage return on the line, which trimmed() removes before the
                        // conversion.
                        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
                    }
                    // The body begins 4 bytes after end, past the blank line. Until the announced
                    // length is there, nothing is recorded, so a test never sees half a request.
                    if (buffer->size() < end + 4 + length) return;
                    Received r;
                    // A request line such as "POST /gecis.php HTTP/1.1" gives method and path as
                    // its first two parts; value() returns an empty array if one is missing.
                    const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
                    r.method = first.value(0);
                    r.path = first.value(1);
                    for (const QByteArray& line : head.split('\n')) {
                        if (line.toLower().startsWith("content-type:")) r.contentType = line.mid(13).trimmed();
                    }
                    r.body = buffer->mid(end + 4, length);
                    received.push_back(r);
                    // Without this, a further request on the same socket would be read together
                    // with the one just recorded.
                    buffer->clear();
                    if (answer_) {
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
                        // Closes only after the reply has been written out.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    std::vector<Received> received;

private:
    QTcpServer server_;
    bool answer_;
};

// The form fields of a multipart body, in order.
std::vector<std::pair<QByteArray, QString>> formFields(const Received& r) {
    std::vector<std::pair<QByteArray, QString>> fields;
    const qsizetype at = r.contentType.indexOf("boundary=");
    if (at < 0) return fields;
    // Inside the body each boundary is preceded by two more hyphens than in the header.
    const QByteArray boundary = "--" + r.contentType.mid(at + 9);
    qsizetype pos = r.body.indexOf(boundary);
    while (pos >= 0) {
        const qsizetype start = pos + boundary.size();
        // Two hyphens after the boundary mark the end of the form.
        if (r.body.mid(start, 2) == "--") break;
        const qsizetype next = r.body.indexOf(boundary, start);
        if (next < 0) break;
        // For example, with start 40 and next 100 the part is the 56 bytes from 42 to 97; bytes
        // 40, 41, 98 and 99 are the two line ends.
        const QByteArray part = r.body.mid(start + 2, next - start - 4);  // CRLF after the boundary and before the next
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray headers = part.left(split);
        const qsizetype nameAt = headers.indexOf("name=\"");
        // 6 is the length of name=" with its quote, so the name runs from there to the closing
        // quote.
        const QByteArray name = headers.mid(nameAt + 6, headers.indexOf('"', nameAt + 6) - nameAt - 6);
        fields.emplace_back(name, QString::fromUtf8(part.mid(split + 4)));
        pos = next;
    }
    return fields;
}

TEST_F(PassageFiles, WebPostSendsTheEightFieldsInOrderToTheSelectedClubsAddress) {
    LocalHttpServer server;
    NetworkHttpClient client;
    // Club 1 has the post switched off and another path, so a request to /gecis.php can only come
    // from the settings of club 2, selected below.
    addClub(1, {{"WEBEKLE", "False"}, {"WEBADRES", server.url("/yanlis.php")}});
    addClub(2, {{"WEBEKLE", "True"}, {"WEBADRES", server.url("/gecis.php")}});
    state.companyKey = "2";
    makePasses({}, &client);
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    turnstile.present("25", 0, 1, kPresented);

    runZk(3);

    ASSERT_EQ(server.received.size(), 1u) << warnings.join("\n").toStdString();
    const Received& r = server.received[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/gecis.php");
    EXPECT_TRUE(r.contentType.startsWith("multipart/form-data; boundary=")) << r.contentType.toStdString();
    const std::vector<std::pair<QByteArray, QString>> expected = {
        {"Pcihazid", "30"},         {"PcihazAd", "Turnike 3"}, {"Pkartid", "25"}, {"Psira", "1"},
        {"Ptarih", "02.03.2026"},   {"Psaat", "09:30:15"},     {"Pgiris", "Giriş"},
        {"Padsoyad", "AYşE YıLMAZ"},
    };
    // Comparing whole lists checks the names, values, order and number of fields at once.
    EXPECT_EQ(formFields(r), expected);
    EXPECT_TRUE(r.body.contains("Content-Type: text/plain; charset=UTF-8"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// A post needs both the switch and an address that is not blank. An empty companyKey falls back to
// the first club, but a key that matches no club does not. Only the settings are read here, so no
// address is contacted.
TEST_F(PassageFiles, WebPostSwitchComesFromTheSelectedClubOrTheFirstWhenNoneIsSelected) {
    const std::vector<std::tuple<QString, QString, QString, int>> cases = {
        // companyKey, WEBEKLE, WEBADRES, requests
        {"", "True", "http://127.0.0.1:9/x", 1},
        {"", "False", "http://127.0.0.1:9/x", 0},
        {"", "True", "", 0},
        {"", "True", "   ", 0},
        {"1", "True", "http://127.0.0.1:9/x", 1},
        {"7", "True", "http://127.0.0.1:9/x", 0},  // no such club
    };
    for (const auto& [key, enabled, address, requests] : cases) {
        exec(sql(), "DELETE FROM KOOPERATIF");
        addClub(1, {{"WEBEKLE", enabled}, {"WEBADRES", address}});
        // Club 2 is always off, so a positive result must come from club 1.
        addClub(2, {{"WEBEKLE", "False"}});
        state.companyKey = key;
        ClubPassSettings club = readClubPassSettings(sql(), state.companyKey);
        EXPECT_EQ(club.sendsWebPost() ? 1 : 0, requests) << enabled.toStdString() << " " << address.toStdString();
    }
}

TEST_F(PassageFiles, WebPostSwitchedOnWithoutAddressSendsNothingAndStillWritesTheBackupLine) {
    addClub(1, {{"WEBEKLE", "True"}, {"WEBADRES", ""}});
    TerminalState& turnstile = addTerminal(Family::Zk, 3);
    addMember(4, "25");
    turnstile.present("25", 0, 1, kPresented);

    runZk(3);

    EXPECT_EQ(http.calls, 0);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(QFile::exists(QDir(dataDir.path()).filePath("Yedek/yedek.txt")));
}

TEST_F(PassageFiles, RefusingOrSilentWebAddressKeepsTheRowAndTheNextRecordsAreStored) {
    // Listening once and closing again yields a port where nothing answers, so connecting to it is
    // refused at once. The silent server covers the other failure: it accepts the connection and
    // never replies.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 refusingPort = closed.serverPort();
    closed.close();
    LocalHttpServer silent(false);
    NetworkHttpClient client;

    for (const QString& address : {QStringLiteral("http://127.0.0.1:%1/gecis.php").arg(refusingPort),
                                   silent.url("/gecis.php")}) {
        SCOPED_TRACE(address.toStdString());
        exec(sql(), "DELETE FROM KOOPERATIF");
        // Both rounds use the same terminal and the same member keys, so the tables and the
        // warnings are emptied first; otherwise the counts below would include the first round.
        exec(sql(), "DELETE FROM ISLEM");
        exec(sql(), "DELETE FROM KART");
        exec(sql(), "DELETE FROM BAGLANTI");
        warnings.clear();
        addClub(1, {{"WEBEKLE", "True"}, {"WEBADRES", address}});
        // The short timeout ends the wait for the silent server, which is met once for each of the
        // two records.
        makePasses({.webPostTimeoutMs = 300}, &client);
        TerminalState& turnstile = addTerminal(Family::Smackbio, 3);
        addMember(4, "25");
        addMember(5, "26");
        turnstile.present("25", 0, 1, kPresented);
        turnstile.present("26", 0, 1, kPresented);

        runSb();

        EXPECT_EQ(rowCount(), 2);
        // One warning for each record, so a failed post does not stop the next from being tried.
        EXPECT_EQ(warnings.filter("Web").size(), 2) << warnings.join("\n").toStdString();
        EXPECT_EQ(turnstile.receivedSignals().size(), 6);  // both doors released
    }
}

// "localhost:8080/k" is the delicate case: by URL syntax the part before the colon could pass for
// a scheme, yet it has to be taken as host and port. An address that already has https keeps it,
// and a blank one gives an empty URL.
TEST(WebPostAddress, AnAddressWithoutSchemeIsHttp) {
    EXPECT_EQ(webPostUrl("www.ornek.com/kayit.php").toString(), "http://www.ornek.com/kayit.php");
    EXPECT_EQ(webPostUrl("localhost:8080/k").toString(), "http://localhost:8080/k");
    EXPECT_EQ(webPostUrl("https://ornek.com/k").toString(), "https://ornek.com/k");
    EXPECT_TRUE(webPostUrl("  ").isEmpty());
}

}  // namespace
