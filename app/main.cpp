#include "app/Commands.h"

int main(int argc, char** argv) { return qm::app::Main(argc, argv); }
