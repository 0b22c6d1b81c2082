#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/web/page_settings.h"

namespace nordax {

struct ParsedPageSettings {
  std::optional<PageSettings> settings;
  std::string error;  // one line naming the problem when settings is empty
};

// The page's query, one "name=value" per argument: fps=N, start=HH:MM:SS[.hh]
// and acts=A-B as --fps, --start-time and --acts, and stop=FRAME. Other names are left alone, as
// addresses often carry some.
ParsedPageSettings ParsePageSettings(const std::vector<std::string_view>& query);

}  // namespace nordax
