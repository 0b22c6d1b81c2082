// Windows hands the command line over in UTF-16, whatever its code page:
// every name Windows allows reaches the program, as UTF-8 (linked with
// -municode, so the C runtime starts here).
#include <string>
#include <vector>

#include "host/platform/windows/windows_text.h"

int RunNordax(const std::vector<std::string>& arguments);

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(nordax::Utf8(argv[i]));
  return RunNordax(arguments);
}
