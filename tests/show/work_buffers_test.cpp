/*
 * Checks how the show's work buffers are acquired and released, and how an abort ends the program.
 * The cases build a scripted host and a Show on it, set the heap or the keys, run one operation
 * and compare the host's record of events and lines with an exact list. EndCode turns a thrown
 * ProgramEnd into a number, so an ending can be compared like any other result.
 */
#include <gtest/gtest.h>

#include "host/scripted_host.h"
#include "show/abort.h"
#include "show/show.h"
#include "show/work_buffers.h"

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
  // Reached only when the operation came back normally, so -1 means that the program went on.
  return -1;
}

TEST(WorkBuffersTest, FreeMemoryTestAtTheSizeOfTheBuffer) {
  {
    ScriptedHost host;
    // One byte less than the 37000 the table takes; the second block shows that exactly 37000 is
    // enough.
    host.heap_free = 36999;
    Show show(host);
    EXPECT_EQ(EndCode([&] { AcquireSparkTable(show); }), kExitNoMemory);
    EXPECT_EQ(host.lines, std::vector<std::string>{std::string(kAbortMessage)});
    EXPECT_EQ(show.buffers.sparkTable.allocated, 0);
    EXPECT_EQ(host.events, (std::vector<std::string>{"mode 3", "readline "}));  // nothing allocated
  }
  {
    ScriptedHost host;
    host.heap_free = 37000;
    Show show(host);
    EXPECT_EQ(EndCode([&] { AcquireSparkTable(show); }), -1);
    EXPECT_EQ(show.buffers.sparkTable.allocated, 1);
    EXPECT_NE(show.buffers.sparkTable.block, nullptr);
  }
}

TEST(WorkBuffersTest, AcquiringAHeldBufferDoesNothingEvenWhenTheHeapIsFull) {
  ScriptedHost host;
  Show show(host);
  AcquireFadeLevels(show);
  // Kept to show that the second call neither moves nor replaces the block. With the heap at 0,
  // another request could not be met.
  void* block = show.buffers.fadeLevels.block;
  host.heap_free = 0;
  AcquireFadeLevels(show);
  EXPECT_EQ(show.buffers.fadeLevels.block, block);
  EXPECT_EQ(host.events, std::vector<std::string>{"alloc 1536"});
}

TEST(WorkBuffersTest, ReleaseAllGoesInItsOrder) {
  ScriptedHost host;
  Show show(host);
  ReleaseAllBuffers(show);
  EXPECT_TRUE(host.events.empty());
  AcquirePanelScreen(show);
  AcquireFadeLevels(show);
  AcquireFadeSteps(show);
  AcquireSparkTable(show);
  AcquireShiftScreen(show);
  // Drops the allocation events, so that the comparison below sees the releases alone.
  host.events.clear();
  ReleaseAllBuffers(show);
  // Shift screen, spark table, fade steps, fade levels, panel screen.
  EXPECT_EQ(host.events, (std::vector<std::string>{"free 64000", "free 37000", "free 1536",
                                                   "free 1536", "free 64000"}));
  for (const WorkBuffer* b :
       {&show.buffers.sparkTable, &show.buffers.fadeSteps, &show.buffers.fadeLevels,
        &show.buffers.shiftScreen, &show.buffers.panelScreen}) {
    EXPECT_EQ(b->allocated, 0);
  }
}

// The panel screen has no free-memory test: a heap that cannot supply it ends
// the program at once with 203, without the abort message.
TEST(WorkBuffersTest, PanelScreenFailureEndsWith203AndNoMessage) {
  ScriptedHost host;
  host.heap_free = 63999;
  Show show(host);
  EXPECT_EQ(EndCode([&] { AcquirePanelScreen(show); }), kExitNoMemory);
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
    // The key is there from the first key test on. The line read then takes it from the queue:
    // '\r' ends that line at once, while 'x' becomes its text and leaves the queue empty, so the
    // read has to wait.
    host.key_at_test = 1;
    host.keys = {c.key};
    Show show(host);
    // Starting in graphics mode makes the return to text mode visible.
    SetVideoMode(show, kGraphicsMode);
    EXPECT_EQ(EndCode([&] { KeyTest(show); }), 0);
    EXPECT_EQ(show.adapter.mode, kTextMode);
    EXPECT_EQ(host.lines, std::vector<std::string>{std::string(kAbortMessage)});
    // The cast prints the key as a number; a uint8_t would be printed as a character.
    EXPECT_EQ(host.read_line_waited, c.waits) << int{c.key};
  }
}

}  // namespace
}  // namespace nordax
