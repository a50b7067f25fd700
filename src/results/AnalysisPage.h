#pragma once
// The "Analyse" page of the results window: the analysis of the last run in
// plain French. Each criterion shows its worst few contradictions and a link
// that shows all of them. It opens with the certainty of the winner at the
// target chosen above the text (90, 95 or 99 %), which "Question suivante"
// takes too. It only shows what it is given; the figures are computed by
// Analysis.h and Certainty.h and worded by AnalysisText.h and
// CertaintyText.h.

#include <QWidget>
#include <optional>
#include <set>

#include "core/RegionalSettings.h"
#include "document/Decision.h"
#include "engine/Analysis.h"
#include "engine/Certainty.h"

class QComboBox;
class QTextBrowser;
class QUrl;

namespace valembra {

class AnalysisPage final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPage(QWidget* parent = nullptr);

    // Shows the analysis of a run, each criterion with its worst few
    // contradictions; with the decision the run scored, the certainty of its
    // winner first.
    void showAnalysis(RunAnalysis analysis, const RegionalSettings& settings,
                      std::optional<Decision> decision = std::nullopt);

    // The certainty target, as a share: one of certaintyTargets. Setting it
    // says the certainty anew and emits nothing; the user's choice emits
    // targetChosen.
    double target() const;
    void setTarget(double target);

    QString text() const;

    // A link of the text: "Les afficher" shows every contradiction of its
    // criterion.
    void onAnchorClicked(const QUrl& link);

    QTextBrowser* browser;
    QComboBox* targetChoice;

signals:
    void targetChosen(double target);

private:
    void render();
    void assess();

    RunAnalysis analysis_;
    RegionalSettings settings_;
    std::set<int> shownWhole_;
    std::optional<Decision> decision_;
    std::optional<Certainty> certainty_;  // of decision_, at the target
};

// The targets the tab offers, as shares.
inline constexpr double certaintyTargets[] = {0.90, 0.95, 0.99};

}  // namespace valembra
