#include "document/Document.h"

#include <initializer_list>
#include <string>

namespace {

void writeHeaders(Table& table, std::initializer_list<const char*> headers) {
    int column = 1;
    for (const char* header : headers) {
        table.setCell(column++, 0, header);
    }
}

void writeRowNumbers(Table& table) {
    for (int row = 1; row < table.rowCount(); ++row) {
        table.setCell(0, row, std::to_string(row));
    }
}

}  // namespace

Document::Document()
    : choix(2, initialRowCount),
      criteres(3, initialRowCount),
      notations(3, initialRowCount),
      comparaisons(4, initialRowCount),
      classements(3, initialRowCount) {
    writeHeaders(choix, {"Choisir entre"});
    writeHeaders(criteres, {"Critères", "Coefficients"});
    writeHeaders(notations, {"Notations par Critère", "Note"});
    writeHeaders(comparaisons, {"Comparaisons par Critère", "Note", ""});
    writeHeaders(classements, {"Classements par Critère", "Rang"});
    for (Page page : tablePages) {
        writeRowNumbers(*table(page));
    }
}

std::vector<std::string> Document::commentLines() const {
    std::vector<std::string> lines = comments;
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

Table* Document::table(Page page) {
    return const_cast<Table*>(static_cast<const Document*>(this)->table(page));
}

const Table* Document::table(Page page) const {
    switch (page) {
        case Page::Choix:
            return &choix;
        case Page::Criteres:
            return &criteres;
        case Page::Notations:
            return &notations;
        case Page::Comparaisons:
            return &comparaisons;
        case Page::Classements:
            return &classements;
        case Page::Commentaires:
            return nullptr;
    }
    return nullptr;
}
