// Rows for the live monitor's tests: movement-log rows with chosen keys and
// members with their rights, dates and balance.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

#include "access/admission.h"
#include "data/sql.h"

namespace veltran::test {

// The defaults describe an approved entry without member or fee. Tests name only the fields they
// change, and designated initialisers must follow the order of declaration, so reordering the
// fields breaks them.
struct Movement {
    int key = 0;
    int member = 0;  // 0: no ILGILIKISIKOD
    QDate date = QDate(2026, 3, 10);
    QTime time = QTime(9, 30, 15);
    QString direction = access::kDirectionIn;
    QString verdict = access::kVerdictApproved;
    // Only a to z are upper-cased, the form in which a passage stores "Ayşe Yılmaz".
    QString name = QStringLiteral("AYşE YıLMAZ");
    std::optional<double> fee;
};

// Date and time always go to TARIH and SAAT. The direction then picks the second pair: an entry
// fills GIDISTARIHI and GELISSAAT, and any other direction fills DONUSTARIHI and CIKISSAAT. The
// unused pair, a missing fee and member 0 are bound as typed nulls.
inline void insertMovement(const QSqlDatabase& db, const Movement& m) {
    const bool in = m.direction == access::kDirectionIn;
    exec(db,
         QStringLiteral("INSERT INTO ISLEM (SIRAKOD, TARIH, ISLEMTIPI, ISLEMAD, KURUMAD, ILGILIKISIKOD, ACIKLAMA, "
                        "ILGILIKISIAD, KARGOAD, TUR1, UCRET, GIDISTARIHI, DONUSTARIHI, EVRAKTURU, GELISSAAT, "
                        "CIKISSAAT, PARMAKNO, SAAT, CIHAZID, ODEME) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {m.key, m.date, m.direction, QStringLiteral("Üye Hareket"), QStringLiteral("Kontörlü"),
          m.member ? QVariant(QString::number(m.member)) : QVariant(QMetaType(QMetaType::QString)), m.verdict, m.name,
          QStringLiteral("Fitness"), QStringLiteral("Turnike 1"),
          m.fee ? QVariant(*m.fee) : QVariant(QMetaType(QMetaType::Double)),
          in ? QVariant(m.date) : QVariant(QMetaType(QMetaType::QDate)),
          in ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(m.date), in ? QStringLiteral("Geldi") : QStringLiteral("Çıktı"),
          in ? QVariant(m.time) : QVariant(QMetaType(QMetaType::QTime)),
          in ? QVariant(QMetaType(QMetaType::QTime)) : QVariant(m.time), QStringLiteral("1001"), m.time,
          QStringLiteral("1"), QStringLiteral("Ödeme Yapılmadı")});
}

// `count` passages with keys 1..count.
inline void insertMovements(const QSqlDatabase& db, int count) {
    // The rows share one date and time, so the key alone tells which is newest.
    for (int key = 1; key <= count; ++key) insertMovement(db, Movement{.key = key});
}

// A date left out stays invalid and is stored as NULL, which gives a membership without start or
// end.
struct Member {
    int key = 1;
    QString not1 = QStringLiteral("1001");
    QString rights;  // FAX
    QDate from;
    QDate to;
};

// An empty not1 also becomes NULL, whereas rights are bound just as given, empty text included.
inline void insertMember(const QSqlDatabase& db, const Member& m) {
    exec(db,
         QStringLiteral("INSERT INTO KART (SIRA, ADI, SOYADI, NOT1, FAX, KAYIT_TARIHI, IPTALTARIHI, OZEL_KODU3) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {m.key, QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"),
          m.not1.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m.not1), m.rights,
          m.from.isValid() ? QVariant(m.from) : QVariant(QMetaType(QMetaType::QDate)),
          m.to.isValid() ? QVariant(m.to) : QVariant(QMetaType(QMetaType::QDate)), QStringLiteral("Kontörlü")});
}

// sira is the key of the DURUM row itself; the member's key goes to KARTID.
inline void insertBalance(const QSqlDatabase& db, int sira, int member, double total) {
    exec(db, QStringLiteral("INSERT INTO DURUM (SIRA, KARTID, TOPLAM) VALUES (?, ?, ?)"), {sira, member, total});
}

}  // namespace veltran::test
