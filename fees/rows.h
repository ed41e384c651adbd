// The rows the statement rebuild reads and writes.
//
// Source rows keep every copied column as a QVariant so that an empty (null)
// value is written back as null and an empty text as an empty text. Amounts
// are doubles; a null amount counts as 0 in every sum, as in the engine's SUM.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace veltran::fees {

inline const QString kDebtLine = QStringLiteral("Borç");
inline const QString kPaymentLine = QStringLiteral("Ödenen");
inline const QString kInterestLine = QStringLiteral("Gecikme Faizi");
// KOOPERATIF.FAIZTIPI: monthly or daily late interest.
inline const QString kMonthlyInterest = QStringLiteral("Aylık");
inline const QString kDailyInterest = QStringLiteral("Günlük");
// KART.OZEL_KODU2 of a member that never pays late interest.
inline const QString kNoInterestMark = QStringLiteral("Faiz İşlemesin");
// TURTANIM.TURAD of the late-interest payment type.
inline const QString kInterestTypeCode = QStringLiteral("25");

// One BORC row of a member.
struct DebtSource {
    QVariant sira;
    QVariant tutar;       // null allowed
    QDate islemTar;       // invalid = null
    QVariant vadeTar;
    QVariant islemTur;
    QVariant odemeTuru;
    QVariant paraBirimi;
    QVariant kullanici;

    double amount() const { return tutar.isNull() ? 0.0 : tutar.toDouble(); }
};

// One ODEME row of a member.
struct PaymentSource {
    QVariant sira;
    QVariant tutar;
    QDate odemeTarihi;
    QDate vadeTar;
    QVariant dekontNo;
    QVariant makbuzNo;    // integer in ODEME, written as text
    QVariant odemeTuru;
    QVariant paraBirimi;
    QVariant kullanici;

    double amount() const { return tutar.isNull() ? 0.0 : tutar.toDouble(); }
};

// A member's debts and payments in the order the database stores them (the
// order in which the engine's SUM adds them up).
struct MemberSources {
    std::vector<DebtSource> debts;
    std::vector<PaymentSource> payments;
};

// ACIKLAMA and RENGI of a TURTANIM row.
struct PaymentType {
    QVariant aciklama;
    QVariant rengi;
};

// Payment types by TURAD (trailing blanks removed); the row with the lowest SIRA wins.
using PaymentTypes = QHash<QString, PaymentType>;

QString paymentTypeKey(const QVariant& turad);

// One TAHAKKUK row. GENELTUTAR and ACIKLAMA are never written by the rebuild.
struct StatementLine {
    int sirakod = 0;
    int kartid = 0;
    QDate tahakkukTarih;
    QDate islemTarihi;
    QVariant odemeTuru;
    QVariant islemAdi;
    QVariant tutar;
    QString islemTur;
    QVariant paraBirimi;
    QVariant makbuzNo;
    QVariant odemeAd;
    QString ay;
    QVariant rengi;
    QVariant borc;
    QVariant odenen;
    QVariant kalan;
    QVariant faiz;
    QVariant kullanici;
    QVariant odemeTipi;
    QVariant may;
};

// One DURUM row.
struct StatusRow {
    int sira = 0;
    int kartid = 0;
    QDate tahakkukTarihi;
    double borc = 0;
    double alacak = 0;
    double faiz = 0;
    double toplam = 0;
    QVariant birim;
    QVariant borclu;
    QVariant vadeTarihi;
};

// What one member's rebuild writes, in insertion order (keys not yet given).
struct MemberStatement {
    std::vector<StatementLine> lines;
    StatusRow status;
};

}  // namespace veltran::fees
