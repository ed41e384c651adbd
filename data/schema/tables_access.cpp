// Access control: the movement log, the attendance work table, the terminal
// rows and the pass plans.
#include "data/schema/schema.h"

namespace veltran::schema {

namespace {

// The Table type has no place for triggers, so missingFromLayout() looks for KAYIT on ISLEM with a
// query of its own; renaming the table here means changing that query too. Day and time of day sit
// in separate columns, so ISLEM_TARIH narrows a search to a day but not to an hour. Firebird walks
// an index in one direction only, which is why ISLEM_SIRAKOD is declared descending; naming the
// members lets it set that flag without spelling out unique.
Table islem() {
    // One log for several kinds of rows (terminal passages, manual movements,
    // phone calls), told apart by ISLEMAD.
    return Table{
        .name = "ISLEM",
        .columns = {
            {"SIRAKOD", "INTEGER"},
            {"TARIH", "DATE"},
            {"ISLEMTIPI", "VARCHAR(40)"},
            {"ISLEMAD", "VARCHAR(60)"},
            {"KURUMKOD", "VARCHAR(30)"},
            {"KURUMAD", "VARCHAR(100)"},
            {"ILGILIKISIKOD", "VARCHAR(30)"},
            {"KONU", "BLOB SUB_TYPE 1 SEGMENT SIZE 1024"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"ILGILIKISIAD", "VARCHAR(100)"},
            {"MAIL", "VARCHAR(40)"},
            {"CINSI", "VARCHAR(60)"},
            {"KARGONO", "VARCHAR(30)"},
            {"KARGOAD", "VARCHAR(80)"},
            {"ICINDEKILER", "VARCHAR(100)"},
            {"TUR1", "VARCHAR(80)"},
            {"TUR2", "VARCHAR(80)"},
            {"FISNO", "VARCHAR(40)"},
            {"UCRET", "DOUBLE PRECISION"},
            {"IRSALIYENO", "VARCHAR(40)"},
            {"ADRES", "VARCHAR(100)"},
            {"IL", "VARCHAR(50)"},
            {"TEL", "VARCHAR(30)"},
            {"FAX", "VARCHAR(40)"},
            {"VERGINO", "VARCHAR(40)"},
            {"VERGIDAIRESI", "VARCHAR(80)"},
            {"BANKANO", "INTEGER"},
            {"BANKAAD", "VARCHAR(80)"},
            {"GORUSULENKISI", "VARCHAR(50)"},
            {"GIDISTARIHI", "DATE"},
            {"DONUSTARIHI", "DATE"},
            {"SEYAHATFIRMASI", "VARCHAR(80)"},
            {"IZINGEREKCE", "VARCHAR(80)"},
            {"IZINTEL", "VARCHAR(30)"},
            {"IZINADRES", "VARCHAR(100)"},
            {"AVANSTIPI", "VARCHAR(40)"},
            {"AVANSODEMETIPI", "VARCHAR(50)"},
            {"UNVANI", "VARCHAR(80)"},
            {"ADI", "VARCHAR(50)"},
            {"SOYADI", "VARCHAR(80)"},
            {"UYEKOD", "VARCHAR(30)"},
            {"GIZLILIK", "VARCHAR(50)"},
            {"EVRAKTURU", "VARCHAR(50)"},
            {"GELISSAAT", "TIME"},
            {"CIKISSAAT", "TIME"},
            {"PARMAKNO", "VARCHAR(20)"},
            {"SAAT", "TIME"},
            {"CIHAZID", "VARCHAR(30)"},
            {"ODEME", "VARCHAR(20)"},
            {"DURUM", "VARCHAR(10)"},
        },
        .indexes = {
            {"ISLEM_TARIH", "TARIH"},
            // The live monitor pages through the log newest first along this index.
            {.name = "ISLEM_SIRAKOD", .columns = "SIRAKOD", .descending = true},
            // A member's passages: the rights count and the once-a-day check of every record.
            {"ISLEM_ILGILIKISIKOD", "ILGILIKISIKOD"},
        },
    };
}

// Renaming a column here, say GEC, makes missingFromLayout() report the new name for every
// existing database that has only the old one, while the leftover column goes unmentioned. DURUM
// is wider than its namesake in ISLEM: a 12-character value fits the 30 here but not the 10 there.
Table ogrenciDurum() {
    // The indexes member keeps its empty default, so a search by OGRENCINO or TARIH has no index
    // from the layout to use.
    return Table{
        .name = "OGRENCIDURUM",
        .columns = {
            {"SIRA", "INTEGER"},
            {"OGRENCINO", "VARCHAR(30)"},
            {"TARIH", "DATE"},
            {"GELISSAAT", "TIME"},
            {"ADI", "VARCHAR(80)"},
            {"SOYADI", "VARCHAR(80)"},
            {"CIKISSAAT", "TIME"},
            {"IZINLIMI", "VARCHAR(40)"},
            {"DURUM", "VARCHAR(30)"},
            {"TEL", "VARCHAR(80)"},
            {"VELIAD", "VARCHAR(90)"},
            {"ACIKLAMA", "VARCHAR(230)"},
            {"GEC", "VARCHAR(20)"},
            {"GELMESIGERSAAT", "TIME"},
            {"SINIFI", "VARCHAR(100)"},
            {"PROGRAMADI", "VARCHAR(80)"},
            {"UYELIKTIPI", "VARCHAR(80)"},
        },
    };
}

// IPPORT and PORTNO are text although CIHAZNO, MAKINENO and BAUDRATE are numbers, so SQL compares
// ports character by character and "10" sorts before "9". Turning them into INTEGER here would not
// convert an existing database, and missingFromLayout() would not notice the difference because it
// checks names only.
Table baglanti() {
    return Table{
        .name = "BAGLANTI",
        .columns = {
            {"SIRA", "INTEGER"},
            {"CIHAZNO", "INTEGER"},
            {"CIHAZADI", "VARCHAR(120)"},
            {"CONNECTED", "VARCHAR(20)"},
            {"BAGTIP", "VARCHAR(60)"},
            {"IPADRES", "VARCHAR(50)"},
            {"IPPORT", "VARCHAR(60)"},
            {"MAKINENO", "INTEGER"},
            {"PORTNO", "VARCHAR(60)"},
            {"BAUDRATE", "INTEGER"},
            {"PERSONELSAYISI", "INTEGER"},
            {"ACIKLAMA", "VARCHAR(100)"},
            {"DURUMU", "VARCHAR(60)"},
            {"CPORT", "VARCHAR(30)"},
            {"PASSWORD", "VARCHAR(50)"},
            {"BAGLANTITIPI", "INTEGER"},
            {"KAPIADI", "VARCHAR(80)"},
        },
    };
}

// Each of the seven days takes three columns: a text one under the day's name and two TIME columns
// with the suffixes 1 and 2. That makes 21 of the 27 columns, so a change to one day's set has to
// be repeated for the other six to keep the pattern.
Table gecisPlani() {
    // Unlike KART, the plan keeps its day windows as TIME; the member screen
    // converts them to text when it applies a plan.
    return Table{
        .name = "GECISPLANI",
        .columns = {
            {"SIRA", "INTEGER"},
            {"GRUPADI", "VARCHAR(120)"},
            {"SINIRSIZ", "VARCHAR(10)"},
            {"GIRISSAATI", "TIME"},
            {"CIKISSAATI", "TIME"},
            {"PAZARTESI", "VARCHAR(10)"},
            {"PAZARTESI1", "TIME"},
            {"PAZARTESI2", "TIME"},
            {"SALI", "VARCHAR(10)"},
            {"SALI1", "TIME"},
            {"SALI2", "TIME"},
            {"CARSAMBA", "VARCHAR(10)"},
            {"CARSAMBA1", "TIME"},
            {"CARSAMBA2", "TIME"},
            {"PERSEMBE", "VARCHAR(10)"},
            {"PERSEMBE1", "TIME"},
            {"PERSEMBE2", "TIME"},
            {"CUMA", "VARCHAR(10)"},
            {"CUMA1", "TIME"},
            {"CUMA2", "TIME"},
            {"CUMARTESI", "VARCHAR(10)"},
            {"CUMARTESI1", "TIME"},
            {"CUMARTESI2", "TIME"},
            {"PAZAR", "VARCHAR(10)"},
            {"PAZAR1", "TIME"},
            {"PAZAR2", "TIME"},
            {"ACIKLAMA", "VARCHAR(140)"},
        },
    };
}

}  // namespace

// A table function counts only once it is listed here: tables() then includes it and
// missingFromLayout() checks it. The order of the list is the creation order within this group.
std::vector<Table> accessTables() {
    return {islem(), ogrenciDurum(), baglanti(), gecisPlani()};
}

}  // namespace veltran::schema
