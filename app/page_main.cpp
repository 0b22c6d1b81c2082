// nordax in a web page: the page hands over its query's name=value pairs as
// the arguments; they choose the clock and the tick rate.
#include <string>
#include <string_view>
#include <vector>

#include "app/page_options.h"
#include "machine/program_end.h"
#include "host/web/page.h"
#include "host/web/web_host.h"
#include "show/show.h"

int main(int argc, char** argv) {
  using namespace nordax;
  const std::vector<std::string_view> query(argv + 1, argv + argc);
  const ParsedPageSettings parsed = ParsePageSettings(query);
  if (!parsed.settings) {
    page::Ended(2, "nordax: " + parsed.error);
    return 2;
  }
  WebHost host(*parsed.settings);
  const int code = RunShow(host);
  page::Ended(code, code == kExitNoMemory ? "nordax: not enough memory for a work buffer" : "");
  return code;
}
