/*
 * Turns the words given with --group into a checked command, then works out the joint decision.
 * parseMemberWeight reads one NOM=VALEUR, and groupCommand checks the collected files and weights
 * and gives back a Group command or a Mistake. runGroup then loads the documents, matches weights
 * to member names and passes the members through prepareGroup and groupFigures to the JSON or the
 * text writer. Nothing reaches `out` until the last check has passed, so a run that fails there
 * has written on `err` alone.
 */
#include "cli/GroupCommand.h"

#include <algorithm>
#include <new>
#include <ostream>

#include "core/MessageText.h"
#include "core/NumberText.h"
#include "document/FileName.h"
#include "document/VmbFile.h"
#include "engine/Group.h"
#include "presentation/GroupText.h"
#include "presentation/ResultsListing.h"
#include "serialization/GroupJson.h"

namespace valembra {

namespace {

// Starts from a fresh Command, so the files, weights and flags read so far are dropped and the
// kind and the message are what remains.
Command mistakeCommand(std::string text) {
    Command command;
    command.kind = CommandKind::Mistake;
    command.mistake = std::move(text);
    return command;
}

}  // namespace

std::optional<std::pair<std::string, double>> parseMemberWeight(const std::string& assignment,
                                                                std::string& mistake) {
    // The last "=" splits the words, so a member name may itself hold one: "a=b=2" gives the name
    // "a=b" and the weight 2. An "=" in first place would leave an empty name and is refused.
    const std::size_t equals = assignment.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        mistake = "--weight attend NOM=VALEUR : " + assignment;
        return std::nullopt;
    }
    const std::string value = assignment.substr(equals + 1);
    const auto weight = parseDecimal(value);
    // Written as a negated range so that a NaN, which fails both comparisons, would be refused
    // too; 0 and largestMemberWeight themselves are accepted.
    if (!weight || !(*weight >= 0 && *weight <= largestMemberWeight)) {
        mistake = "« " + value + " » n'est pas un poids : un nombre de 0 à " +
                  formatGeneral(largestMemberWeight, ',') + " est attendu (--weight " + assignment +
                  ").";
        return std::nullopt;
    }
    return std::pair(assignment.substr(0, equals), *weight);
}

// The first check that fails decides the message, so their order matters when several things are
// wrong. Whether a weight names an existing member is left to runGroup, which works out the names.
Command groupCommand(Command command, bool otherAction) {
    if (otherAction) {
        return mistakeCommand("--group ne s'emploie avec aucune autre action.");
    }
    if (!command.coefficients.empty()) {
        return mistakeCommand("--coefficient ne s'emploie qu'avec --evaluate.");
    }
    if (command.files.size() < 2) {
        return mistakeCommand("--group attend au moins deux documents .vmb, un par membre.");
    }
    for (const std::string& file : command.files) {
        // A file must have the .vmb format and a name that normalizedFileName leaves unchanged.
        if (fileFormatOf(file) != FileFormat::Vmb || normalizedFileName(file) != file) {
            return mistakeCommand("--group ne lit que des documents .vmb, pas " + file + ".");
        }
    }
    // Compares each weight with those before it, so the message names the first repeated member;
    // giving the same value twice is refused as well.
    for (std::size_t at = 0; at < command.weights.size(); ++at) {
        for (std::size_t before = 0; before < at; ++before) {
            if (command.weights[before].first == command.weights[at].first) {
                return mistakeCommand("le membre « " + command.weights[at].first +
                                      " » reçoit plusieurs poids : un seul --weight " +
                                      command.weights[at].first + "=VALEUR est permis.");
            }
        }
    }
    command.kind = CommandKind::Group;
    return command;
}

int runGroup(const Command& command, const RegionalSettings& settings, std::ostream& out,
             std::ostream& err) {
    std::vector<GroupMember> members;
    // The names are worked out from the whole list at once, because two files of the same name are
    // told apart by their folders.
    const std::vector<std::string> names = memberNamesOf(command.files);
    for (const std::string& file : command.files) {
        GroupMember member;
        // members.size() is the index of the file being read, since each turn of the loop either
        // adds one member or returns.
        member.name = names[members.size()];
        try {
            Result<LoadedFile> loaded = loadVmbFile(file);
            if (!loaded) {
                printMessage(failureMessage(loaded.reason()), err);
                return 1;
            }
            member.document = std::move(loaded).value().document;
        } catch (const std::bad_alloc&) {
            err << "valembra : Le fichier " << file
                << " n'a pas pu être lu : mémoire insuffisante.\n";
            return 1;
        }
        members.push_back(std::move(member));
    }
    // Members without a --weight keep the weight GroupMember starts with. A name that matches no
    // member is a mistake in the arguments, hence status 2 and not 1.
    for (const auto& [name, weight] : command.weights) {
        bool found = false;
        for (GroupMember& member : members) {
            if (member.name == name) {
                member.weight = weight;
                found = true;
            }
        }
        if (!found) {
            err << "valembra : aucun membre ne s'appelle « " << name
                << " » (le nom d'un membre est celui de son fichier, sans .vmb, précédé de ses "
                   "dossiers quand deux fichiers portent le même nom).\n";
            return 2;
        }
    }
    // A weight of 0 leaves a member aside, so one weight above 0 is needed for there to be a
    // group. This has to come after the weights are set and before the members are moved away.
    if (std::none_of(members.begin(), members.end(),
                     [](const GroupMember& member) { return member.weight > 0; })) {
        err << "valembra : " << noGroupMessage() << '\n';
        return 1;
    }
    // `members` is given up here; from now on the group is read through `preparation`.
    const Result<PreparedGroup, GroupMismatch> preparation = prepareGroup(std::move(members));
    if (!preparation) {
        printMessage(groupMismatchMessage(preparation.reason()), err);
        return 1;
    }
    const GroupFigures figures = groupFigures(preparation.value());
    if (command.json) {
        out << groupJson(preparation.value(), figures) << '\n';
    } else {
        // The text quotes names read from the documents, so it goes through terminalText, with its
        // layout kept. The decimal separator of the settings applies here, while groupJson is not
        // given one.
        out << terminalText(groupText(preparation.value(), figures, settings.decimalSeparator),
                            TerminalLayout::Kept);
    }
    return 0;
}

// The bound 1000 is written out in this text, whereas parseMemberWeight formats
// largestMemberWeight; a change of the constant must be repeated here.
std::string groupUsage() {
    return "  --group A.vmb B.vmb [C.vmb ...]\n"
           "                      décision à plusieurs : chaque document .vmb est la\n"
           "                      copie d'un membre (son nom : celui du fichier sans\n"
           "                      .vmb), avec les mêmes choix et les mêmes critères.\n"
           "                      Écrit la moyenne des résultats, les avis combinés,\n"
           "                      l'accord des membres (W de Kendall, tau-b), les\n"
           "                      cases où ils diffèrent le plus et qui fait pencher\n"
           "                      la décision ; avec --json, en un objet JSON.\n"
           "                      Deux fichiers du même nom se distinguent par leurs\n"
           "                      dossiers (dir1/anne, dir2/anne).\n"
           "  --weight NOM=VALEUR avec --group : donne le poids VALEUR, de 0 à 1000 (1\n"
           "                      sans cette option, 0 laisse le membre de côté), au\n"
           "                      membre NOM ; un membre au moins garde un poids.\n";
}

}  // namespace valembra
