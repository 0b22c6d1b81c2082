#pragma once

#include <memory>
#include <string>

#include "host/output/frame_sink.h"
#include "host/platform/folder_lock.h"
#include "host/png/png_pool.h"

namespace nordax {

// 000000.png, 000001.png, ... (more digits past 999999): a frame's name.
bool IsFrameName(const std::string& name);

// An indexed 320 x 200 PNG per frame: DIR/000000.png, DIR/000001.png, ...,
// each put in place once it is whole, in frame order. A frame that wrote
// nothing since the one before repeats its bytes.
class PngDirectorySink : public FrameSink {
 public:
  // Makes the directory if needed and checks that it can be written, that no
  // other run records into it, and that it holds no frames yet (HostError
  // otherwise), before the show starts.
  // `encoders` as for PngPool.
  explicit PngDirectorySink(std::string directory, int encoders = 0);
  void Frame(uint64_t number, int act, const Picture& picture) override;
  void Finish() override;  // every frame in place; throws the first failure

 private:
  // The directory, when this run made it: a run that ends without its
  // frames takes it away again if it holds nothing (once the lock and the
  // pool below are gone).
  struct MadeHere {
    std::string path;
    bool kept = false;
    ~MadeHere();
  };

  std::string directory_;
  MadeHere made_;
  // The directory, locked against a second run into it until every frame of
  // this one is written (the pool is destroyed first).
  std::unique_ptr<FolderLock> lock_;
  PngPool pool_;
  PictureChanges changes_;
};

}  // namespace nordax
