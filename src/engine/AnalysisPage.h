#pragma once
// The "Analyse" page of the results window: the analysis of the last run in
// plain French, with a box that shows every contradiction instead of the
// worst few. It only shows what it is given; the figures are computed by
// Analysis.h and worded by AnalysisText.h.

#include <QWidget>

#include "engine/Analysis.h"
#include "platform/RegionalSettings.h"

class QCheckBox;
class QTextBrowser;

class AnalysisPage final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPage(QWidget* parent = nullptr);

    // Shows the analysis of a run; the box goes back to the worst few.
    void showAnalysis(RunAnalysis analysis, const RegionalSettings& settings);

    QString text() const;

    QTextBrowser* Text;
    QCheckBox* AllContradictions;

private:
    void render();

    RunAnalysis analysis_;
    RegionalSettings settings_;
};
