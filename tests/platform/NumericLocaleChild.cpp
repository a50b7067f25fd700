// Prints the decimal separator Qt gives this process's environment
// (QLocale::system(), which reads the environment once per process) and the
// one the command finds without Qt, each as the program writes it.

#include <QLocale>
#include <cstdio>

#include "core/NumericLocale.h"

using namespace valembra;

int main() {
    const char qt = QLocale::system().decimalPoint() == QStringLiteral(".") ? '.' : ',';
    std::printf("%c%c\n", qt, systemDecimalSeparator());
    return 0;
}
