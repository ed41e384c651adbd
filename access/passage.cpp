/*
 * Turns a terminal user number into a member, and a passage of that member into the values of one
 * ISLEM row and one line of a text backup. The member comes from findPassageMember or
 * findPassageCandidate, and passageRow combines it with the terminal, the moment and the verdict
 * in a PassageRow. readPassageLayout describes the open database's ISLEM table; fitToLayout uses
 * it to shorten the row's texts and passageValues to leave out columns the table lacks. The SQL
 * written here only selects: the column values go back to the caller, and the backup file is what
 * this code itself writes.
 */
#include "access/passage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include "access/admission.h"
#include "data/schema/inspect.h"
#include "data/sql.h"

namespace veltran::access {

// Text that is empty, has other characters or lies outside the range of int gives no value.
// Leading zeros are lost: "007" gives 7, and lookup() then searches for "7".
std::optional<int> userNumberValue(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

namespace {

// memberAt() reads these columns by position, so a change in their order or number must be made
// there and in kMemberColumnCount too.
const QString kMemberColumns =
    QStringLiteral("SIRA, EVCEP, SUNIZIT, NOT1, RAHDETAY, GRUBU, OZEL_KODU3, ADI, SOYADI");
constexpr int kMemberColumnCount = 9;

// NOT1 is a text column: the number is compared as the digits it is written
// with, as the engine would convert it.
QSqlQuery lookup(const QSqlDatabase& db, const QString& columns, int userNumber) {
    // The column list is put into the statement as text, because names cannot be bound, so it must
    // come from code and not from input. ORDER BY makes FIRST 1 pick the same row each time when
    // several members share a number.
    return exec(db, QStringLiteral("SELECT FIRST 1 %1 FROM KART WHERE NOT1 = ? ORDER BY SIRA").arg(columns),
                {QString::number(userNumber)});
}

// The query must stand on a row. A NULL text column becomes an empty string and a NULL SIRA
// becomes 0.
PassageMember memberAt(const QSqlQuery& query) {
    PassageMember member;
    member.key = query.value(0).toInt();
    member.phone = query.value(1).toString();
    member.manager = query.value(2).toString();
    member.terminalUser = query.value(3).toString();
    member.groupType = query.value(4).toString();
    member.programme = query.value(5).toString();
    member.membershipType = query.value(6).toString();
    member.firstName = query.value(7).toString();
    member.lastName = query.value(8).toString();
    return member;
}

}  // namespace

std::optional<PassageMember> findPassageMember(const QSqlDatabase& db, int userNumber) {
    QSqlQuery query = lookup(db, kMemberColumns, userNumber);
    if (!query.next()) return std::nullopt;
    return memberAt(query);
}

std::optional<PassageCandidate> findPassageCandidate(const QSqlDatabase& db, int userNumber) {
    QSqlQuery query =
        lookup(db, kMemberColumns + QStringLiteral(", ") + admissionMemberColumns().join(QStringLiteral(", ")),
               userNumber);
    if (!query.next()) return std::nullopt;
    PassageCandidate candidate;
    candidate.member = memberAt(query);
    // The member's columns take positions 0 to 8, so the admission columns begin at 9. memberAt()
    // has to run first because the key passed here comes from its result.
    candidate.admission = admissionMemberAt(query, kMemberColumnCount, candidate.member.key);
    return candidate;
}

// QString::toUpper() would also change letters outside a to z. Here "Ayşe" becomes "AYşE", and "i"
// becomes the plain "I" without a dot.
QString upperAsciiLetters(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - u'a' + u'A');
    }
    return result;
}

// An exact comparison: a direction with any other text, even one differing only in case, is
// treated as an entry by passageValues().
bool PassageRow::exit() const { return direction == kDirectionOut; }

PassageRow passageRow(const PassageMember& member, const TerminalEntry& terminal, const QDateTime& at,
                      const QString& direction, const QString& verdict) {
    PassageRow row;
    row.date = at.date();
    // Rebuilding the time drops the milliseconds: 14:05:09.730 is kept as 14:05:09.
    row.time = QTime(at.time().hour(), at.time().minute(), at.time().second());
    row.direction = direction;
    row.verdict = verdict;
    row.memberKey = QString::number(member.key);
    row.terminalUser = member.terminalUser;
    row.phone = member.phone;
    row.programme = member.programme;
    row.groupType = member.groupType;
    row.membershipType = member.membershipType;
    row.name = upperAsciiLetters(member.firstName + QLatin1Char(' ') + member.lastName);
    row.terminalName = terminal.name;
    row.machineNo = QString::number(terminal.machineNo);
    return row;
}

PassageLayout readPassageLayout(const QSqlDatabase& db) {
    PassageLayout layout;
    // Anchored only at the start, so text after the closing bracket does no harm. "VARCHAR(50)"
    // gives 50 from the second group; a type such as DATE does not match and gets no width. Being
    // static, the pattern is built once.
    static const QRegularExpression sized(QStringLiteral("^(VAR)?CHAR\\((\\d+)\\)"));
    const QMap<QString, schema::ActualColumn> columns = schema::actualColumns(db, QStringLiteral("ISLEM"));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        layout.columns << it.key();
        const QRegularExpressionMatch match = sized.match(it.value().type);
        if (match.hasMatch()) layout.textWidths.insert(it.key(), match.captured(2).toInt());
    }
    return layout;
}

void fitToLayout(PassageRow& row, const PassageLayout& layout) {
    const auto fit = [&](QString& value, const char* column) {
        // The default of -1 keeps "no known width" apart from a real width, so such a column's
        // text stays whole. With a width of 5, "ABCDEFG" becomes "ABCDE".
        const int width = layout.textWidths.value(QLatin1String(column), -1);
        if (width >= 0 && value.size() > width) value.truncate(width);
    };
    fit(row.direction, "ISLEMTIPI");
    fit(row.verdict, "ACIKLAMA");
    fit(row.memberKey, "ILGILIKISIKOD");
    fit(row.terminalUser, "PARMAKNO");
    fit(row.phone, "TEL");
    fit(row.programme, "KARGOAD");
    fit(row.groupType, "AVANSODEMETIPI");
    fit(row.membershipType, "KURUMAD");
    fit(row.name, "ILGILIKISIAD");
    fit(row.terminalName, "TUR1");
    fit(row.machineNo, "CIHAZID");
}

QVariantMap passageValues(const PassageRow& row, const PassageLayout& layout) {
    QVariantMap values;
    const auto set = [&](const char* column, const QVariant& value) {
        const QString name = QLatin1String(column);
        // An empty column list lets everything through, which is the case with the default layout
        // argument. Otherwise the name must match exactly, including case.
        if (layout.columns.isEmpty() || layout.columns.contains(name)) values.insert(name, value);
    };
    set("TARIH", row.date);
    set("ISLEMTIPI", row.direction);
    set("ISLEMAD", kPassageKind);
    set("KURUMAD", row.membershipType);
    set("ILGILIKISIKOD", row.memberKey);
    set("ACIKLAMA", row.verdict);
    set("ILGILIKISIAD", row.name);
    set("KARGOAD", row.programme);
    set("TUR1", row.terminalName);
    set("TEL", row.phone);
    set("AVANSODEMETIPI", row.groupType);
    set("PARMAKNO", row.terminalUser);
    set("SAAT", row.time);
    set("CIHAZID", row.machineNo);
    set("ODEME", kNotPaid);
    // Only one pair of date and time columns is set. The other pair is absent from the map, not
    // present as NULL, so an INSERT built from the map does not name it.
    if (row.exit()) {
        set("EVRAKTURU", kLeft);
        set("DONUSTARIHI", row.date);
        set("CIKISSAAT", row.time);
    } else {
        set("EVRAKTURU", kArrived);
        set("GIDISTARIHI", row.date);
        set("GELISSAAT", row.time);
    }
    return values;
}

// PKartID carries the terminal user number, not the member key. A row already shortened by
// fitToLayout() leaves its shortened texts here too.
QString backupLine(const PassageRow& row) {
    return QStringLiteral("PCihazID: ") + row.machineNo + QStringLiteral(" PCihazAd: ") + row.terminalName +
           QStringLiteral(" PKartID: ") + row.terminalUser + QStringLiteral(" PTipi: ") + row.direction +
           QStringLiteral(" PTarih: ") + row.date.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" PSaat: ") + row.time.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" PAdSoyad: ") + row.name;
}

namespace {

// Characters 0x80 to 0x9F of Windows-1254; 0 where the code page has none.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

// Where Windows-1254 differs from Latin-1 in 0xA0 to 0xFF.
struct Turkish {
    char16_t unicode;
    unsigned char byte;
};
constexpr Turkish kTurkish[] = {{0x011E, 0xD0}, {0x0130, 0xDD}, {0x015E, 0xDE},
                                {0x011F, 0xF0}, {0x0131, 0xFD}, {0x015F, 0xFE}};

// Tries ASCII first, then the six Turkish letters, then the Latin-1 range, then kHigh, where the
// index gives the byte: 0x2013 stands at index 22 and becomes 0x80 + 22 = 0x96.
char encodeOne(char16_t c) {
    if (c < 0x80) return static_cast<char>(c);
    for (const Turkish& t : kTurkish) {
        if (t.unicode == c) return static_cast<char>(t.byte);
    }
    // These six codes lost their own byte to a Turkish letter. Byte 0xD0 now means 0x011E, so
    // character 0xD0 must not be passed through as itself; it falls to '?'.
    const bool replacedLatin1 = c == 0xD0 || c == 0xDD || c == 0xDE || c == 0xF0 || c == 0xFD || c == 0xFE;
    if (c >= 0xA0 && c <= 0xFF && !replacedLatin1) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QByteArray toWindows1254(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane is one unknown character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        // For a surrogate pair `c` is still the high half, which is in no table, so the pair gives
        // a single '?'. The result therefore never has more bytes than the text has UTF-16 units.
        bytes.append(encodeOne(c.unicode()));
    }
    return bytes;
}

QString backupFilePath(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("Yedek/yedek.txt"));
}

// The file is opened and closed for each line, so no handle is held between passages. `error` may
// be null; it is written only on failure.
bool appendBackupLine(const QString& dataDir, const PassageRow& row, QString* error) {
    const QString path = backupFilePath(dataDir);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(folder);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = QStringLiteral("Yedek dosyası açılamadı: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    // The line end is spelled out because the file is opened without QIODevice::Text, which leaves
    // bytes unchanged.
    const QByteArray line = toWindows1254(backupLine(row)) + "\r\n";
    // write() may only fill Qt's buffer, so a failure such as a full disk can first show in
    // flush(). Without it the line could be reported as written when it was not.
    if (file.write(line) != line.size() || !file.flush()) {
        if (error) *error = QStringLiteral("Yedek dosyasına yazılamadı: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace veltran::access
