/*
 * Builds a small, fixed club database for report tests and runs reports against it, returning
 * either the rendered report or the text read back from its PDF. All rows go through insertRow(),
 * and the tables refer to each other by literal member numbers, so a changed number has to be
 * changed in each table that repeats it. The fixture's constructor fills the data before a test
 * body starts. The run() overloads meet in the one that builds the ReportContext, and pdfText()
 * puts PDF export and the external pdftotext program behind it.
 */
#include "tests/reports/reportsfixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QStringList>

#include "data/sql.h"
#include "reports/export.h"

namespace veltran::test {

// Builds one INSERT with a "?" for each value. The map is walked once and the three lists grow
// together, so the n-th column, mark and bind belong to each other: {ADI, SIRA} gives two columns,
// "?, ?" and two binds. A column missing from the map is not named in the statement and gets the
// database's default. The table name goes in unquoted, and the map must hold at least one entry.
void insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values) {
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    // The arg() call with three strings replaces all places in a single pass, so a "%2" inside a
    // name would not be taken for a place marker.
    exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")),
         binds);
}

QByteArray logoPng() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(220, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save() needs a device that is already open for writing. The buffer writes straight
    // into `bytes`, so nothing has to be copied out afterwards.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

// One KART row in short form. Some fields go to columns with other names: tip to OZEL_KODU3, start
// to KAYIT_TARIHI, end to IPTALTARIHI and kan to BELGE2. The texts are UTF-8 literals, which
// QVariant decodes as such.
struct Member {
    int sira;
    int carikodu;
    const char* adi;
    const char* soyadi;
    const char* islem;
    const char* durus;
    const char* grubu;
    const char* tip;
    const char* rahdetay;
    const char* unvani;
    QDate start;
    QDate end;
    // A null pointer leaves BELGE2 out of the row.
    const char* kan;
};

}  // namespace

// Other tables point to a member by `sira`, not by `carikodu`: KARTID in ODEME and DURUM as a
// number, ORTAKNO in AILE and ILGILIKISIKOD in ISLEM as text.
void fillClubData(const QSqlDatabase& db) {
    insertRow(db, "KOOPERATIF", {{"BLGLKODU", 1.0}, {"UNVANI", "Birinci Spor Kulübü"}});
    // Only this company has a LOGO, so the data covers a company with a picture and one without.
    insertRow(db, "KOOPERATIF", {{"BLGLKODU", 2.0}, {"UNVANI", "Mavi Deniz Spor Kulübü"}, {"LOGO", logoPng()}});

    // The order by carikodu differs from the order by sira: 1001, 1002, 1003, 1004, 1010 are the
    // members 2, 3, 1, 4, 5. Member 2 is the only "Pasif" one and member 4 the only one not
    // "NORMAL". Every end date lies before the fixture's print date, 14 March 2026.
    const Member members[] = {
        {1, 1003, "Çiğdem", "Yılmaz", "NORMAL", "Aktif", "Fitness", "Aylık", "Sabah", "Ahmet Hoca",
         QDate(2026, 1, 5), QDate(2026, 2, 4), "A Rh+"},
        {2, 1001, "Ali", "Kaya", "NORMAL", "Pasif", "Pilates", "Yıllık", "Akşam", "Ayşe Hoca",
         QDate(2025, 3, 1), QDate(2026, 3, 1), "0 Rh+"},
        {3, 1002, "Şule", "Demir", "NORMAL", "Aktif", "Fitness", "Aylık", "Akşam", "Ahmet Hoca",
         QDate(2026, 1, 20), QDate(2026, 2, 19), "A Rh+"},
        {4, 1004, "İsmail", "Öztürk", "DONDURULDU", "Aktif", "Fitness", "Aylık", "Sabah", "Ahmet Hoca",
         QDate(2026, 1, 10), QDate(2026, 2, 9), "B Rh-"},
        {5, 1010, "Burak", "Can", "NORMAL", "Aktif", "Yüzme", "Aylık", "Sabah", "Ayşe Hoca",
         QDate(2026, 2, 1), QDate(2026, 2, 28), nullptr},
    };
    for (const Member& m : members) {
        // Values without a field in Member are derived from sira, which makes them different for
        // each member: member 3 gets "U-3" and "0532 000 00 03". The phone patterns keep their
        // length only while sira has one digit.
        QVariantMap row{{"SIRA", m.sira},
                        {"CARIKODU", m.carikodu},
                        {"NOT1", QString::number(m.carikodu)},
                        {"UYENO", QStringLiteral("U-%1").arg(m.sira)},
                        {"ADI", m.adi},
                        {"SOYADI", m.soyadi},
                        {"ISLEM", m.islem},
                        {"DURUS", m.durus},
                        {"GRUBU", m.grubu},
                        {"OZEL_KODU3", m.tip},
                        {"RAHDETAY", m.rahdetay},
                        {"UNVANI", m.unvani},
                        {"KAYIT_TARIHI", m.start},
                        {"IPTALTARIHI", m.end},
                        {"EVCEP", QStringLiteral("0532 000 00 0%1").arg(m.sira)},
                        {"EVTEL", QStringLiteral("0216 000 00 0%1").arg(m.sira)},
                        {"ISTEL", QStringLiteral("0212 000 00 0%1").arg(m.sira)},
                        {"E_MAIL", QStringLiteral("uye%1@ornek.com").arg(m.sira)},
                        {"EVADRESI", QStringLiteral("Çiçek Sokak %1").arg(m.sira)},
                        {"EVILCE", "Kadıköy"},
                        {"EVIL", "İstanbul"},
                        {"ISADRES", QStringLiteral("İş Merkezi %1").arg(m.sira)},
                        {"ISILCE", "Şişli"},
                        {"ISIL", "İstanbul"}};
        if (m.kan) row.insert("BELGE2", m.kan);
        insertRow(db, "KART", row);
    }

    // Families: Çiğdem has two relatives, the member with ISLEM "DONDURULDU" one, the others none.
    insertRow(db, "AILE", {{"SIRA", 1}, {"ORTAKNO", "1"}, {"ADI", "Mehmet"}, {"SOYADI", "Yılmaz"},
                           {"AILEDURUM", "Eşi"}, {"TCKIMLIK", "11111111110"}, {"PLAKA", "34 ABC 12"},
                           {"CEPTEL", "0533 100 00 01"}, {"ISTEL", "0212 100 00 01"}});
    insertRow(db, "AILE", {{"SIRA", 2}, {"ORTAKNO", "1"}, {"ADI", "Elif"}, {"SOYADI", "Yılmaz"},
                           {"AILEDURUM", "Kızı"}, {"TCKIMLIK", "22222222220"}});
    // Rows 2 and 3 leave out columns that row 1 fills, so relatives without a phone, plate or
    // identity number occur too.
    insertRow(db, "AILE", {{"SIRA", 3}, {"ORTAKNO", "4"}, {"ADI", "Zeynep"}, {"SOYADI", "Öztürk"},
                           {"AILEDURUM", "Eşi"}, {"CEPTEL", "0533 300 00 03"}});

    // ODEMETURU of a payment holds the TURAD text, "01" or "02", not the SIRA.
    insertRow(db, "TURTANIM", {{"SIRA", 1}, {"TURAD", "01"}, {"ACIKLAMA", "Aylık Aidat"}});
    insertRow(db, "TURTANIM", {{"SIRA", 2}, {"TURAD", "02"}, {"ACIKLAMA", "Kayıt Ücreti"}});
    struct Payment {
        int sira;
        int kartid;
        double tutar;
        const char* tur;
        QDate date;
    };
    // Totals to reckon with: all six rows make 16261.06, and the five of January 15761.06 because
    // row 3 is dated February. Member 1 paid 2000, member 2 2250.50 and member 3 2011.56. Members
    // 4 and 5 have no payment.
    const Payment payments[] = {
        {1, 1, 1500, "01", QDate(2026, 1, 5)},   {2, 2, 2250.5, "01", QDate(2026, 1, 10)},
        {3, 1, 500, "02", QDate(2026, 2, 1)},    {4, 0, 9999, "01", QDate(2026, 1, 7)},   // club income
        {5, 3, 777, "99", QDate(2026, 1, 8)},    // a type without definition
        {6, 3, 1234.56, "02", QDate(2026, 1, 15)},
    };
    for (const Payment& p : payments) {
        insertRow(db, "ODEME", {{"SIRA", p.sira}, {"KARTID", p.kartid}, {"TUTAR", p.tutar},
                                {"ODEMETURU", p.tur}, {"ODEMETARIHI", p.date}, {"PARABIRIMI", "TL"}});
    }

    // Statuses; member 5 has none.
    struct Status {
        int kartid;
        double borc, alacak, faiz, toplam;
        const char* borclu;
    };
    // toplam is stored, not computed, and has to agree with borc - alacak + faiz: 3000 - 2000 + 50
    // = 1050 and 500 - 100 + 10.25 = 410.25.
    const Status statuses[] = {
        {1, 3000, 2000, 50, 1050, "Borçlu"},
        {2, 1000, 1000, 0, 0, "Borçsuz"},
        {3, 500, 100, 10.25, 410.25, "Borçlu"},
    };
    int key = 0;
    for (const Status& s : statuses) {
        insertRow(db, "DURUM", {{"SIRA", ++key}, {"KARTID", s.kartid}, {"BORC", s.borc}, {"ALACAK", s.alacak},
                                {"FAIZ", s.faiz}, {"TOPLAM", s.toplam}, {"BORCLU", s.borclu}});
    }

    // Movements of members 1 and 3.
    struct Movement {
        int key;
        const char* member;
        const char* name;
        QDate date;
        QTime in;
        QTime out;
    };
    // Two movements fall on 10 February and one on the 11th. The null QTime of the last one stands
    // for a visit without a leaving time.
    const Movement movements[] = {
        {1, "1", "Çiğdem Yılmaz", QDate(2026, 2, 10), QTime(8, 0), QTime(9, 30)},
        {2, "3", "Şule Demir", QDate(2026, 2, 10), QTime(18, 0), QTime(19, 15)},
        {3, "1", "Çiğdem Yılmaz", QDate(2026, 2, 11), QTime(7, 45), QTime()},
    };
    for (const Movement& m : movements) {
        // The entry time fills both SAAT and GELISSAAT. PARMAKNO is the member number with "00"
        // behind it, "100" for member 1. Group, type and period are constants here and are not
        // looked up in KART.
        QVariantMap row{{"SIRAKOD", m.key},      {"ILGILIKISIKOD", m.member}, {"ILGILIKISIAD", m.name},
                        {"TARIH", m.date},       {"SAAT", m.in},              {"GELISSAAT", m.in},
                        {"ISLEMTIPI", "Giriş"},  {"PARMAKNO", QString(m.member) + "00"},
                        {"KARGOAD", "Fitness"},  {"KURUMAD", "Aylık"},        {"AVANSODEMETIPI", "Sabah"},
                        {"TEL", "0532"},         {"ACIKLAMA", "Giriş Onaylandı Teşekkürler"}};
        // QTime() is not valid, so movement 3 gets no CIKISSAAT at all.
        if (m.out.isValid()) row.insert("CIKISSAAT", m.out);
        insertRow(db, "ISLEM", row);
    }
}

// The fixed print time keeps the output independent of the clock. The context only points to the
// fixture's store and lives for this one call.
reports::RenderedReport ReportsFixture::run(const reports::ReportJob& job, const QString& companyKey) const {
    reports::ReportContext context;
    context.db = db.main();
    context.store = &store;
    context.companyKey = companyKey;
    context.printedAt = printDate();
    return reports::runReport(job, context);
}

// Turns a catalogue name into a job and hands it to the overload above with an empty company key.
reports::RenderedReport ReportsFixture::run(const QString& name, std::optional<int> mode,
                                            const QMap<QString, QString>& params) const {
    return run(reports::standardCatalog().job(name, mode, reports::ReportParams(params)));
}

QString ReportsFixture::pdfText(const reports::ReportJob& job, const QString& companyKey) const {
    const reports::RenderedReport report = run(job, companyKey);
    const QString file = dataDir.filePath(QStringLiteral("cikti/rapor.pdf"));
    // An older PDF of the same test must not be read in place of one that was not written.
    QFile::remove(file);
    if (!reports::exportPdf(report, file)) return QString();
    return pdfToText(file);
}

QString ReportsFixture::pdfText(const QString& name, std::optional<int> mode,
                                const QMap<QString, QString>& params) const {
    return pdfText(reports::standardCatalog().job(name, mode, reports::ReportParams(params)));
}

QString pdfToText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // waitForFinished() is also false when the program cannot be started. The marker text keeps
    // such a failure apart from the empty string pdfText() returns when nothing was exported.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<pdftotext başarısız>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

::testing::AssertionResult inOrder(const QString& haystack, const QStringList& texts) {
    // Each search starts behind the previous hit, so a text listed twice must occur twice and hits
    // cannot overlap: "AB" then "BA" is not found in "ABA", since the second search starts at
    // position 2. An empty list succeeds.
    qsizetype from = 0;
    for (const QString& text : texts) {
        const qsizetype at = haystack.indexOf(text, from);
        if (at < 0) {
            return ::testing::AssertionFailure()
                   << "\"" << text.toStdString() << "\" not found after position " << from << " in:\n"
                   << haystack.toStdString();
        }
        from = at + text.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace veltran::test
