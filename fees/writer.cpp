/*
 * Writes accrued statements into TAHAKKUK and DURUM through two prepared inserts and hands out
 * their keys. Creating the writer claims the ANAHTAR rows, deletions come next, and the first
 * write reads the highest remaining keys. From then on the keys are counted in memory, which is
 * why finish must run before the commit to record the last ones. The writer opens no transaction
 * itself; the caller provides it.
 */
#include "fees/writer.h"

#include <QSqlError>

#include "data/schema/inspect.h"
#include "data/sql.h"

namespace veltran::fees {

namespace {

const char* const kTables[] = {"TAHAKKUK", "DURUM"};

// In the order of StatementWriter::Text.
const char* const kTextColumns[] = {"ODEMETURU", "ISLEMADI", "PARABIRIMI", "ODEMEAD", "RENGI", "KULLANICI", "ODEMETIPI"};

void prepare(QSqlQuery& query, const QString& sql) {
    if (!query.prepare(sql)) throw toDbError(query.lastError());
}

void run(QSqlQuery& query) {
    if (!query.exec()) throw toDbError(query.lastError());
}

// An empty table gives NULL and so starts at 1; a highest key of 57 gives 58.
int nextKey(const QSqlDatabase& db, const QString& sql) {
    const QVariant max = scalar(db, sql);
    return max.isNull() ? 1 : max.toInt() + 1;
}

}  // namespace

StatementWriter::StatementWriter(const QSqlDatabase& db) : db_(db), insertLine_(db), insertStatus_(db) {
    // Updating these rows first makes concurrent writers collide here rather than hand out the
    // same keys. Taking both tables in a fixed order keeps two writers from each holding the row
    // the other one needs.
    for (const char* table : kTables) {
        exec(db_, QStringLiteral("UPDATE OR INSERT INTO ANAHTAR (TABLOADI) VALUES (?) MATCHING (TABLOADI)"),
             {QString::fromLatin1(table)});
    }
    const QMap<QString, schema::ActualColumn> columns = schema::actualColumns(db_, QStringLiteral("TAHAKKUK"));
    // widths_ and kTextColumns share their index, so a new text column has to be added at the same
    // place in both and in the enum.
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        // The width comes from the actual database, not from a constant. "VARCHAR(30)" is cut at
        // the bracket to "30)", loses its last character and becomes 30; other types leave the
        // width as it was.
        const QString type = columns.value(QLatin1String(kTextColumns[i])).type;
        if (type.startsWith(QLatin1String("VARCHAR(")) || type.startsWith(QLatin1String("CHAR(")))
            widths_[i] = type.section(QLatin1Char('('), 1).chopped(1).toInt();
    }
    // Prepared once and run per line. The column order here is the position order of the bindValue
    // calls in write, 0 for SIRAKOD to 19 for MAY, so both must change together.
    prepare(insertLine_,
            QStringLiteral("INSERT INTO TAHAKKUK (SIRAKOD, KARTID, TAHAKKUKTARIH, ISLEMTARIHI, ODEMETURU, ISLEMADI, "
                           "TUTAR, ISLEMTUR, PARABIRIMI, MAKBUZNO, ODEMEAD, AY, RENGI, BORC, ODENEN, KALAN, FAIZ, "
                           "KULLANICI, ODEMETIPI, MAY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)"));
    prepare(insertStatus_, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, \"TAHAKKUK TARIHI\", BORC, ALACAK, FAIZ, "
                                          "TOPLAM, BIRIM, BORCLU, VADETARIHI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

void StatementWriter::deleteAll() {
    exec(db_, QStringLiteral("DELETE FROM TAHAKKUK"));
    exec(db_, QStringLiteral("DELETE FROM DURUM"));
}

void StatementWriter::deleteMember(int member) {
    exec(db_, QStringLiteral("DELETE FROM TAHAKKUK WHERE KARTID = ?"), {member});
    exec(db_, QStringLiteral("DELETE FROM DURUM WHERE KARTID = ?"), {member});
}

void StatementWriter::startKeys() {
    // Reads the keys once, at the first write, so deletions made before it lower the starting
    // point. Deleting through this writer after a write does not reset the counters.
    if (keysRead_) return;
    nextLine_ = nextKey(db_, QStringLiteral("SELECT MAX(SIRAKOD) FROM TAHAKKUK"));
    nextStatus_ = nextKey(db_, QStringLiteral("SELECT MAX(SIRA) FROM DURUM"));
    keysRead_ = true;
}

// Cuts a text that is too long for its column, which the insert would otherwise fail on: width 5
// turns "Nakit avans" into "Nakit". Nulls and values that are not strings pass unchanged, and a
// width of 0 or less means no limit.
QVariant fitText(const QVariant& value, int width) {
    if (width <= 0 || value.isNull() || value.typeId() != QMetaType::QString) return value;
    const QString text = value.toString();
    if (text.size() <= width) return value;
    return text.left(width);
}

QVariant StatementWriter::fit(Text column, const QVariant& value) const {
    return fitText(value, widths_[static_cast<std::size_t>(column)]);
}

// Stores the new keys in `statement` itself, so the caller's lines and status carry them
// afterwards. An error throws midway and leaves earlier inserts to the caller's rollback.
void StatementWriter::write(MemberStatement& statement) {
    startKeys();
    for (StatementLine& line : statement.lines) {
        line.sirakod = nextLine_++;
        QSqlQuery& q = insertLine_;
        q.bindValue(0, line.sirakod);
        q.bindValue(1, line.kartid);
        q.bindValue(2, line.tahakkukTarih);
        q.bindValue(3, line.islemTarihi);
        q.bindValue(4, fit(Text::OdemeTuru, line.odemeTuru));
        q.bindValue(5, fit(Text::IslemAdi, line.islemAdi));
        q.bindValue(6, line.tutar);
        q.bindValue(7, line.islemTur);
        q.bindValue(8, fit(Text::ParaBirimi, line.paraBirimi));
        q.bindValue(9, line.makbuzNo);
        q.bindValue(10, fit(Text::OdemeAd, line.odemeAd));
        q.bindValue(11, line.ay);
        q.bindValue(12, fit(Text::Rengi, line.rengi));
        q.bindValue(13, line.borc);
        q.bindValue(14, line.odenen);
        q.bindValue(15, line.kalan);
        q.bindValue(16, line.faiz);
        q.bindValue(17, fit(Text::Kullanici, line.kullanici));
        q.bindValue(18, fit(Text::OdemeTipi, line.odemeTipi));
        q.bindValue(19, line.may);
        run(q);
        // Counted after the insert, so a line that failed is not included.
        ++lines_;
    }
    StatusRow& status = statement.status;
    // One status row is written per call, even when the statement has no lines.
    status.sira = nextStatus_++;
    QSqlQuery& q = insertStatus_;
    q.bindValue(0, status.sira);
    q.bindValue(1, status.kartid);
    q.bindValue(2, status.tahakkukTarihi);
    q.bindValue(3, status.borc);
    q.bindValue(4, status.alacak);
    q.bindValue(5, status.faiz);
    q.bindValue(6, status.toplam);
    q.bindValue(7, status.birim);
    q.bindValue(8, status.borclu);
    q.bindValue(9, status.vadeTarihi);
    run(q);
    ++statusRows_;
}

void StatementWriter::finish() {
    // Without a write the counters were never read from the tables, so SONANAHTAR must keep its
    // stored value.
    if (!keysRead_) return;
    // The counter points to the next free key, so the last one used is one less: starting at 58,
    // three lines take 58 to 60 and 60 is stored.
    exec(db_, QStringLiteral("UPDATE ANAHTAR SET SONANAHTAR = ? WHERE TABLOADI = 'TAHAKKUK'"), {nextLine_ - 1});
    exec(db_, QStringLiteral("UPDATE ANAHTAR SET SONANAHTAR = ? WHERE TABLOADI = 'DURUM'"), {nextStatus_ - 1});
}

}  // namespace veltran::fees
