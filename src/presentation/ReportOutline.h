#pragma once
// The decision report as plain content: its sections in order, each a run of
// headings, paragraphs, tables and charts, all in French with French
// typography (a non-breaking space before ; : ? ! and inside « », a decimal
// comma). The figures and the tables of values come from one evaluation run
// of the document and the decision it read, where an empty cell stays open
// and shows as a dash. Turning
// the outline into an ODT, HTML, PDF or Markdown file is the report
// document's business (results/ReportDocument.h).

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document/Document.h"
#include "engine/Analysis.h"
#include "engine/Certainty.h"
#include "engine/Group.h"
#include "presentation/EvaluationRun.h"

namespace valembra {

// The sections a user can leave out, in the order the report gives them.
enum class ReportSection {
    Question,     // the question as title, the file name and the date
    Comments,     // the other comment lines
    Lists,        // the alternatives; the criteria, coefficients and shares
    Ratings,      // the ratings as a table
    Ranks,        // the ranks as a table
    Comparisons,  // the pairwise notes, one table per criterion
    Method,       // the three strategies and the total in plain words
    Rankings,     // the run's warnings, the certainty of the winner while cells are
                  // open, then the four rankings with scores and bars
    Analysis,     // stability, agreement, contradictions
    Charts,       // one sensitivity chart per criterion
    Robustness,   // the chances of each place under drawn coefficients
    Group,        // the group's figures, for a report of a group decision
    EmptyCells,   // the empty cells counted as 1
};

struct ReportSectionName {
    ReportSection section;
    std::string key;    // as --sections names it
    std::string title;  // as the report dialog shows it
};
// Every section, in report order.
const std::vector<ReportSectionName>& reportSectionNames();
// The sections of a report of one document: all but the group's.
std::vector<ReportSection> documentReportSections();

// The sections of a comma-separated list of keys ("titre,resultats"), in
// report order whatever the list's; a French message naming the first
// unknown key otherwise. The group's section is not one of a document's.
struct SectionChoice {
    std::vector<ReportSection> sections;
    std::string mistake;
};
SectionChoice parseSectionList(std::string_view list);

struct ReportHeading {
    int level = 1;  // 0: the report's title; 1: a section; 2: a part of one
    std::string text;
};

struct ReportParagraph {
    std::string text;
};

struct ReportList {
    bool numbered = false;
    std::vector<std::string> items;
};

struct ReportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // each as wide as the header
    // Per column: figures, set flush right.
    std::vector<bool> figures;
    // The column of score bars (textBar), if any.
    std::optional<std::size_t> barColumn;
};

// One criterion's sensitivity chart, as the simulation page draws it.
struct ReportChart {
    Sensitivity sensitivity;
    double upTo = 10;
    std::string heading;    // the strategy's heading
    std::string criterion;  // the criterion's name
};

using ReportBlock =
    std::variant<ReportHeading, ReportParagraph, ReportList, ReportTable, ReportChart>;

struct ReportOutline {
    std::string title;  // the question, or the file's name without a question
    std::vector<ReportBlock> blocks;
};

// The outline's charts, in their order.
std::vector<const ReportChart*> chartsOf(const ReportOutline& outline);

// A group decision the report is made of: the members as read and the
// figures for their present names and weights.
struct GroupReport {
    const PreparedGroup& group;
    const GroupFigures& figures;
};

// What the report needs besides the sections: the document, its pages laid
// out (layOutDerivedPages), the run of that document, its file name (empty for a new one), the day
// it is made, and for a group decision the group, whose combined document the document is.
struct ReportSource {
    const Document& document;
    const RunResults& run;
    std::string fileName;
    std::string date;  // as frenchDate writes it
    const GroupReport* group = nullptr;
    // The share the winner must lead in the completions of the open cells
    // for the results to call it certain.
    double certaintyTarget = defaultCertaintyTarget;
};

ReportOutline reportOutline(const ReportSource& source, const std::vector<ReportSection>& sections);

// The outline of `document` as it stands, from a copy laid out and evaluated
// as "Afficher" does; the document itself is left untouched. The caption
// titles a document without comments.
ReportOutline documentReport(const Document& document, const std::string& caption,
                             const std::string& fileName, const std::string& date,
                             const std::vector<ReportSection>& sections,
                             double certaintyTarget = defaultCertaintyTarget);

// The report of a group decision: its combined document ("Avis combinés")
// reported as any document, titled with the first member's question, and
// the group's own figures in the section of the group.
ReportOutline groupReport(const GroupReport& group, const std::string& date,
                          const std::vector<ReportSection>& sections);

// The files a report is written to.
enum class ReportFormat { Odt, Html, Pdf, Markdown };
// The format a file name asks for by its suffix (.odt, .html or .htm, .pdf,
// .md or .markdown), in any case; none for another suffix.
std::optional<ReportFormat> reportFormatOf(std::string_view path);

// "16 décembre 2026".
std::string frenchDate(int year, int month, int day);

// The text with French spacing: a non-breaking space in place of a space
// before ; : ? ! % or » and after «.
std::string frenchSpacing(std::string text);

// A bar of `fraction` (0 to 1) of `width` characters in block elements, in
// eighths of a character; empty for nothing.
std::string textBar(double fraction, int width);

// Alternatives up to this count get their pairwise notes as a square table
// per criterion, the row's note against the column's; more get one row each,
// listing its notes against the alternatives after it, so that the table
// keeps to the page's width and a report of sixty stays quick to lay out.
inline constexpr int squarePairTableLimit = 10;
// Criteria per table of ratings or ranks, so that a table keeps to the page.
inline constexpr int criteriaPerTable = 8;
// Places per table of the robustness, whose first share comes with its margin.
inline constexpr int placesPerTable = 6;
// How many contradictions the analysis names, the widest first.
inline constexpr int contradictionsInReport = 10;

}  // namespace valembra
