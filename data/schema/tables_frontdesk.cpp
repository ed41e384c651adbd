// Front desk: visitors, guests, pre-membership interviews, appointments and
// nutrition entries.
#include "data/schema/schema.h"

namespace veltran::schema {

namespace {

// Entry and exit each take a DATE and a TIME column. The length of a visit needs both: from 23:30
// to 00:30 the times alone give minus 23 hours. The exit columns may be NULL, so a row can be
// written before they are known.
Table ziyaretci() {
    return Table{
        .name = "ZIYARETCI",
        .columns = {
            {"SIRA", "INTEGER"},
            {"TARIH", "DATE"},
            {"ISLEMTIPI", "VARCHAR(40)"},
            {"ADSOYAD", "VARCHAR(80)"},
            {"CEPTEL", "VARCHAR(30)"},
            {"EVTEL", "VARCHAR(40)"},
            {"GORUSULECEKKISI", "VARCHAR(80)"},
            {"GIRISTARIHI", "DATE"},
            {"CIKISTARIHI", "DATE"},
            {"GIRISSAATI", "TIME"},
            {"CIKISSAATI", "TIME"},
            {"KONU", "VARCHAR(200)"},
            {"ACIKLAMA", "VARCHAR(240)"},
        },
    };
}

// The time columns are GIRISSAAT and CIKISSAAT here but GIRISSAATI and CIKISSAATI in ZIYARETCI, so
// a query written for one table does not run on the other. MISAFIRTEL holds 12 characters against
// 30 for MISAFIRYAKINTEL; Firebird refuses a longer number instead of cutting it.
Table misafir() {
    return Table{
        .name = "MISAFIR",
        .columns = {
            {"SIRA", "INTEGER"},
            {"TARIH", "DATE"},
            {"ISLEMTIPI", "VARCHAR(80)"},
            {"UYENO", "VARCHAR(40)"},
            {"UYEADI", "VARCHAR(90)"},
            {"MISAFIRADSOYAD", "VARCHAR(120)"},
            {"MISAFIRTEL", "VARCHAR(12)"},
            {"GIRISTARIHI", "DATE"},
            {"GIRISSAAT", "TIME"},
            {"CIKISTARIHI", "DATE"},
            {"CIKISSAAT", "TIME"},
            {"FIYATI", "DOUBLE PRECISION"},
            {"PARABIRIMI", "VARCHAR(20)"},
            {"MISAFIRYAKINADSOYAD", "VARCHAR(90)"},
            {"MISAFIRYAKINTEL", "VARCHAR(30)"},
            {"ACIKLAMA", "VARCHAR(200)"},
        },
    };
}

// The yes/no answers are text, so SQL has to compare them with the exact spelling "True" or
// "False". An empty string and NULL differ in Firebird, and a search for unanswered questions has
// to test for both. NOT4DETAY holds 120 characters where the other three detail columns hold 140.
// The order of the columns does not matter to the layout check, which looks them up by name.
Table onGorusme() {
    return Table{
        .name = "ONGORUSME",
        .columns = {
            {"SIRA", "INTEGER"},
            {"TARIH", "DATE"},
            {"ISLEMTIPI", "VARCHAR(20)"},
            {"ADSOYAD", "VARCHAR(90)"},
            {"ADRES", "VARCHAR(130)"},
            {"CEPTEL", "VARCHAR(30)"},
            {"EVTEL", "VARCHAR(30)"},
            {"YAS", "VARCHAR(20)"},
            {"MESLEK", "VARCHAR(40)"},
            {"GORUSENKISI", "VARCHAR(40)"},
            {"MEDENIHALI", "VARCHAR(30)"},
            {"COCUK", "VARCHAR(30)"},
            {"SIGARA", "VARCHAR(20)"},
            {"SUREKLI", "VARCHAR(20)"},
            {"FIYATI", "DOUBLE PRECISION"},
            {"PARABIRIMI", "VARCHAR(20)"},
            // Health and exercise questions: "True", "False" or empty.
            {"DAHA", "VARCHAR(20)"},
            {"BURAH", "VARCHAR(20)"},
            {"KILOALMA", "VARCHAR(20)"},
            {"KILOVERME", "VARCHAR(20)"},
            {"DOLBOZUK", "VARCHAR(20)"},
            {"KALPRAH", "VARCHAR(20)"},
            {"GRIP", "VARCHAR(20)"},
            {"KASEKLEM", "VARCHAR(20)"},
            {"SINUZIT", "VARCHAR(20)"},
            {"STRES", "VARCHAR(20)"},
            {"VUCUT", "VARCHAR(20)"},
            {"UYKU", "VARCHAR(20)"},
            {"FITIK", "VARCHAR(20)"},
            {"SIRT", "VARCHAR(20)"},
            {"BAZEN", "VARCHAR(20)"},
            {"DUZEN", "VARCHAR(20)"},
            {"DAHAONCE", "VARCHAR(20)"},
            // Activity interests NO1 to NO12; NO13 and NO14 are written by no screen.
            {"NO1", "VARCHAR(20)"},
            {"NO2", "VARCHAR(20)"},
            {"NO3", "VARCHAR(20)"},
            {"NO4", "VARCHAR(20)"},
            {"NO5", "VARCHAR(20)"},
            {"NO6", "VARCHAR(20)"},
            {"NO7", "VARCHAR(20)"},
            {"NO8", "VARCHAR(20)"},
            {"NO9", "VARCHAR(20)"},
            {"NO10", "VARCHAR(20)"},
            {"NO11", "VARCHAR(20)"},
            {"NO12", "VARCHAR(20)"},
            // Type not given apart from the other activity columns; the same VARCHAR(20).
            {"NO13", "VARCHAR(20)"},
            {"NO14", "VARCHAR(20)"},
            {"NOT1DETAY", "VARCHAR(140)"},
            {"NOT2DETAY", "VARCHAR(140)"},
            {"ILGIALANLARI", "VARCHAR(120)"},
            {"ACIKLAMA", "VARCHAR(140)"},
            {"NOT1", "VARCHAR(20)"},
            {"NOT2", "VARCHAR(20)"},
            {"NOT3", "VARCHAR(20)"},
            {"NOT4", "VARCHAR(20)"},
            {"NOT3DETAY", "VARCHAR(140)"},
            {"NOT4DETAY", "VARCHAR(120)"},
        },
    };
}

// START and FINISH keep the time of day, but REMINDERDATE, ACTUALSTART and ACTUALFINISH are DATE:
// a moment of 14:30 written to one of them keeps only its day. START is entered here without
// quotes, since missingFromLayout() compares it with the bare catalog name. RECURRENCEINFO and
// RESOURCEID name no subtype and so match what typeName() returns for subtype 0.
Table randevu() {
    // Columns of the calendar control's storage. START is a reserved word in
    // Firebird; statements have to quote it.
    return Table{
        .name = "RANDEVU",
        .columns = {
            {"ID", "INTEGER"},
            {"PARENTID", "INTEGER"},
            {"TYPE", "INTEGER"},
            {"START", "TIMESTAMP"},
            {"FINISH", "TIMESTAMP"},
            {"OPTIONS", "INTEGER"},
            {"CAPTION", "VARCHAR(120)"},
            {"RECURRENCEINDEX", "INTEGER"},
            {"RECURRENCEINFO", "BLOB"},
            {"RESOURCEID", "BLOB"},
            {"LOCATION", "VARCHAR(200)"},
            {"MESSAGE", "VARCHAR(200)"},
            {"REMINDERDATE", "DATE"},
            {"REMINDERMINUTES", "INTEGER"},
            {"STATE", "INTEGER"},
            {"LABELCOLOR", "VARCHAR(20)"},
            {"ACTUALSTART", "DATE"},
            {"ACTUALFINISH", "DATE"},
            {"SYNCIDFIELD", "VARCHAR(200)"},
        },
    };
}

// BESLENME_SIRA starts with KARTID and cannot serve a search by SIRA alone, which is what
// BESLENME_SSIRA is for; BESLENME_KTARIH covers one member's entries by date. None of the three is
// unique. The segment size of BESLENMEMENU matters only when the table is created:
// normalizedType() drops it, leaving BLOB SUB_TYPE 1.
Table beslenme() {
    return Table{
        .name = "BESLENME",
        .columns = {
            {"SIRA", "INTEGER"},
            {"KARTID", "INTEGER"},
            {"TARIH", "DATE"},
            {"ILGILIKISI", "VARCHAR(90)"},
            {"ISLEMTIPI", "VARCHAR(40)"},
            {"BASKILO", "DOUBLE PRECISION"},
            {"BITKILO", "DOUBLE PRECISION"},
            {"BESLENMEMENU", "BLOB SUB_TYPE 1 SEGMENT SIZE 1024"},
            {"KASORANI", "VARCHAR(40)"},
            {"YAGORANI", "VARCHAR(30)"},
            {"OLCULER", "VARCHAR(40)"},
            {"ACIKLAMA", "VARCHAR(300)"},
        },
        .indexes = {
            {"BESLENME_SIRA", "KARTID, SIRA"},
            {"BESLENME_SSIRA", "SIRA"},
            {"BESLENME_KTARIH", "KARTID, TARIH"},
        },
    };
}

}  // namespace

// Each call builds the tables afresh and hands them over by value, which lets buildTables() move
// them into the shared list. Code that wants to look a table up should go through findTable(),
// which reuses that list.
std::vector<Table> frontDeskTables() {
    return {ziyaretci(), misafir(), onGorusme(), randevu(), beslenme()};
}

}  // namespace veltran::schema
