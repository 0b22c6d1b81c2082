/*
 * Exercises the work buffers at the edges of the heap, and the abort that a failed memory test or
 * a key press leads to. Short scripts run through a Rig whose settings limit the heap, while other
 * tests call the acquire and release functions directly on its stage. The results are read from
 * what the Rig records: heap sizes (positive when taken, negative when given back), display
 * events, printed lines and the exit code.
 */
#include "machine/work_buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/abort.h"
#include "control/acquire.h"
#include "control/waits.h"
#include "display/adapter.h"
#include "machine/stage.h"
#include "support/rig.h"

namespace nordax {
namespace {

// Each script acquires a single buffer, so the heap size and the exit code in a test depend on
// that buffer alone.
constexpr Step kAcquireSparkTable[] = {Acquire(Buffer::kSparkTable)};
constexpr Step kAcquirePanelScreen[] = {Acquire(Buffer::kPanelScreen)};
std::vector<ActScript> AcquireSparkTableAlone() {
  return {{0, kAcquireSparkTable, {}, nullptr}};
}
std::vector<ActScript> AcquirePanelScreenAlone() {
  return {{0, kAcquirePanelScreen, {}, nullptr}};
}

// A key test in graphics mode with a key waiting.
constexpr Step kKeyTestAlone[] = {kKeyTest};
constexpr ActScript kKeyTestAct[] = {{0, kKeyTestAlone, {}, nullptr}};
std::vector<ActScript> KeyTestInGraphics() {
  return AfterWork(SelectGraphicsMode, kKeyTestAct);
}

TEST(WorkBuffersTest, FreeMemoryTestAtTheSizeOfTheBuffer) {
  {
    // One byte less than the table's 37000: the test fails before anything is requested, so the
    // heap record stays empty and the abort goes to text mode with its message.
    Rig rig(Rig::TestSettings(36999));
    rig.Play(AcquireSparkTableAlone());
    EXPECT_EQ(rig.Finish(), ExitCodeOf(Ending::kOutOfMemory));
    EXPECT_EQ(rig.lines, std::vector<std::string>{std::string(kAbortMessage)});
    EXPECT_EQ(rig.stage().buffers.sparkTable.allocated, 0);
    EXPECT_TRUE(rig.heap.empty());  // nothing allocated
    EXPECT_EQ(rig.events.front(), "mode 3");
  }
  {
    // Exactly the table's size is enough, and the buffer is still held when the script has
    // finished.
    Rig rig(Rig::TestSettings(37000));
    rig.Play(AcquireSparkTableAlone());
    EXPECT_EQ(rig.Finish(), 0);
    EXPECT_TRUE(rig.lines.empty());
    EXPECT_EQ(rig.stage().buffers.sparkTable.allocated, 1);
    EXPECT_NE(rig.stage().buffers.sparkTable.block, nullptr);
  }
}

// The heap has room for the 1536 bytes once only, so a second request would fail. The unchanged
// block and the single heap entry show that none was made.
TEST(WorkBuffersTest, AcquiringAHeldBufferDoesNothingEvenWhenTheHeapIsFull) {
  Rig rig(Rig::TestSettings(1536));
  Stage& stage = rig.stage();
  EXPECT_TRUE(AcquireFadeLevels(stage).ready);
  void* block = stage.buffers.fadeLevels.block;
  EXPECT_TRUE(AcquireFadeLevels(stage).ready);
  EXPECT_EQ(stage.buffers.fadeLevels.block, block);
  EXPECT_EQ(rig.heap, std::vector<int32_t>{1536});
}

TEST(WorkBuffersTest, ReleaseAllGoesInItsOrder) {
  Rig rig;
  Stage& stage = rig.stage();
  ReleaseAllBuffers(stage);
  EXPECT_TRUE(rig.heap.empty());
  (void)AcquirePanelScreen(stage);
  (void)AcquireFadeLevels(stage);
  (void)AcquireFadeSteps(stage);
  (void)AcquireSparkTable(stage);
  (void)AcquireShiftScreen(stage);
  // Drops the five acquisitions from the record, leaving just the releases to compare.
  rig.heap.clear();
  ReleaseAllBuffers(stage);
  // Shift screen, spark table, fade steps, fade levels, panel screen.
  EXPECT_EQ(rig.heap, (std::vector<int32_t>{-64000, -37000, -1536, -1536, -64000}));
  for (const WorkBuffer* b :
       {&stage.buffers.sparkTable, &stage.buffers.fadeSteps, &stage.buffers.fadeLevels,
        &stage.buffers.shiftScreen, &stage.buffers.panelScreen}) {
    EXPECT_EQ(b->allocated, 0);
  }
}

// The panel screen has no free-memory test: a heap that cannot supply it ends
// the program at once with 203, without the abort message.
TEST(WorkBuffersTest, PanelScreenFailureEndsWith203AndNoMessage) {
  Rig rig(Rig::TestSettings(63999));
  rig.Play(AcquirePanelScreenAlone());
  EXPECT_EQ(rig.Finish(), ExitCodeOf(Ending::kOutOfMemory));
  EXPECT_TRUE(rig.lines.empty());
  // The single 0 is the failed request itself, whereas the spark table's test stops before
  // requesting and records nothing.
  EXPECT_EQ(rig.heap, std::vector<int32_t>{0});
}

// The key that aborts is also the first input of the line read afterwards, so either Enter code
// completes that line without a wait. The exit code is 0 here, unlike an abort for lack of memory.
TEST(AbortTest, EnterEndsTheLineAtOnceAnyOtherKeyWaits) {
  const struct {
    char key;
    bool waits;
  } cases[] = {{'\r', false}, {'\n', false}, {'x', true}, {' ', true}};
  for (const auto& c : cases) {
    Rig rig;
    rig.Play(KeyTestInGraphics());
    rig.Step(std::string(1, c.key));
    EXPECT_EQ(rig.Finish(), 0);
    EXPECT_EQ(rig.adapter().mode, kTextMode);
    EXPECT_EQ(rig.lines, std::vector<std::string>{std::string(kAbortMessage)});
    EXPECT_EQ(rig.readLineWaited, c.waits) << int{c.key};
  }
}

// The line read after the abort: the aborting key first, printable keys
// echoed, Backspace erasing one (never past the line's start), Enter ending it.
TEST(AbortTest, TheLineIsEchoedAndEdited) {
  Rig rig;
  rig.Play(KeyTestInGraphics());
  rig.Step("a");
  // The unprintable \x01 leaves no event, and of the three Backspaces two erase b and a while the
  // third finds the line empty. The line stays open until the \r of the next step, and the text
  // after that \r is not echoed.
  rig.Step("b\x01\b\b\b");
  EXPECT_EQ(rig.machine().readingLine, true);
  rig.Step("c\rleft over");
  EXPECT_EQ(rig.Finish(), 0);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"mode 19", "mode 3", "line", "echo a", "echo b",
                                                  "erase", "erase", "echo c", "line end"}));
}

}  // namespace
}  // namespace nordax
