// Writes the documents made from the option table:
//   nordax_docs man TEMPLATE OUT   the manual page: TEMPLATE with its line
//                                  kOptionsLine replaced by the options
//   nordax_docs readme             the README's table of options
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/option_docs.h"

namespace {

// The template's line that stands for the options.
constexpr std::string_view kOptionsLine = ".\\\" (the options, made from the option table)";

int WriteManual(const char* template_path, const char* out_path) {
  std::ifstream in(template_path);
  if (!in) {
    std::fprintf(stderr, "nordax_docs: cannot read %s\n", template_path);
    return 1;
  }
  std::ostringstream page;
  for (std::string line; std::getline(in, line);) {
    page << (line == kOptionsLine ? nordax::ManualOptions() : line + "\n");
  }
  std::ofstream out(out_path);
  out << page.str();
  out.close();
  if (!out) {
    std::fprintf(stderr, "nordax_docs: cannot write %s\n", out_path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "man" && argc == 4) return WriteManual(argv[2], argv[3]);
  if (what == "readme" && argc == 2) {
    std::cout << nordax::ReadmeOptionsTable();
    return 0;
  }
  std::fputs("usage: nordax_docs man TEMPLATE OUT | nordax_docs readme\n", stderr);
  return 2;
}
