// Work tables that the schema upgrade creates; no screen reads or writes them.
#include "data/schema/schema.h"

namespace veltran::schema {

std::vector<Table> workTables() {
    return {
        Table{
            .name = "TEMPKART",
            .columns = {
                {"SIRA", "INTEGER"},
                {"GUN", "INTEGER"},
                {"KARTID", "INTEGER"},
                {"CARIKODU", "VARCHAR(30)"},
                {"AD", "VARCHAR(30)"},
                {"SOYAD", "VARCHAR(30)"},
                {"CEPTEL", "VARCHAR(30)"},
                {"EMAIL", "VARCHAR(30)"},
                {"BARKODU", "VARCHAR(30)"},
                // Pictures are binary blobs; Firebird 3 keeps sub types above 1 for itself.
                {"RESIM", "BLOB SUB_TYPE 0 SEGMENT SIZE 1024"},
                {"TARIH", "DATE"},
            },
            .indexes = {
                {"TEMPKART_GUN", "GUN"},
            },
        },
        Table{
            .name = "TANIMLAR",
            .columns = {
                {"SIRANO", "INTEGER"},
                {"TANIMNO", "VARCHAR(60)"},
                {"TANIM", "VARCHAR(100)"},
                // The only text column of the database without the Turkish collation.
                {.name = "KOD", .type = "VARCHAR(20)", .plainText = true},
                {"ACIKLAMA", "BLOB SUB_TYPE 1 SEGMENT SIZE 1024"},
            },
        },
    };
}

}  // namespace veltran::schema
