#include "app/Commands.h"
#include "base/Interrupt.h"

int main(int argc, char** argv) {
    qm::InstallInterruptHandlers();
    return qm::app::Main(argc, argv);
}
