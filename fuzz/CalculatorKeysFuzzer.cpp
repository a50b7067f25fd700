// Drives the calculator's machine with any sequence of typed characters and
// button clicks. The display must always be a text the machine can produce: a
// shown number (optional minus, digits, optional comma and digits, optional
// exponent) followed by whatever digits and commas were typed after it; every
// error is one of the machine's French messages; the accumulator stays a
// value the 6-byte format can hold.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "utilities/CalculatorMachine.h"
#include "utilities/SixByteReal.h"

using namespace valembra;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A shown number: -?D+(,D+)?(E-?D+)? at the start of `text`; returns the
// length it takes, 0 when there is none.
std::size_t shownNumberLength(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return i > start;
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    if (!digits()) {
        return 0;
    }
    std::size_t end = i;
    if (i < text.size() && text[i] == ',') {
        ++i;
        if (digits()) {
            end = i;
        } else {
            return end;
        }
    }
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && text[i] == '-') {
            ++i;
        }
        if (digits()) {
            end = i;
        }
    }
    return end;
}

bool typedOnly(std::string_view text) {
    for (const char c : text) {
        if (!isDigit(c) && c != ',') {
            return false;
        }
    }
    return true;
}

// A shown number and typed digits and commas, or typed digits and commas
// alone (the shortest reading that works).
bool displayCanBeProduced(std::string_view display) {
    if (typedOnly(display)) {
        return true;
    }
    const std::size_t shown = shownNumberLength(display);
    return shown > 0 && typedOnly(display.substr(shown));
}

bool isMachineError(const std::string& message) {
    return message == "Division flottante par zéro." ||
           message == "Opération flottante incorrecte." || message == "Débordement flottant." ||
           (message.starts_with("'") &&
            message.ends_with("' n'est pas une valeur flottante correcte."));
}

bool isStorable(const SixByteReal& value) {
    const std::optional<SixByteReal> again = SixByteReal::store(value.value());
    return std::isfinite(value.value()) && again && *again == value;
}

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CalculatorMachine machine;
    machine.reset();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        // The high bit picks a click on button byte % 20; otherwise a typed character.
        std::optional<CalculatorMachine::Operation> operation;
        if (byte & 0x80) {
            operation = static_cast<CalculatorMachine::Operation>((byte & 0x7F) %
                                                                  CalculatorMachine::buttonCount);
        } else {
            operation = CalculatorMachine::operationForCharacter(static_cast<char>(byte));
        }
        if (!operation || *operation == CalculatorMachine::Operation::Close) {
            continue;
        }
        const CalculatorError error = machine.click(*operation);
        if (error && !isMachineError(*error)) {
            fail("an error the machine does not know", *error);
        }
        if (!displayCanBeProduced(machine.display())) {
            fail("a display the machine cannot produce", machine.display());
        }
        if (!isStorable(machine.state().accumulator) || !isStorable(machine.state().operand)) {
            fail("a register beyond the 6-byte format", machine.display());
        }
    }
    return 0;
}
