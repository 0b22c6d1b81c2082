/*
 * Launches a program as a child process and hands back its exit code and both output streams as
 * text, next to the expected texts and checksum lines such runs are compared with. Run sends the
 * child's output to two files in a TempDir, waits for it to end, then reads them with ReadFile
 * before the directory is removed. RunNordax is Run with the built binary filled in.
 */
#include "support/program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/output/crc32.h"

extern char** environ;

namespace nordax::testing {

// The literal is broken after \xA9 because a hex escape takes in every hex digit that follows, and
// the d of the next word would become part of it.
const char kCaptionAndClosing[] =
    "This is u:nordax?\n"
    "----------u:nordax-/-\xE2\x88\xA9"
    "drombak`--------------\n"
    "And now, the ending words!\n"
    "This demo was mainly made at Solvik `98....\n"
    "There was supposed to be music as well, but\n"
    "we were so tired...\n"
    "And, as you know......\n"
    "Code by Tandrel/u:nordax, and music...(?!) by\n"
    "Mossgrin/u:nordax. AND many thanx to Kobolt Fjun\n"
    "which was the person to give me the putpixel-\n"
    "procedure for about 10 months ago...\n"
    "and of course Tyrne at Orvalla skolan!\n"
    "Also greetings to Jalmer, who made the font.\n"
    "I guess thats all.....\n"
    "No, wait! The code is 99% tovask... ok... c ya.\n"
    "--------------------------------------------\n";

const char kAbortLine[] = "Inge minne/programmet avbr\xC3\xB6ts.\n";

TempDir::TempDir() {
  // mkdtemp writes the chosen name over the six X's, so it needs a mutable string, which then
  // holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "nordax-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> GoldenChecksums() {
  return ReadLines(std::string(NORDAX_GOLDEN_DIR) + "/show.checksums");
}

// Both checksums are padded to eight hex digits, so lines compare as plain text. The longest line,
// with a 20-digit frame number, still fits in 64 bytes.
std::string ChecksumLine(const Tick& tick, const Picture& picture) {
  char line[64];
  std::snprintf(line, sizeof line, "%llu %d %08x %08x",
                static_cast<unsigned long long>(tick.number), tick.act, ScreenCrc(picture),
                PaletteCrc(picture));
  return line;
}

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const RunOptions& options) {
  TempDir capture;
  const std::string out_file = capture / "out", err_file = capture / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added: a relative input path is opened from the caller's
  // directory, before the change to options.dir.
  posix_spawn_file_actions_addopen(&actions, 0, options.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, options.dir.c_str());

  // No display: these runs never reach for a window.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=")) continue;
    if (!options.path.empty() && entry.starts_with("PATH=")) continue;
    env.emplace_back(entry);
  }
  if (!options.path.empty()) env.push_back("PATH=" + options.path);
  env.insert(env.end(), options.env.begin(), options.env.end());
  // These arrays point into the strings of env and argv_text, so neither vector may change between
  // here and the spawn.
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunResult result;
  pid_t pid = -1;
  // The error comes back as the return value, not in errno. On failure the result keeps exitCode
  // -1 and empty texts.
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return result;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A normal exit gives its own code; death by signal 6 gives 134.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadFile(out_file);
  result.err = ReadFile(err_file);
  return result;
}

RunResult RunNordax(const std::vector<std::string>& args, const RunOptions& options) {
  return Run(NORDAX_BINARY, args, options);
}

}  // namespace nordax::testing
