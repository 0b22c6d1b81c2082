/*
 * Starts programs without a shell, waits for them and reads back what they wrote. Run does the
 * work: it sends the child's output to files in a temporary directory and returns their text with
 * the exit code. Probe and the decoders go through it to ffprobe and ffmpeg, then parse the text
 * or load the raw frames. These tools run in a fresh directory, so paths passed in must be
 * absolute.
 */
#include "recording.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/child_process.h"

extern char** environ;

namespace nordax::testing {
namespace {

std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string SystemPath() {
  const char* path = std::getenv("PATH");
  return path != nullptr ? path : "/usr/bin:/bin";
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp overwrites the six X's in place, so it needs a writable buffer, which then holds the
  // real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "nordax-video-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code given, a failed removal is ignored instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

RunResult Run(const std::string& program, const std::vector<std::string>& args,
              const std::string& dir, const std::string& path) {
  // Output goes to files, not pipes, so a child that writes a lot cannot block on a full pipe
  // while the parent waits. The directory must outlive the reads at the end.
  TempDir capture;
  const std::string out_file = capture / "out", err_file = capture / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT, 0600);
  // File actions run in the order they were added, so the child changes directory only after its
  // three streams are open.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // The inherited PATH is left out when a new one is given, so the child never sees two entries.
    if (path.empty() || std::strncmp(*e, "PATH=", 5) != 0) env.emplace_back(*e);
  }
  if (!path.empty()) env.push_back("PATH=" + path);
  // These arrays point into the strings of env and argv_text, so both must be filled before any
  // pointer is taken and left unchanged until the spawn. Each array ends in a null pointer, as
  // posix_spawn requires.
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunResult result;
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error directly. When nothing was started, exit_code stays -1 and both
  // texts stay empty.
  if (error != 0) return result;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal reports 128 plus its number, as shells do: SIGKILL, 9, gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(out_file);
  result.err = Slurp(err_file);
  return result;
}

RunResult RunNordax(const std::vector<std::string>& args, const std::string& dir,
                    const std::string& path) {
  return Run(NORDAX_BINARY, args, dir, path);
}

bool HaveFfmpegTools() {
  return !FindProgram("ffmpeg", SystemPath()).empty() &&
         !FindProgram("ffprobe", SystemPath()).empty();
}

std::map<std::string, std::string> Probe(const std::string& video) {
  TempDir here;
  const RunResult r =
      Run(FindProgram("ffprobe", SystemPath()),
          {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
           "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of",
           "default=noprint_wrappers=1", "file:" + video},
          here.path());
  std::map<std::string, std::string> fields;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    // Splitting at the first '=' turns "width=320" into the key "width" and the value "320".
    const size_t eq = line.find('=');
    if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return fields;
}

namespace {

std::vector<uint8_t> DecodeToRgb(const std::vector<std::string>& input) {
  TempDir here;
  std::vector<std::string> args = {"-v", "error"};
  args.insert(args.end(), input.begin(), input.end());
  args.insert(args.end(),
              {"-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", "file:rgb"});
  Run(FindProgram("ffmpeg", SystemPath()), args, here.path());
  const std::string bytes = Slurp(here / "rgb");
  // The frames lie back to back with no header, width * height * 3 bytes each, so a 320 x 200
  // frame takes 192000.
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> DecodeVideo(const std::string& video) {
  return DecodeToRgb({"-i", "file:" + video});
}

std::vector<uint8_t> DecodePngs(const std::string& dir, uint64_t start) {
  // The pattern pads numbers to six digits: start 7 begins at 000007.png. A percent sign in dir
  // would be read as part of the pattern.
  return DecodeToRgb({"-start_number", std::to_string(start), "-i", dir + "/%06d.png"});
}

std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  // A newline at the end of the file adds no empty last line, and a file that cannot be opened
  // gives an empty list.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<uint8_t> Upscale(const uint8_t* frame, int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division picks the source pixel: at height 400, rows 0 and 1 both read source row
      // 0, and row 399 reads row 199.
      const size_t from =
          (static_cast<size_t>(y * 200 / height) * 320 + static_cast<size_t>(x * 320 / width)) * 3;
      std::memcpy(
          &out[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3],
          frame + from, 3);
    }
  }
  return out;
}

}  // namespace nordax::testing
