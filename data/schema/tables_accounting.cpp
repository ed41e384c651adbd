// Accounting: firms, the amounts owed to them, the firm balance work table and
// invoices with their lines.
#include "data/schema/schema.h"

namespace veltran::schema {

namespace {

// BLRSKODU stays exact as a double for whole numbers up to 2^53. RESIM is a plain BLOB, the
// spelling typeName() gives for subtype 0. ADI and SOYADI hold 25 characters, while the name
// columns of CARIKART hold 50, so a 40-character name fits there but Firebird refuses it here.
Table cari() {
    return Table{
        .name = "CARI",
        .columns = {
            // Holds whole numbers only, but existing databases keep it as a float.
            {"BLRSKODU", "DOUBLE PRECISION"},
            {"CARIKODU", "VARCHAR(30)"},
            {"UNVANI", "VARCHAR(80)"},
            {"ADI", "VARCHAR(25)"},
            {"SOYADI", "VARCHAR(25)"},
            {"ADRESI", "VARCHAR(150)"},
            {"ILI", "VARCHAR(20)"},
            {"ILCESI", "VARCHAR(20)"},
            {"TEL1", "VARCHAR(15)"},
            {"TEL2", "VARCHAR(15)"},
            {"EV_TEL", "VARCHAR(15)"},
            {"FAX", "VARCHAR(15)"},
            {"CEPTEL", "VARCHAR(15)"},
            {"GRUBU", "VARCHAR(25)"},
            {"OZEL_KODU1", "VARCHAR(15)"},
            {"OZEL_KODU2", "VARCHAR(15)"},
            {"OZEL_KODU3", "VARCHAR(15)"},
            {"KAYIT_TARIHI", "DATE"},
            {"VERGI_DAIRESI", "VARCHAR(30)"},
            {"VERGI_NO", "VARCHAR(20)"},
            {"NOT1", "VARCHAR(120)"},
            {"NOT2", "VARCHAR(120)"},
            {"E_MAIL", "VARCHAR(100)"},
            {"WEB", "VARCHAR(100)"},
            {"KAYDEDEN", "VARCHAR(20)"},
            {"DUZENLEYEN", "VARCHAR(20)"},
            {"RESIM", "BLOB"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"BANKA", "VARCHAR(100)"},
            {"SUBE", "VARCHAR(100)"},
            {"HESAPNO", "VARCHAR(100)"},
            {"IBANNO", "VARCHAR(100)"},
        },
    };
}

// BILKOD is the only column of this group that must have a value, so an insert that leaves it out
// fails. No key or unique index is declared with it, so the database accepts the same BILKOD
// twice.
Table cariKart() {
    return Table{
        .name = "CARIKART",
        .columns = {
            {.name = "BILKOD", .type = "DOUBLE PRECISION", .notNull = true},
            {"CARINO", "VARCHAR(10)"},
            {"UNVANI", "VARCHAR(90)"},
            {"CARGRUP", "VARCHAR(90)"},
            {"OZELKOD", "VARCHAR(90)"},
            {"EVRAKNO", "VARCHAR(40)"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"AD", "VARCHAR(50)"},
            {"SOYAD", "VARCHAR(50)"},
            {"ISLEMTURU", "VARCHAR(60)"},
            {"ISLEMTAR", "DATE"},
            {"VADETAR", "DATE"},
            {"TUTAR", "DOUBLE PRECISION"},
            {"TUTARTUR", "VARCHAR(12)"},
        },
    };
}

// KALAN is an ordinary stored column, not a computed one: changing BORC or ODENEN leaves it as it
// was until it is written again. The amounts are binary floats, in which 0.1 + 0.2 - 0.3 is not
// exactly 0, so a test for a settled balance needs rounding or a tolerance.
Table cariDurum() {
    return Table{
        .name = "CARIDURUM",
        .columns = {
            {"SIRA", "INTEGER"},
            {"CARIKODU", "VARCHAR(40)"},
            {"UNVANI", "VARCHAR(150)"},
            {"AD", "VARCHAR(80)"},
            {"SOYADI", "VARCHAR(80)"},
            {"BORC", "DOUBLE PRECISION"},
            {"ODENEN", "DOUBLE PRECISION"},
            {"KALAN", "DOUBLE PRECISION"},
        },
    };
}

// MARKASI and MODELI hold 50 characters where VERGIDAIRESI and VERGINO hold 80, so a tax office of
// 60 characters fits the latter pair only. The invoice date and time are separate columns, and
// sorting by moment needs both FATURATAR and FATURASAAT.
Table fatura() {
    return Table{
        .name = "FATURA",
        .columns = {
            {"SIRA", "INTEGER"},
            {"TIPI", "VARCHAR(50)"},
            {"CARIKOD", "VARCHAR(40)"},
            {"UNVANI", "VARCHAR(100)"},
            {"AD", "VARCHAR(130)"},
            {"SOYAD", "VARCHAR(130)"},
            {"ADRES", "VARCHAR(130)"},
            {"ILCE", "VARCHAR(30)"},
            {"IL", "VARCHAR(30)"},
            {"TEL", "VARCHAR(30)"},
            {"FAX", "VARCHAR(30)"},
            {"VERGIDAIRESI", "VARCHAR(80)"},
            {"VERGINO", "VARCHAR(80)"},
            // The invoice screen binds its tax office and tax number fields to these two.
            {"MARKASI", "VARCHAR(50)"},
            {"MODELI", "VARCHAR(50)"},
            {"FATURANO", "VARCHAR(40)"},
            {"FATURATAR", "DATE"},
            {"FATURASAAT", "TIME"},
            {"TESLIMNO", "VARCHAR(40)"},
            {"TESLIMTAR", "DATE"},
            {"SEVKSAAT", "TIME"},
            {"GIDERTIPI", "VARCHAR(40)"},
            {"ACIKLAMA", "VARCHAR(120)"},
            {"OZKOD1", "VARCHAR(40)"},
            {"OZKOD2", "VARCHAR(40)"},
            {"OZKOD3", "VARCHAR(40)"},
            {"SATKARNO", "VARCHAR(40)"},
            {"SATKARTAR", "DATE"},
            {"MAKBUZNO", "VARCHAR(40)"},
            {"TESLIMALANAD", "VARCHAR(80)"},
            {"ALIS", "DOUBLE PRECISION"},
            {"ISKONTO", "DOUBLE PRECISION"},
            {"KDV", "DOUBLE PRECISION"},
            {"TUTAR", "DOUBLE PRECISION"},
            {"MIKTAR", "DOUBLE PRECISION"},
            {"TURU", "VARCHAR(50)"},
            {"PLAKA", "VARCHAR(30)"},
            {"SASENO", "VARCHAR(40)"},
            {"FREN", "VARCHAR(40)"},
            {"MOTORNO", "VARCHAR(40)"},
            {"TUTARTIPI", "VARCHAR(20)"},
            {"BANKA", "VARCHAR(30)"},
        },
    };
}

// The Table type has no way to state a foreign key, so deleting an invoice does not remove its
// lines; they have to be deleted by the same SIRA. MIKTARI and KDV are whole numbers here but
// doubles in FATURA, so a quantity of 2.5 can be kept in the invoice row and not in a line.
Table faturaDetay() {
    // No key of its own: every line carries the SIRA of its invoice.
    return Table{
        .name = "FATURADETAY",
        .columns = {
            {"SIRA", "INTEGER"},
            {"STOKKODU", "VARCHAR(30)"},
            {"STOKADI", "VARCHAR(140)"},
            {"MIKTARI", "INTEGER"},
            {"FIYATI", "DOUBLE PRECISION"},
            {"KDV", "INTEGER"},
            {"TUTARI", "DOUBLE PRECISION"},
        },
    };
}

}  // namespace

// No table here refers to another by constraint, so the order fixes only the sequence of creation.
// A new table needs its function and an entry in this list.
std::vector<Table> accountingTables() {
    return {cari(), cariKart(), cariDurum(), fatura(), faturaDetay()};
}

}  // namespace veltran::schema
