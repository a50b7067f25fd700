#pragma once
// A Qt text document on paper: laid out at 96 dots per inch whatever the
// screen, in pages of a given size, and painted page after page scaled to
// the printer or PDF. What the text holds and what goes in each page's foot
// are the callers' business (the report, the printed analysis).

#include <QImage>
#include <QSizeF>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace valembra {

// The pixels a paper text is laid out in, on paper as in the files.
inline constexpr double paperDotsPerInch = 96;

// The device a document is laid out on for paper; `document` keeps using it,
// so it must live as long as the document's layout does.
class PaperLayout {
public:
    explicit PaperLayout(QTextDocument& document);
    PaperLayout(const PaperLayout&) = delete;
    PaperLayout& operator=(const PaperLayout&) = delete;

private:
    QImage device_;
};

// Paints `document`, already laid out in pages of `body` (in layout pixels),
// on `device`, a new page for each of the document's, scaled by `scale`.
// After each page's text, `foot(page, pages)` may draw what the page ends
// with (the page counted from 0).
void paintTextPages(QTextDocument& document, QPainter& painter, QPagedPaintDevice& device,
                    QSizeF body, double scale, const std::function<void(int, int)>& foot = {});

}  // namespace valembra
