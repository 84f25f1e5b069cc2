// The quillmark command line: playing and the authoring tools (check, dump, ...).
// Each subcommand is a function over its options, so tests run them in-process.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qm::app {

int Main(int argc, char** argv);

// Lints a pack: prints every error and warning as "file:row:col: message" and a summary line.
// Returns 1 when there are errors, 0 otherwise.
int Check(const std::string& pack, std::ostream& out);
// Prints the loaded tables, the language list and the load log as one JSON object.
int Dump(const std::string& pack, std::ostream& out);

}  // namespace qm::app
