/*
 * Joins the per-area table lists into one layout and finds tables in it by name, ignoring ASCII
 * case.
 */
#include "data/schema/schema.h"

#include <utility>

namespace veltran::schema {

namespace {

std::vector<Table> buildTables() {
    std::vector<Table> all;
    for (auto part : {coreTables, accessTables, feeTables, messagingTables, accountingTables,
                      frontDeskTables, workTables}) {
        for (auto& table : part()) all.push_back(std::move(table));
    }
    return all;
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalsIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (upperAscii(*a) != upperAscii(*b)) return false;
    }
    // Equal only when both strings end together, so KART does not match KARTLAR.
    return *a == *b;
}

}  // namespace

const std::vector<Table>& tables() {
    // Built on the first call and kept until exit, so the pointers findTable() hands out stay
    // valid.
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table* findTable(const char* name) {
    if (!name) return nullptr;
    for (const Table& table : tables()) {
        if (equalsIgnoringAsciiCase(table.name, name)) return &table;
    }
    return nullptr;
}

}  // namespace veltran::schema
