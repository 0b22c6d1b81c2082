#pragma once

#include <optional>
#include <string>

#include "app/option_docs.h"
#include "app/options.h"
#include "host/text/message.h"
#include "nordax/core.h"

namespace nordax {

constexpr int kExitUsage = 2;  // a bad command line

// The exit code of a command line that asks for no show (a usage error,
// --help, --version) once its answer is printed; nothing when the show is to
// run. `version` is the program's version, `program` which program it is.
inline std::optional<int> AnswerWithoutShow(const ParsedOptions& parsed, const char* version,
                                            Program program = Program::kNative) {
  if (!parsed.options) {
    PrintError(parsed.error);
    return kExitUsage;
  }
  if (parsed.options->help) return PrintOut(UsageText(program));
  if (parsed.options->version) {
    return PrintOut(std::string("nordax ") + version + "\nextended: " + ExtendedTypeName() +
                    "\nvectors: " + VectorTargetName() + "\n");
  }
  return std::nullopt;
}

}  // namespace nordax
