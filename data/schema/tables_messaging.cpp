// Messaging: the SMS account, the daily reminder marker, message templates
// and the recipient list of the bulk screens.
#include "data/schema/schema.h"

namespace veltran::schema {

// Builds the table list afresh on each call and returns it by value, without touching a database.
// Each entry gives a table name and its columns as pairs of name and type. No entry here lists
// indexes and no column sets plainText, so those members keep their defaults.
std::vector<Table> messagingTables() {
    // Designated initializers must follow the member order of Table, so .name stays ahead of
    // .columns in each entry. The types are bare SQL text such as VARCHAR(20), with no character
    // set or collation.
    return {
        Table{
            .name = "SMSCONNECT",
            .columns = {
                {"SIRA", "INTEGER"},
                {"KULLANICI", "VARCHAR(20)"},
                {"SIFRE", "VARCHAR(20)"},
                {"CLIENT", "VARCHAR(20)"},
                {"ORGIN", "VARCHAR(40)"},
            },
        },
        Table{
            .name = "SMSYOLLA",
            .columns = {
                {"SMSTARIH", "DATE"},
            },
        },
        Table{
            .name = "SMSGONDER",
            .columns = {
                {"SIRA", "INTEGER"},
                {"SMSAD", "VARCHAR(100)"},
                {"SMSDETAY", "VARCHAR(400)"},
                {"GRUBU", "VARCHAR(100)"},
            },
        },
        Table{
            .name = "TEMPSMS",
            .columns = {
                {"SIRA", "INTEGER"},
                {"UYENO", "VARCHAR(30)"},
                {"AD", "VARCHAR(30)"},
                {"SOYAD", "VARCHAR(30)"},
                {"CEPTEL", "VARCHAR(30)"},
                {"GRUBU", "VARCHAR(30)"},
                {"SMS", "VARCHAR(30)"},
                {"ACIKLAMA", "VARCHAR(200)"},
                {"GOREVI", "VARCHAR(30)"},
                {"DURUMU", "VARCHAR(30)"},
                {"DEGER1", "VARCHAR(30)"},
                {"DEGER2", "VARCHAR(30)"},
                {"DEGER3", "VARCHAR(30)"},
                {"DEGER4", "VARCHAR(30)"},
            },
        },
    };
}

}  // namespace veltran::schema
