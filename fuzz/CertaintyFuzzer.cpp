// Reads arbitrary bytes as a document and asks how sure its winner is, with
// few completions: whatever the cells hold, the shares are shares and the
// next question is one of the open ones. The JSON writer is left out: the
// JSON library's own buffer adds an offset to a null pointer on its first
// write, which these checks stop at whatever the input (the command's tests
// parse its output, odd names included).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "document/Decision.h"
#include "document/VmbFormat.h"
#include "engine/Certainty.h"

using namespace valembra;

namespace {

void fail(const char* why) {
    std::fputs(why, stderr);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Decision decision = readDecision(readVmb(bytes));
    const Certainty certainty = assessCertainty(decision, {.target = 0.9, .draws = 40});
    if (!(certainty.certainty >= 0 && certainty.certainty <= 1)) {
        fail("a certainty outside 0 to 1\n");
    }
    double shares = 0;
    for (const Contender& contender : certainty.contenders) {
        shares += contender.share;
    }
    if (!certainty.contenders.empty() && std::fabs(shares - 1) > 1e-9) {
        fail("the contenders' shares do not add up to 1\n");
    }
    const auto questions = openQuestions(decision);
    if (certainty.open != static_cast<int>(questions.size())) {
        fail("the open questions are miscounted\n");
    }
    if (certainty.status == CertaintyStatus::Ask) {
        if (!certainty.next || !certainty.remaining || *certainty.remaining < 1) {
            fail("asking without a question or an answer still needed\n");
        }
        bool found = false;
        for (const OpenQuestion& question : questions) {
            found = found || question == *certainty.next;
        }
        if (!found) {
            fail("the next question is not an open one\n");
        }
    }
    return 0;
}
