// Fees and collections: statement, member status, debts, payments, banks and
// the two period views that the schema upgrade creates.
#include "data/schema/schema.h"

namespace veltran::schema {

namespace {

// KARTID leads the index, so it serves a search by member, or by member and ISLEMTARIHI, but not
// one by date alone. TAHAKKUKTARIH is a different date and is not indexed; a statement filtered on
// it reads all rows of the member. BORC, ODENEN and KALAN are stored values that the database does
// not keep in step with each other.
Table tahakkuk() {
    return Table{
        .name = "TAHAKKUK",
        .columns = {
            {"SIRAKOD", "INTEGER"},
            {"KARTID", "INTEGER"},
            {"TAHAKKUKTARIH", "DATE"},
            {"ISLEMTARIHI", "DATE"},
            {"ODEMETURU", "VARCHAR(40)"},
            {"ISLEMADI", "VARCHAR(50)"},
            {"TUTAR", "DOUBLE PRECISION"},
            {"ISLEMTUR", "VARCHAR(60)"},
            {"PARABIRIMI", "VARCHAR(60)"},
            {"MAKBUZNO", "VARCHAR(60)"},
            {"ODEMEAD", "VARCHAR(80)"},
            {"AY", "VARCHAR(30)"},
            {"GENELTUTAR", "DOUBLE PRECISION"},
            {"RENGI", "VARCHAR(30)"},
            {"BORC", "DOUBLE PRECISION"},
            {"ODENEN", "DOUBLE PRECISION"},
            {"KALAN", "DOUBLE PRECISION"},
            {"FAIZ", "DOUBLE PRECISION"},
            {"KULLANICI", "VARCHAR(40)"},
            {"ACIKLAMA", "VARCHAR(120)"},
            {"ODEMETIPI", "VARCHAR(80)"},
            {"MAY", "INTEGER"},
        },
        // A member's statement is read, replaced and summed by member and date.
        .indexes = {
            {"TAHAKKUK_KARTID", "KARTID, ISLEMTARIHI"},
        },
    };
}

// The column name is entered with its blank but without quotes, because missingFromLayout()
// compares it with the bare catalog name; TRIM there cuts the ends and leaves the inner blank
// alone. A quoted name is case-sensitive in Firebird, so SQL must write "TAHAKKUK TARIHI" in
// capitals. DURUM_KARTID is not unique, so the database itself does not hold a member to one row.
Table durum() {
    return Table{
        .name = "DURUM",
        .columns = {
            {"SIRA", "INTEGER"},
            {"KARTID", "INTEGER"},
            // The name contains a blank; every statement has to quote it.
            {"TAHAKKUK TARIHI", "DATE"},
            {"BORC", "DOUBLE PRECISION"},
            {"ALACAK", "DOUBLE PRECISION"},
            {"FAIZ", "DOUBLE PRECISION"},
            {"TOPLAM", "DOUBLE PRECISION"},
            {"BIRIM", "VARCHAR(20)"},
            {"BORCLU", "VARCHAR(30)"},
            {"VADETARIHI", "DATE"},
        },
        // The turnstile's debt check and the status screens look a member's balance up.
        .indexes = {
            {"DURUM_KARTID", "KARTID"},
        },
    };
}

// BORC_TARIH suits an equal KARTID with a range of ISLEMTAR, in that order; swapping the two would
// make a member's sum scan the debts of everyone in the period. A total over all members has to
// leave out KARTID = 0, or the club's expenses are added in. VADETAR and VADETARIHI are two
// separate columns, so writing one does not fill the other.
Table borc() {
    // Member debts (KARTID = KART.SIRA) and the club's own expenses (KARTID = 0).
    return Table{
        .name = "BORC",
        .columns = {
            {"SIRA", "INTEGER"},
            {"TUTAR", "DOUBLE PRECISION"},
            {"OZELKOD", "VARCHAR(100)"},
            {"EVRAKNO", "INTEGER"},
            {"VADETAR", "DATE"},
            {"ISLEMTAR", "DATE"},
            {"ISLEMTUR", "VARCHAR(40)"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"KARTID", "INTEGER"},
            {"TUR", "VARCHAR(20)"},
            {"ODEDI", "INTEGER"},
            {"BANKNO", "VARCHAR(10)"},
            {"PARABIRIMI", "VARCHAR(20)"},
            {"GRUP", "VARCHAR(60)"},
            {"ORAN", "DOUBLE PRECISION"},
            {"ODEMETURU", "VARCHAR(20)"},
            {"KOOPID", "VARCHAR(12)"},
            {"GENELTOPLAM", "DOUBLE PRECISION"},
            {"ODEMEAD", "VARCHAR(70)"},
            {"KULLANICI", "VARCHAR(40)"},
            // 20 as laid out for this table; the schema upgrade adds the column
            // with 30 to an older database that lacks it.
            {"CARINO", "VARCHAR(20)"},
            {"ODEMETIPI", "VARCHAR(80)"},
            {"ISKONTO", "INTEGER"},
            {"KDV", "INTEGER"},
            {"ODEME", "VARCHAR(40)"},
            {"FIYATI", "DOUBLE PRECISION"},
            {"HIZMETTUR", "VARCHAR(40)"},
            {"ISLEMTIPI", "VARCHAR(40)"},
            {"KUR", "DOUBLE PRECISION"},
            {"BANKAAD", "VARCHAR(40)"},
            {"VADETARIHI", "DATE"},
        },
        .indexes = {
            // The statement rebuild sums a member's debts up to a date along this index.
            {"BORC_TARIH", "KARTID, ISLEMTAR"},
        },
    };
}

// CARIKODU is a number here but VARCHAR(30) in CARI, so the two columns cannot be joined without a
// conversion, which fails on a code with letters. The index helps with CARIKODU alone or with BLOK
// added, not with BLOK alone.
Table aylikBakiye() {
    return Table{
        .name = "AYLIKBAKIYE",
        .columns = {
            {"SIRA", "INTEGER"},
            {"CARIKODU", "INTEGER"},
            {"GDONEM", "DOUBLE PRECISION"},
            {"BORC", "DOUBLE PRECISION"},
            {"ODENEN", "DOUBLE PRECISION"},
            {"FAIZ", "DOUBLE PRECISION"},
            {"KALAN", "DOUBLE PRECISION"},
            {"ADSOYAD", "VARCHAR(80)"},
            {"BLOK", "VARCHAR(50)"},
            {"GRUBU", "VARCHAR(80)"},
        },
        .indexes = {
            {"AYLIKBAKIYE_CARIKODU", "CARIKODU, BLOK"},
        },
    };
}

// The months are twelve columns of one row, and no column tells the year, so the rows alone do not
// say which year they cover. The columns may be NULL, and in SQL one NULL month makes the whole
// sum OCAK + SUBAT + ... NULL unless each is wrapped in COALESCE.
Table tahakkukAy() {
    return Table{
        .name = "TAHAKKUKAY",
        .columns = {
            {"KARTID", "INTEGER"},
            {"ADSOYAD", "VARCHAR(80)"},
            {"OCAK", "DOUBLE PRECISION"},
            {"SUBAT", "DOUBLE PRECISION"},
            {"MART", "DOUBLE PRECISION"},
            {"NISAN", "DOUBLE PRECISION"},
            {"MAYIS", "DOUBLE PRECISION"},
            {"HAZIRAN", "DOUBLE PRECISION"},
            {"TEMMUZ", "DOUBLE PRECISION"},
            {"AGUSTOS", "DOUBLE PRECISION"},
            {"EYLUL", "DOUBLE PRECISION"},
            {"EKIM", "DOUBLE PRECISION"},
            {"KASIM", "DOUBLE PRECISION"},
            {"ARALIK", "DOUBLE PRECISION"},
            {"CARIKODU", "INTEGER"},
        },
        .indexes = {
            {"TAHAKKUKAY_CARIKODU", "CARIKODU"},
        },
    };
}

// Two indexes are needed because ODEME_TARIH starts with KARTID and so cannot serve a date range
// over all payments; ODEME_ODEMETARIHI does that. Both use ODEMETARIHI, whereas BORC is indexed on
// ISLEMTAR. Columns shared with BORC can differ in type: EVRAKNO is text here and a number there,
// CARINO the reverse, and GRUP holds 40 characters against 60, so rows cannot be copied across
// unconverted.
Table odeme() {
    // Member payments (KARTID = KART.SIRA) and the club's general income (KARTID = 0).
    return Table{
        .name = "ODEME",
        .columns = {
            {"SIRA", "INTEGER"},
            {"TUTAR", "DOUBLE PRECISION"},
            {"OZELKOD", "VARCHAR(100)"},
            {"EVRAKNO", "VARCHAR(80)"},
            {"VADETAR", "DATE"},
            {"ISLEMTAR", "DATE"},
            {"ISLEMTUR", "VARCHAR(40)"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"KARTID", "INTEGER"},
            {"TUR", "VARCHAR(20)"},
            {"ODEDI", "INTEGER"},
            {"BANKNO", "VARCHAR(10)"},
            {"PARABIRIMI", "VARCHAR(20)"},
            {"ODEMETURU", "VARCHAR(20)"},
            {"DEKONTNO", "VARCHAR(20)"},
            {"GRUPKOD", "VARCHAR(80)"},
            {"KOOPID", "VARCHAR(12)"},
            {"MAKBUZNO", "INTEGER"},
            {"ORAN", "DOUBLE PRECISION"},
            {"ODEMETARIHI", "DATE"},
            {"GENELTOPLAM", "DOUBLE PRECISION"},
            {"OTUTARI", "DOUBLE PRECISION"},
            {"BANKHESAP", "VARCHAR(90)"},
            {"ODEMEAD", "VARCHAR(70)"},
            {"KULLANICI", "VARCHAR(40)"},
            {"ODEMETIPI", "VARCHAR(80)"},
            {"ODEME", "VARCHAR(40)"},
            {"KDV", "INTEGER"},
            {"ISKONTO", "INTEGER"},
            {"KUR", "DOUBLE PRECISION"},
            {"HIZMETTUR", "VARCHAR(40)"},
            {"BANKAAD", "VARCHAR(40)"},
            {"FIYATI", "DOUBLE PRECISION"},
            {"GRUP", "VARCHAR(40)"},
            {"ISLEMTIPI", "VARCHAR(40)"},
            {"CARINO", "INTEGER"},
            {"ISLEMAD", "VARCHAR(80)"},
            {"VADETARIHI", "DATE"},
        },
        .indexes = {
            {"ODEME_ODEMETARIHI", "ODEMETARIHI"},
            {"ODEME_TARIH", "KARTID, ODEMETARIHI"},
        },
    };
}

// Index names are unique across a whole Firebird database, not per table. These three carry no
// table prefix, so another table's index called IADI would fail to be created. IBANKANO is not
// unique, so two banks may share a BANKANO. The NOT entry stays unquoted here for the comparison
// with the catalog name.
Table banka() {
    return Table{
        .name = "BANKA",
        .columns = {
            {"SIRA", "INTEGER"},
            {"BANKANO", "VARCHAR(20)"},
            {"BANKAAD", "VARCHAR(80)"},
            {"SUBE", "VARCHAR(50)"},
            {"HESAPNO", "VARCHAR(30)"},
            {"TELNO", "VARCHAR(20)"},
            {"FAX", "VARCHAR(20)"},
            {"MUDURAD", "VARCHAR(60)"},
            {"BORCHESAP", "VARCHAR(20)"},
            {"ALACAKHESAP", "VARCHAR(20)"},
            {"PARABIRIMI", "VARCHAR(20)"},
            // NOT is a reserved word; statements have to quote this column.
            {"NOT", "VARCHAR(120)"},
        },
        .indexes = {
            {"IBANKANO", "BANKANO"},
            {"IADI", "BANKAAD"},
            {"IHESAPNO", "HESAPNO"},
        },
    };
}

// HESAPNO holds 40 characters against 30 in BANKA, while SUBE holds 40 against 50, so a branch
// name of 45 characters fits the bank row but not its movements. BORCTUTAR and ALACAKTUTAR may
// both be NULL, and a difference of the two is NULL as soon as one of them is.
Table bankaHareket() {
    // Unlike BANKA, this table declares no index, so a search by BANKANO or KARTID reads it from
    // end to end.
    return Table{
        .name = "BANKAHAREKET",
        .columns = {
            {"SIRA", "INTEGER"},
            {"BANKANO", "VARCHAR(20)"},
            {"DEKONT", "VARCHAR(30)"},
            {"ODETAR", "DATE"},
            {"BORCTUTAR", "DOUBLE PRECISION"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"ISLEMTIPI", "VARCHAR(50)"},
            {"ALACAKTUTAR", "DOUBLE PRECISION"},
            {"KARTID", "INTEGER"},
            {"ADSOYAD", "VARCHAR(70)"},
            {"PARABIRIMI", "VARCHAR(20)"},
            {"ISLEMAD", "VARCHAR(40)"},
            {"SUBE", "VARCHAR(40)"},
            {"HESAPNO", "VARCHAR(40)"},
        },
    };
}

}  // namespace

// The period views are not Table entries, so neither tables() nor missingFromLayout() covers them.
std::vector<Table> feeTables() {
    return {tahakkuk(), durum(), borc(), aylikBakiye(), tahakkukAy(), odeme(), banka(), bankaHareket()};
}

}  // namespace veltran::schema
