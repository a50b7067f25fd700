#include "document/ColumnWidths.h"

#include <algorithm>

std::vector<int> columnWidths(Page page, int outerWidth) {
    std::vector<int> widths;
    switch (page) {
        case Page::Choix:
            widths = {30, outerWidth - 84};
            break;
        case Page::Criteres:
            widths = {30, outerWidth - 184, 100};
            break;
        case Page::Notations:
        case Page::Classements:
            widths = {30, outerWidth - 146, 60};
            break;
        case Page::Comparaisons:
            widths = {30, outerWidth - 184, 50, 50};
            break;
        case Page::Commentaires:
            break;
    }
    for (int& width : widths) {
        width = std::max(width, 0);
    }
    return widths;
}
