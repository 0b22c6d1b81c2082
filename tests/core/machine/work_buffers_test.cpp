#include <gtest/gtest.h>

#include "machine/stage.h"
#include "machine/work_buffers.h"
#include "control/abort.h"
#include "control/acquire.h"
#include "display/adapter.h"
#include "support/scripted_host.h"

namespace nordax {
namespace {

// Runs an operation that may end the program and returns its exit code, or -1.
template <typename F>
int EndCode(F&& operation) {
  try {
    operation();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}

TEST(WorkBuffersTest, FreeMemoryTestAtTheSizeOfTheBuffer) {
  {
    ScriptedHost host;
    host.heap_free = 36999;
    Stage stage(host);
    EXPECT_EQ(EndCode([&] { AcquireSparkTable(stage); }), kExitNoMemory);
    EXPECT_EQ(host.lines, std::vector<std::string>{std::string(kAbortMessage)});
    EXPECT_EQ(stage.buffers.sparkTable.allocated, 0);
    EXPECT_EQ(host.events, (std::vector<std::string>{"mode 3", "readline "}));  // nothing allocated
  }
  {
    ScriptedHost host;
    host.heap_free = 37000;
    Stage stage(host);
    EXPECT_EQ(EndCode([&] { AcquireSparkTable(stage); }), -1);
    EXPECT_EQ(stage.buffers.sparkTable.allocated, 1);
    EXPECT_NE(stage.buffers.sparkTable.block, nullptr);
  }
}

TEST(WorkBuffersTest, AcquiringAHeldBufferDoesNothingEvenWhenTheHeapIsFull) {
  ScriptedHost host;
  Stage stage(host);
  AcquireFadeLevels(stage);
  void* block = stage.buffers.fadeLevels.block;
  host.heap_free = 0;
  AcquireFadeLevels(stage);
  EXPECT_EQ(stage.buffers.fadeLevels.block, block);
  EXPECT_EQ(host.events, std::vector<std::string>{"alloc 1536"});
}

TEST(WorkBuffersTest, ReleaseAllGoesInItsOrder) {
  ScriptedHost host;
  Stage stage(host);
  ReleaseAllBuffers(stage);
  EXPECT_TRUE(host.events.empty());
  AcquirePanelScreen(stage);
  AcquireFadeLevels(stage);
  AcquireFadeSteps(stage);
  AcquireSparkTable(stage);
  AcquireShiftScreen(stage);
  host.events.clear();
  ReleaseAllBuffers(stage);
  // Shift screen, spark table, fade steps, fade levels, panel screen.
  EXPECT_EQ(host.events, (std::vector<std::string>{"free 64000", "free 37000", "free 1536",
                                                   "free 1536", "free 64000"}));
  for (const WorkBuffer* b :
       {&stage.buffers.sparkTable, &stage.buffers.fadeSteps, &stage.buffers.fadeLevels,
        &stage.buffers.shiftScreen, &stage.buffers.panelScreen}) {
    EXPECT_EQ(b->allocated, 0);
  }
}

// The panel screen has no free-memory test: a heap that cannot supply it ends
// the program at once with 203, without the abort message.
TEST(WorkBuffersTest, PanelScreenFailureEndsWith203AndNoMessage) {
  ScriptedHost host;
  host.heap_free = 63999;
  Stage stage(host);
  EXPECT_EQ(EndCode([&] { AcquirePanelScreen(stage); }), kExitNoMemory);
  EXPECT_TRUE(host.lines.empty());
  EXPECT_EQ(host.events, std::vector<std::string>{"alloc failed 64000"});
}

TEST(AbortTest, EnterEndsTheLineAtOnceAnyOtherKeyWaits) {
  const struct {
    uint8_t key;
    bool waits;
  } cases[] = {{'\r', false}, {'\n', false}, {'x', true}, {' ', true}};
  for (const auto& c : cases) {
    ScriptedHost host;
    host.key_at_test = 1;
    host.keys = {c.key};
    Stage stage(host);
    SetVideoMode(stage, kGraphicsMode);
    EXPECT_EQ(EndCode([&] { KeyTest(stage); }), 0);
    EXPECT_EQ(stage.adapter.mode, kTextMode);
    EXPECT_EQ(host.lines, std::vector<std::string>{std::string(kAbortMessage)});
    EXPECT_EQ(host.read_line_waited, c.waits) << int{c.key};
  }
}

}  // namespace
}  // namespace nordax
