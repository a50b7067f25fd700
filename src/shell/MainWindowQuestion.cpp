// The main window's "Question suivante": the document in front read as it
// stands, its winner's certainty assessed once per press at the target of
// the "Analyse" tab, the cursor put on the question that settles it most and
// the sentence shown. The figures are the engine's, the sentences the
// presentation's.
#include "document/Decision.h"
#include "document/VmbFormat.h"
#include "editor/DocumentWindow.h"
#include "engine/Certainty.h"
#include "presentation/CertaintyText.h"
#include "shell/MainWindow.h"

namespace valembra {

void MainWindow::onNextQuestionTriggered() {
    DocumentWindow* child = currentDocument();
    if (!child) {
        return;
    }
    child->commitTypedCell();  // the cell being typed is answered
    const double target = results_.certaintyTarget();
    // Nothing changed since the tie was said: no answer can separate the two,
    // so nothing is assessed again and no question is asked.
    if (saidTie_.window == child && saidTie_.target == target &&
        saidTie_.document == writeVmb(child->document())) {
        showHint(saidTie_.again);
        return;
    }
    const Decision decision = readDecision(child->document());
    const Certainty certainty = assessCertainty(decision, {.target = target});
    if (certainty.status == CertaintyStatus::Tie) {
        showHint(QString::fromStdString(certaintySentence(certainty, decision, settings_)));
        saidTie_ = {child, writeVmb(child->document()), target,
                    QString::fromStdString(tieAgainSentence(certainty, decision))};
        return;
    }
    saidTie_ = {};
    if (certainty.status == CertaintyStatus::Ask && certainty.next) {
        const QuestionCell cell = questionCell(*certainty.next, decision);
        child->goToCell(cell.page, cell.column, cell.row);
    }
    showHint(QString::fromStdString(certaintySentence(certainty, decision, settings_)));
}

}  // namespace valembra
