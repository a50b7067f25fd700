#pragma once
// The "Analyse" page of the results window: the analysis of the last run in
// plain French. Each criterion shows its worst few contradictions and a link
// that shows all of them. It only shows what it is given; the figures are
// computed by Analysis.h and worded by AnalysisText.h.

#include <QWidget>
#include <set>

#include "core/RegionalSettings.h"
#include "engine/Analysis.h"

class QTextBrowser;
class QUrl;

namespace valembra {

class AnalysisPage final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPage(QWidget* parent = nullptr);

    // Shows the analysis of a run, each criterion with its worst few
    // contradictions.
    void showAnalysis(RunAnalysis analysis, const RegionalSettings& settings);

    QString text() const;

    // A link of the text: "Les afficher" shows every contradiction of its
    // criterion.
    void onAnchorClicked(const QUrl& link);

    QTextBrowser* browser;

private:
    void render();

    RunAnalysis analysis_;
    RegionalSettings settings_;
    std::set<int> shownWhole_;
};

}  // namespace valembra
